// Comparing with another scenario in the editor ("Compare With...") and as a picture
// ("ovtool render --diff"): the dock's list, bringing a change into view, and the outlines
// on the battlefield and in the picture at each changed square.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTreeWidget>

#include "app/CCompareDock.h"
#include "gui/EditorWindowTest.h"
#include "model/EditCommand.h"
#include "view/ChangeOutlines.h"
// The ovtool tests' helpers name a variable as Qt spells its "slots" keyword.
#undef slots
#include "tools/ToolTestSupport.h"

namespace {

using ov::guitest::EditorWindowTest;
using ov::guitest::Q;
using ov::guitest::WithModal;

// Saves the scenario, edits the document in memory and compares the two, so each difference reads
// from the saved value to the present one. The window tests follow a change from the edit command
// to the dock's list and on to the outlines handed to the view, and run the event loop before
// reading what the dock updates later. The last test needs no window: it writes two scenario
// files, has the render command draw one against the other and looks at pixels of the picture.
// Colours are compared without their alpha byte.
QRgb PixelAt(const QImage& image, QPoint p) { return image.pixel(p) & 0xFFFFFF; }
// Masked as PixelAt masks its result, because an RGB32 image reads back with an opaque alpha byte
// that would spoil the comparison.
constexpr QRgb kSquareColour = ov::ChangeOutlines::kSquareColour & 0xFFFFFF;
constexpr QRgb kUnitColour = ov::ChangeOutlines::kUnitColour & 0xFFFFFF;

// Each test starts with earlier_ holding the scenario as it was opened. The file has to be written
// before the first edit, or that edit would be on both sides and not show as a change.
class CompareDock : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so without this check the
    // code below could use a window or document that is not ready.
    if (HasFatalFailure()) return;
    earlier_ = dir_.Path("earlier.zqm");
    ASSERT_TRUE(doc_->WriteScenario(earlier_));
  }
  // Takes the first column of the top rows only; the squares inside a group are left out.
  QStringList TopLines(QTreeWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i) lines << list->topLevelItem(i)->text(0);
    return lines;
  }
  ovtooltest::TempDir dir_;
  std::string earlier_;
};

TEST_F(CompareDock, TheFileMenuComparesWithTheChosenFile) {
  {
    // The braces end the command before the comparison starts. Both changes belong to this one
    // command.
    ov::EditCommand edit(*doc_, "Edit");
    // Adding 1 makes a difference whatever tile the template has there.
    doc_->battlefield.SetTerrain(2, 3, doc_->battlefield.Terrain(2, 3) + 1);
    doc_->weapons[42].maxRange = 99;
  }
  QAction* compare = frame_->Action(CMainFrame::Command::compareWith);
  ASSERT_NE(compare, nullptr);
  EXPECT_EQ(compare->text(), Q("Compare &With..."));
  ASSERT_TRUE(WithModal<QFileDialog>([compare] { compare->trigger(); },
                                     [this](QFileDialog* d) {
                                       d->selectFile(QString::fromStdString(earlier_));
                                       // QFileDialog declares accept() protected, while QDialog
                                       // has it public. The call is virtual, so the file dialog's
                                       // own version still runs and takes the selected name.
                                       static_cast<QDialog*>(d)->accept();
                                     }));
  CCompareDock* dock = frame_->CompareDock();
  EXPECT_TRUE(dock->isVisible());
  const QStringList lines = TopLines(dock->List());
  ASSERT_EQ(lines.size(), 2) << lines.join(Q("\n")).toStdString();
  // Only the start is checked, as the tile numbers after it depend on the template scenario.
  EXPECT_TRUE(lines[0].startsWith(Q("terrain: 1 square, (2,3): "))) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].endsWith(Q(": maxRange 15 -> 99"))) << lines[1].toStdString();
}

TEST_F(CompareDock, ACancelledFirstChoiceOpensNoDock) {
  QAction* compare = frame_->Action(CMainFrame::Command::compareWith);
  ASSERT_TRUE(WithModal<QFileDialog>([compare] { compare->trigger(); },
                                     [](QFileDialog* d) { static_cast<QDialog*>(d)->reject(); }));
  QApplication::processEvents();
  EXPECT_FALSE(frame_->CompareDock()->isVisible());
}

TEST_F(CompareDock, TheListFollowsEditsUndoAndRedo) {
  {
    ov::EditCommand command(*doc_, "Weapon");
    doc_->weapons[42].maxRange = 99;
  }
  CCompareDock* dock = frame_->CompareDock();
  ASSERT_TRUE(dock->CompareWith(earlier_));
  const QString weapon = Q("weapon 42 EmptyWeaponSlot#42: maxRange 15 -> 99");
  ASSERT_EQ(TopLines(dock->List()), QStringList{weapon});
  // The item's address is kept, to tell a list left alone from one rebuilt with the same text.
  QTreeWidgetItem* chosen = dock->List()->topLevelItem(0);
  dock->List()->setCurrentItem(chosen);

  // A command that changes nothing compared keeps the list as it is.
  dock->DocumentChanged();
  QApplication::processEvents();
  EXPECT_EQ(dock->List()->currentItem(), chosen);

  const int was = doc_->battlefield.Terrain(2, 3);
  {
    ov::EditCommand command(*doc_, "Paint");
    doc_->battlefield.SetTerrain(2, 3, was + 1);
  }
  // Gives the dock's refresh its turn in the event loop before the list is read.
  QApplication::processEvents();
  const QString square = Q("terrain: 1 square, (2,3): %1 -> %2").arg(was).arg(was + 1);
  EXPECT_EQ(TopLines(dock->List()), (QStringList{square, weapon}));
  ASSERT_NE(dock->List()->currentItem(), nullptr);
  // The new terrain row goes in above the weapon, yet the weapon stays the current row: the choice
  // is kept by what it says, not by its position.
  EXPECT_EQ(dock->List()->currentItem()->text(0), weapon);
  // The weapon change has no place on the battlefield, so the painted square is the only outline.
  EXPECT_EQ(View()->Outlines().squares, std::vector<QRect>{QRect(2, 3, 1, 1)});

  frame_->Action(CMainFrame::Command::undo)->trigger();
  QApplication::processEvents();
  // Undo takes back the Paint command alone. The weapon was changed by an earlier command and
  // stays listed.
  EXPECT_EQ(TopLines(dock->List()), QStringList{weapon});
  EXPECT_TRUE(View()->Outlines().squares.empty());

  // Hidden, the dock catches up when it is shown again.
  dock->hide();
  frame_->Action(CMainFrame::Command::redo)->trigger();
  QApplication::processEvents();
  dock->show();
  QApplication::processEvents();
  EXPECT_EQ(TopLines(dock->List()), (QStringList{square, weapon}));
  EXPECT_EQ(View()->Outlines().squares, std::vector<QRect>{QRect(2, 3, 1, 1)});
}

TEST_F(CompareDock, ChangedSquaresAreOutlinedWhileTheDockIsOpen) {
  {
    ov::EditCommand edit(*doc_, "Edit");
    // Three neighbours in one row, (4,5) to (6,5), give a terrain group, while the message far off
    // at (30,30) gives a row of its own.
    for (int x = 4; x <= 6; ++x)
      doc_->battlefield.SetTerrain(x, 5, doc_->battlefield.Terrain(x, 5) + 1);
    doc_->battlefield.SetMessage(30, 30, "Here");
  }
  // Has the field image drawn again, since the squares were changed without going through the
  // view.
  doc_->fieldImageValid = 0;
  CCompareDock* dock = frame_->CompareDock();
  ASSERT_TRUE(dock->CompareWith(earlier_));
  QApplication::processEvents();
  const ov::ChangeOutlines& outlines = View()->Outlines();
  EXPECT_NE(std::find(outlines.squares.begin(), outlines.squares.end(), QRect(30, 30, 1, 1)),
            outlines.squares.end());

  // The frame runs just inside each changed square, and nowhere else.
  QImage shown = View()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The side of a square on screen at the present zoom, 25 when nothing is scaled down.
  const int k = ov::ToScreen(doc_->zoom, 25);
  // The middle of the top edge of (4,5), then the middle of its left edge. With k = 25 these are
  // (112, 125) and (100, 137).
  EXPECT_EQ(PixelAt(shown, QPoint(4 * k + k / 2, 5 * k)), kSquareColour);
  EXPECT_EQ(PixelAt(shown, QPoint(4 * k, 5 * k + k / 2)), kSquareColour);
  // The top edge of (4,4), the unchanged square above, at (112, 100) for k = 25.
  EXPECT_NE(PixelAt(shown, QPoint(4 * k + k / 2, 4 * k)), kSquareColour);

  // The list opens a group into its squares; a double-click brings the square into view.
  QTreeWidgetItem* message = dock->List()->topLevelItem(dock->List()->topLevelItemCount() - 1);
  EXPECT_EQ(message->text(0), Q("message (30,30): \"\" -> \"Here\""));
  dock->List()->setCurrentItem(message);
  // The signal is sent by hand, which spares finding the row's place on screen for a real
  // double-click.
  emit dock->List()->itemDoubleClicked(message, 0);
  const QPoint scroll(View()->horizontalScrollBar()->value(), View()->verticalScrollBar()->value());
  // The square in viewport coordinates, so the scroll has to be read after the double-click and
  // taken off. All of it must fit, not just a corner.
  const QRect square(30 * k - scroll.x(), 30 * k - scroll.y(), k, k);
  EXPECT_TRUE(View()->viewport()->rect().contains(square)) << scroll.x() << "," << scroll.y();
  EXPECT_GT(scroll.x() + scroll.y(), 0);

  dock->hide();
  QApplication::processEvents();
  EXPECT_TRUE(View()->Outlines().empty());
  shown = View()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The same top edge of (30,30) as it lies after scrolling; the frame must be gone from the
  // painted view as well as from the list of outlines.
  EXPECT_NE(PixelAt(shown, QPoint(30 * k + k / 2 - scroll.x(), 30 * k - scroll.y())),
            kSquareColour);
}

TEST_F(CompareDock, ADamagedFileIsReportedAndTheListKept) {
  std::vector<uint8_t> bytes = ovtooltest::ReadBytes(earlier_);
  // Keeps the first third of the bytes, so the file begins properly but ends too soon.
  bytes.resize(bytes.size() / 3);
  const std::string damaged = dir_.Path("damaged.zqm");
  ovtooltest::WriteBytes(damaged, bytes);
  CCompareDock* dock = frame_->CompareDock();
  ASSERT_TRUE(dock->CompareWith(earlier_));
  // The document is unedited, so this comparison succeeds with nothing to list. That empty result
  // is what must still stand after the failed one.
  EXPECT_EQ(dock->List()->topLevelItemCount(), 0);
  QString shown;
  // Starts as true so that the check for false below proves the call returned its failure.
  bool read = true;
  ASSERT_TRUE(WithModal<QMessageBox>([&] { read = dock->CompareWith(damaged); },
                                     [&shown](QMessageBox* box) {
                                       shown = box->text();
                                       box->accept();
                                     }));
  EXPECT_FALSE(read);
  EXPECT_EQ(shown, Q("Error! Not the correct file format: ") + QString::fromStdString(damaged));
  EXPECT_TRUE(dock->Changes().empty());
}

// ---- The picture -------------------------------------------------------------------

TEST(ChangePicture, OutlinesEachChangedSquareAndUnitWithALegend) {
  ovtooltest::TempDir dir;
  ovtooltest::Doc d;
  d.doc.gameFolder = ov::guitest::BuiltGameFolder();
  // A unit that is two squares a side and stands at (10,10) in the first file; the edit below
  // moves it to (14,12) before the second is written.
  auto unit = std::make_shared<CArmy>(d.doc.unitTemplates[0], 0);
  unit->SetSize(0, 2);
  unit->SetFieldPosition({10, 10});
  unit->SetPlaced(0, true);
  d.doc.armyUnitsA[0] = unit;
  d.doc.TakeWorkingArmyFrom(1);
  ASSERT_TRUE(d.doc.WriteScenario(dir.Path("a.zqm")));
  {
    ov::EditCommand edit(d.doc, "Edit");
    d.doc.battlefield.SetTerrain(2, 3, d.doc.battlefield.Terrain(2, 3) + 1);
    d.doc.battlefield.SetFog(20, 4, true);
    d.doc.armyUnitsA[0]->SetFieldPosition({14, 12});
  }
  ASSERT_TRUE(d.doc.WriteScenario(dir.Path("b.zqm")));

  // Draws b.zqm, the later state, with a.zqm as the one to compare against.
  const ovtooltest::RunResult r = ovtooltest::RunOvtool(
      {"render", dir.Path("b.zqm"), dir.Path("b.png"), "--diff", dir.Path("a.zqm")});
  ASSERT_EQ(r.status, 0) << r.err;
  const QImage picture =
      QImage(QString::fromStdString(dir.Path("b.png"))).convertToFormat(QImage::Format_RGB32);
  const int k = 25;  // zoom 3, the default
  ASSERT_EQ(picture.width(), d.doc.fieldWidth * k);
  ASSERT_GT(picture.height(), d.doc.fieldHeight * k);  // the legend line
  for (const QPoint square : {QPoint(2, 3), QPoint(20, 4)}) {
    EXPECT_EQ(PixelAt(picture, QPoint(square.x() * k + 12, square.y() * k)), kSquareColour)
        << square.x() << "," << square.y();
    // Offset 24 is the last of the square's 25 pixels, so this is the right edge: (74, 87) for
    // square (2,3).
    EXPECT_EQ(PixelAt(picture, QPoint(square.x() * k + 24, square.y() * k + 12)), kSquareColour);
  }
  // The top edge of (3,3), the unchanged neighbour on the right.
  EXPECT_NE(PixelAt(picture, QPoint(3 * k + 12, 3 * k)), kSquareColour);
  // The moved unit's two squares a side where it stands now.
  EXPECT_EQ(PixelAt(picture, QPoint(14 * k, 12 * k + 30)), kUnitColour);
  // The unit covers columns 14 and 15, so its last pixel column is 16 * 25 - 1 = 399.
  EXPECT_EQ(PixelAt(picture, QPoint(16 * k - 1, 12 * k + 30)), kUnitColour);
  // The place the unit left, (10,10), gets no unit outline.
  EXPECT_NE(PixelAt(picture, QPoint(10 * k, 10 * k + 30)), kUnitColour);
  // The legend's swatches below the battlefield.
  bool legendSquare = false, legendUnit = false;
  for (int y = d.doc.fieldHeight * k; y < picture.height(); ++y)
    for (int x = 0; x < 400; ++x) {
      // Gathered over the whole strip, so the test does not depend on where in the legend a swatch
      // is drawn.
      legendSquare |= PixelAt(picture, QPoint(x, y)) == kSquareColour;
      legendUnit |= PixelAt(picture, QPoint(x, y)) == kUnitColour;
    }
  EXPECT_TRUE(legendSquare);
  EXPECT_TRUE(legendUnit);

  // A .btt file to compare with a .zqm scenario ends the command with status 2. The test never
  // writes a.btt.
  const ovtooltest::RunResult wrongKind = ovtooltest::RunOvtool(
      {"render", dir.Path("b.zqm"), dir.Path("c.png"), "--diff", dir.Path("a.btt")});
  EXPECT_EQ(wrongKind.status, 2);
}

}  // namespace
