// The terrain editor on real widgets: opening on a palette tile and from the menu, both
// paging rows and slot typing storing what was typed, a failed check keeping the dialog
// open, the tile blocks at their scaled places, copying to a range, and the battlefield
// told to redraw when the dialog closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "app/CMainFrame.h"
#include "app/QtPlatform.h"
#include "common/DisplayScale.h"
#include "core/FakePlatform.h"
#include "editors/CTerrainDlg.h"
#include "editors/OpenEditors.h"
#include "gui/GuiTestSupport.h"
#include "model/COVDoc.h"
#include "modes/CDrawBar.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

namespace {

using namespace ov::guitest;

// Runs the action and answers the message box it raises, returning title and text as one string
// such as "OV: Please enter an integer." If no box appears the handler never fills the string, so
// an empty result means the action went through without complaint.
QString MessageFrom(const std::function<void()>& act) {
  QString text;
  WithModal<QMessageBox>(act, [&](QMessageBox* box) {
    text = box->windowTitle() + Q(": ") + box->text();
    box->accept();
  });
  return text;
}

// Every tile one colour of its own.
QRgb TileColour(int n) { return qRgb(n % 256, 40 + n / 256 * 20, 90); }

// Paints all 1000 tiles, 25 pixels square, row by row. perRow must divide 1000 evenly, or the
// integer division drops the last partial row from the height. With 40 per row the sheet is 1000
// by 625 pixels, with 10 per row it is 250 by 2500.
QImage TerrainSheet(int perRow) {
  QImage sheet(perRow * 25, 1000 / perRow * 25, QImage::Format_RGB32);
  QPainter painter(&sheet);
  for (int n = 0; n < 1000; ++n)
    painter.fillRect(QRect(n % perRow * 25, n / perRow * 25, 25, 25), QColor(TileColour(n)));
  return sheet;
}

class TerrainDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    doc_ = std::make_unique<COVDoc>(platform_, "/tmp/ov-terrain-dialog-test");
    // Each slot starts out changing to itself, so a test that finds another value there knows the
    // dialog or the test itself put it there.
    for (int s = 0; s < ov::kTerrainSlots; ++s) doc_->terrainTypes[size_t(s)].changesTo = s;
    sets_.terrainSheet = TerrainSheet(40);
  }
  void TearDown() override {
    // The dialog was built on the document and the bitmap sets, so it goes before them. The
    // display scale is static and would carry over into the next test if it were not put back to
    // 1.
    dialog_.reset();
    ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
  }

  // Builds and shows a new dialog on the slot, and waits until its window is active because
  // keyboard focus, which several tests check, needs an active window. An earlier dialog still
  // held here would be destroyed only after the new one is constructed, so reset it first when
  // reopening.
  CTerrainDlg* Open(int slot) {
    dialog_ = std::make_unique<CTerrainDlg>(*doc_, sets_, slot);
    dialog_->show();
    QApplication::setActiveWindow(dialog_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    return dialog_.get();
  }
  template <typename T>
  T* Child(const char* name) {
    // The qualified name is needed: inside the class, plain Child would find this member template
    // and not the helper of the same name.
    return ov::guitest::Child<T>(dialog_.get(), name);
  }
  QLineEdit* Field(const char* name) { return Child<QLineEdit>(name); }
  void Type(const char* field, const QString& text) { TypeInto(Field(field), text); }
  // After a message box the dialog is made the active window again, as the window manager
  // would; the offscreen platform leaves that to the test.
  void Reactivate() {
    QApplication::setActiveWindow(dialog_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
  }
  // Sends a real mouse click, which can also take the focus from the field typed in before. The
  // rename on leaving the name field depends on that.
  void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
  CTerrain& Terrain(int slot) { return doc_->terrainTypes[size_t(slot)]; }

  // Declaration order matters: the document is built on the platform, and the dialog on the
  // document and sets. Members are destroyed in reverse, so each goes before what it was built on.
  ov::FakePlatform platform_;
  std::unique_ptr<COVDoc> doc_;
  CBitmapSets sets_;
  std::unique_ptr<CTerrainDlg> dialog_;
};

TEST_F(TerrainDialogTest, OpensOnTheGivenSlotWithItsValues) {
  Terrain(37).name = "Deep Water";
  Terrain(37).changesTo = 36;
  Terrain(36).name = "Shallow Water";
  Terrain(37).damageEffect = 10;
  Open(37);
  EXPECT_EQ(dialog_->windowTitle(), Q("Customize Terrain"));
  EXPECT_EQ(Field("terrainIndexField")->text(), Q("37"));
  EXPECT_EQ(Field("terrainName")->text(), Q("Deep Water"));
  EXPECT_EQ(Field("changesToField")->text(), Q("36"));
  EXPECT_EQ(Field("changesToName")->text(), Q("Shallow Water"));
  EXPECT_TRUE(Field("changesToName")->isReadOnly());
  // Slot 37 on a sheet of 40 per row lies in column 37, row 0, so its left edge is 37 * 25 = 925
  // and its right edge 950.
  EXPECT_EQ(Child<QLabel>("coordinates")->text(), Q("Bitmap Coordinates:  (925,0)-(950,25)"));
  EXPECT_EQ(Child<QComboBox>("damageEffect")->currentText(), Q("Produces Yellow Splat"));
  EXPECT_EQ(Child<QComboBox>("movementModifier")->itemText(7), Q("Impassable"));
  EXPECT_TRUE(Child<QCheckBox>("vehiclesCanEnter")->isChecked());
  EXPECT_EQ(Field("importLast")->text(), Q("999"));

  dialog_.reset();
  // A starting slot past the last one, 999, opens on slot 0. This differs from a slot typed in the
  // field, where 1500 goes to 999.
  Open(1000);
  EXPECT_EQ(dialog_->CurrentSlot(), 0);
}

TEST_F(TerrainDialogTest, PagingStoresTheTypedValues) {
  Open(995);
  Type("damageMin", Q("30"));
  Type("damageMax", Q("10"));
  Type("stunDurationMin", Q("0"));
  Type("stunDurationMax", Q("20"));
  Type("ammoType", Q("9"));
  Click("terrainIndexForward10");
  // 995 + 10 would be 1005, so paging stops at the last slot.
  EXPECT_EQ(dialog_->CurrentSlot(), 999);
  EXPECT_EQ(Terrain(995).DamageMin(), 30);
  // A maximum below the minimum is raised to it: 30 and 10 are stored as 30 and 30.
  EXPECT_EQ(Terrain(995).DamageMax(), 30);
  // The ammo type is shown one higher than it is stored. The typed 9 is limited to 8, stored as 7,
  // and shown as 8 when the slot is opened again below.
  EXPECT_EQ(Terrain(995).AmmoType(), 7);
  Click("terrainIndexForward1");  // nothing at all at the last slot
  EXPECT_EQ(dialog_->CurrentSlot(), 999);
  Type("terrainIndexField", Q("995"));
  Click("terrainIndexEnter");
  // The stun durations were typed as 0 and 20 and come back limited to the range 1 to 15.
  EXPECT_EQ(Field("stunDurationMin")->text(), Q("1"));
  EXPECT_EQ(Field("stunDurationMax")->text(), Q("15"));
  EXPECT_EQ(Field("ammoType")->text(), Q("8"));
  EXPECT_EQ(Field("damageMax")->text(), Q("30"));

  // The lower row moves the changes-to slot, stored straight into the shown terrain.
  Type("hits", Q("7"));
  Click("changesToForward100");
  // The slot began by changing to itself, so 995 + 100 is limited to 999. Paging this row also
  // stores the other typed fields, which is why the hits typed just before arrive as 7.
  EXPECT_EQ(Terrain(995).changesTo, 999);
  EXPECT_EQ(Terrain(995).hits, 7);
  EXPECT_EQ(Field("changesToName")->text(), Q("EmptyTerrainSlot#999"));
  Click("changesToBack1");
  EXPECT_EQ(Terrain(995).changesTo, 998);

  Click("terrainIndexBack100");
  Click("terrainIndexBack100");
  EXPECT_EQ(dialog_->CurrentSlot(), 795);
}

TEST_F(TerrainDialogTest, TypedSlotsAreClampedAndChangesToIsStoredAlone) {
  Open(0);
  Type("terrainIndexField", Q("1500"));
  // An out-of-range slot brings up the message and still moves to the nearest valid slot: 1500
  // goes to 999, and -3 below goes to 0.
  EXPECT_EQ(MessageFrom([&] { Click("terrainIndexEnter"); }),
            Q("OV: Please enter an integer between 0 and 999."));
  EXPECT_EQ(dialog_->CurrentSlot(), 999);
  Reactivate();
  Type("terrainIndexField", Q("-3"));
  MessageFrom([&] { Click("terrainIndexEnter"); });
  EXPECT_EQ(dialog_->CurrentSlot(), 0);
  Reactivate();

  Type("hits", Q("44"));
  Type("changesToField", Q("12"));
  // Unlike the paging buttons, this one stores only the changes-to slot. The typed 44 is dropped
  // and the hits field shows the stored 10 again.
  Click("changesToEnter");
  EXPECT_EQ(Terrain(0).changesTo, 12);
  EXPECT_EQ(Terrain(0).hits, 10) << "other typing is not stored";
  EXPECT_EQ(Field("hits")->text(), Q("10"));
  EXPECT_EQ(Field("changesToName")->text(), Q("EmptyTerrainSlot#12"));

  // Leaving the name renames the terrain at once.
  Type("terrainName", Q("Mud"));
  Click("changesToEnter");
  EXPECT_EQ(Terrain(0).name, "Mud");
}

TEST_F(TerrainDialogTest, FailedCheckKeepsTheDialogOpen) {
  Open(3);
  Type("toughness", Q("x"));
  EXPECT_EQ(MessageFrom([&] { dialog_->accept(); }), Q("OV: Please enter an integer."));
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(dialog_->focusWidget(), Field("toughness"));
  Type("toughness", Q("5"));
  Type("copyStep", Q("101"));
  // The copy step is checked on accepting even though no copy was asked for. 101 is just past the
  // upper limit, and the 0 typed next is the lower limit and passes.
  EXPECT_EQ(MessageFrom([&] { dialog_->accept(); }),
            Q("OV: Please enter an integer between 0 and 100."));
  EXPECT_TRUE(dialog_->isVisible());
  Type("copyStep", Q("0"));
  // An empty string here means no message box came up, so the dialog could close and store the
  // toughness.
  EXPECT_TRUE(MessageFrom([&] { dialog_->accept(); }).isEmpty());
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(Terrain(3).toughness, 5);
}

TEST_F(TerrainDialogTest, CopyToARangeAndFromASlot) {
  Terrain(50).name = "Rubble";
  Terrain(50).hits = 100;
  Open(4);
  Type("terrainName", Q("Crater"));
  Type("copyFirst", Q("10"));
  Type("copyLast", Q("20"));
  Type("copyStep", Q("5"));
  Click("copyTo");
  // From 10 to 20 in steps of 5 gives 10, 15 and 20, with both ends included. Slot 11 lies between
  // steps and keeps its name.
  for (int s : {10, 15, 20}) EXPECT_EQ(Terrain(s).name, "Crater") << s;
  EXPECT_EQ(Terrain(11).name, "EmptyTerrainSlot#11");
  // The changes-to slot is not carried over from slot 4: the copy in slot 15 still changes to 15.
  EXPECT_EQ(Terrain(15).changesTo, 15);

  // The stun durations show as they were stored.
  Type("stunDurationMin", Q("0"));
  Type("stunDurationMax", Q("20"));
  Type("copyFirst", Q("30"));
  Type("copyLast", Q("30"));
  // With first and last both 30 the range is a single slot.
  Click("copyTo");
  EXPECT_EQ(Terrain(30).StunDurationMin(), 1);
  EXPECT_EQ(Terrain(30).StunDurationMax(), 15);
  EXPECT_EQ(Field("stunDurationMin")->text(), Q("1"));
  EXPECT_EQ(Field("stunDurationMax")->text(), Q("15"));

  Type("copySource", Q("50"));
  Click("copyFrom");
  EXPECT_EQ(Field("terrainName")->text(), Q("Rubble"));
  // Copying from a slot writes into the shown terrain at once, without waiting for the dialog to
  // be accepted.
  EXPECT_EQ(Terrain(4).hits, 100);
  Click("setDefault");
  EXPECT_EQ(Field("terrainName")->text(), Q("EmptyTerrainSlot#4"));
  // The default for the changes-to slot is the terrain's own number, not 0.
  EXPECT_EQ(Field("changesToField")->text(), Q("4"));
}

TEST_F(TerrainDialogTest, TileBlocksAreDrawnAtTheirScaledPlaces) {
  // Different factors for the two directions make a mix-up of horizontal and vertical show in the
  // expected origins. They are set before the dialog is built, so its layout uses them.
  ov::DisplayScale::horizontal = 1.5f;
  ov::DisplayScale::vertical = 1.25f;
  Terrain(37).changesTo = 512;
  Open(37);
  EXPECT_EQ(CTerrainDlg::CurrentBlockOrigin(), QPoint(15, 50));
  EXPECT_EQ(CTerrainDlg::ChangesToBlockOrigin(), QPoint(15, 150));
  const QImage shot = dialog_->grab().toImage();
  // Three by three copies, unscaled: the last pixel of copy (2, 2) is 74 pixels on.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) {
      // The upper block is checked at the first pixel of each copy and the lower one at the last.
      // Only the origins follow the display scale; the copies stay 25 pixels apart.
      EXPECT_EQ(shot.pixel(15 + 25 * c, 50 + 25 * r), TileColour(37)) << c << "," << r;
      EXPECT_EQ(shot.pixel(15 + 25 * c + 24, 150 + 25 * r + 24), TileColour(512)) << c << "," << r;
    }
  // Three copies are 75 pixels wide, so this is the first pixel to the right of the block and must
  // not show the tile.
  EXPECT_NE(shot.pixel(15 + 75, 50), TileColour(37));

  // The narrow sheet's layout.
  sets_.terrainSheet = TerrainSheet(10);
  sets_.narrowTerrainSheet = 1;
  dialog_->update();
  EXPECT_EQ(dialog_->grab().toImage().pixel(16, 51), TileColour(37));
}

TEST_F(TerrainDialogTest, ClosingWithoutFinishedStoresTheValuesLastRead) {
  Open(6);
  Type("hits", Q("55"));
  Click("terrainIndexForward1");
  // Paging away stored 55 in slot 6, and paging back shows that slot again. The 66 typed next is
  // never read, because rejecting the dialog does not take in the fields.
  Click("terrainIndexBack1");
  Type("hits", Q("66"));
  dialog_->reject();
  EXPECT_EQ(Terrain(6).hits, 55);
}

TEST_F(TerrainDialogTest, ImportGroupRunsTheTerrainImport) {
  QTemporaryDir dir;
  const std::string path = (dir.path() + Q("/t.trr")).toStdString();
  COVDoc other(platform_, dir.path().toStdString());
  for (int s = 0; s < ov::kTerrainSlots; ++s)
    other.terrainTypes[size_t(s)].name = "File#" + std::to_string(s);
  ASSERT_TRUE(other.WriteTerrainFile(path, 0, 1000));
  // The fake platform gives this path as its answer when the import asks for a file, so it has to
  // be queued before the click.
  platform_.fileAnswers.push_back(path);
  Open(990);
  Type("importFirst", Q("990"));
  Type("importLast", Q("999"));
  Click("importLoad");
  ASSERT_EQ(platform_.fileRequests.size(), 1u);
  // Slot 990 receives the file's first terrain, so the file is read from its start and not from
  // the slot's own number. Slot 989, just before the range, stays as it was.
  EXPECT_EQ(Field("terrainName")->text(), Q("File#0"));
  // A finished import puts the range fields back to the full span, 0 to 999.
  EXPECT_EQ(Field("importFirst")->text(), Q("0"));
  EXPECT_EQ(Field("importLast")->text(), Q("999"));
  EXPECT_EQ(Terrain(989).name, "EmptyTerrainSlot#989");

  // Refused: nothing is asked, the fields keep what was typed, the focus in the refused one.
  Reactivate();
  Type("importFirst", Q("7"));
  Type("importStart", Q("1000"));
  EXPECT_EQ(MessageFrom([&] { Click("importLoad"); }),
            Q("OV: Please enter an integer between 0 and 999."));
  // The count is still 1 from the first import, so the check runs before a file is asked for. The
  // 7 is valid; the 1000 in the start field is one too many.
  EXPECT_EQ(platform_.fileRequests.size(), 1u);
  EXPECT_EQ(Field("importFirst")->text(), Q("7"));
  EXPECT_EQ(Field("importStart")->text(), Q("1000"));
  EXPECT_EQ(dialog_->focusWidget(), Field("importStart"));
}

// ---- Opened from the main window -------------------------------------------------------

class TerrainDialogFrameTest : public TerrainDialogTest {
 protected:
  // The QSettings defaults are process-wide. Pointing them at a temporary folder before a frame is
  // built keeps the test from reading or changing the user's own settings.
  static void SetUpTestSuite() {
    settingsDir_ = new QTemporaryDir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_->path());
  }
  static void TearDownTestSuite() {
    delete settingsDir_;
    settingsDir_ = nullptr;
  }
  // Held by pointer so that the folder lasts for the whole suite and is removed by the delete at
  // its end, not at program exit.
  static QTemporaryDir* settingsDir_;
};
QTemporaryDir* TerrainDialogFrameTest::settingsDir_ = nullptr;

TEST_F(TerrainDialogFrameTest, PaletteRightClickOpensThatTileAndTheFieldIsRedrawnAfter) {
  ov::QtPlatform platform;
  COVDoc doc(platform, qEnvironmentVariable("OV_GAME_FOLDER").toStdString());
  CBitmapSets sets;
  CMainFrame frame(doc, sets);
  // The document needs the platform and the frame needs the document, so the platform can be told
  // of the frame and its view only afterwards.
  platform.SetFrame(&frame);
  platform.SetView(frame.View());
  frame.FirstViewInitialise("");
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  frame.View()->viewport()->grab();
  QApplication::processEvents();
  auto* bar = qobject_cast<CDrawBar*>(frame.PanelWidget(CMainFrame::drawPanel));
  ASSERT_NE(bar, nullptr);
  // The page index counts from zero, so 2 is page 3. The expected slot fits pages of 100 tiles in
  // rows of 10: 2 * 100 + 1 * 10 + 3 = 213.
  bar->ShowPage(2, 0);

  // Tile 213: column 3, row 1 of page 3.
  const QPoint tile = CDrawBar::TileRect(3, 1).center();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(tile), bar->mapToGlobal(QPointF(tile)),
                    Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  int slot = -1;
  // Set by hand just before the dialog opens, so that the 0 found afterwards must come from the
  // edit and not from an image that was never built.
  doc.fieldImageValid = 1;
  EXPECT_TRUE(
      WithModal<CTerrainDlg>([&] { QApplication::sendEvent(bar, &press); },
                             [&](CTerrainDlg* d) {
                               // The slot is read while the dialog is open, as it may be gone once
                               // the event has been handled. The -1 set beforehand shows if this
                               // never ran.
                               slot = d->CurrentSlot();
                               // setText does not count as finished editing in Qt, so here
                               // accepting the dialog must itself store the name.
                               d->findChild<QLineEdit*>(Q("terrainName"))->setText(Q("Ford"));
                               d->accept();
                             }));
  EXPECT_EQ(slot, 213);
  EXPECT_EQ(doc.terrainTypes[213].name, "Ford");
  EXPECT_EQ(doc.fieldImageValid, 0) << "the field image is rebuilt at the next paint";
  EXPECT_EQ(frame.Action(CMainFrame::Command::undo)->text(), Q("&Undo Edit Terrain"));

  QAction* edit = frame.Action(CMainFrame::Command::editTerrain);
  ASSERT_TRUE(edit->isEnabled());
  // Back to -1, since the menu is expected to open on slot 0 and a leftover value must not be
  // taken for the result.
  slot = -1;
  EXPECT_TRUE(WithModal<CTerrainDlg>([&] { edit->trigger(); },
                                     [&](CTerrainDlg* d) {
                                       slot = d->CurrentSlot();
                                       d->reject();
                                     }));
  EXPECT_EQ(slot, 0);
}

}  // namespace
