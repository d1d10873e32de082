// The two "Customize Units" dialogs on real widgets: the three drawings' pixels at their
// places, the menu entry, the weapon slot field, the stance button, the estimate, closing
// with and without "&Finished", and the army unit editor's stance, write-back and reset.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>

#include "app/CMainFrame.h"
#include "app/CSplashDlg.h"
#include "app/QtPlatform.h"
#include "common/DisplayScale.h"
#include "common/TemplateFont.h"
#include "core/FakePlatform.h"
#include "editors/CArmyUnitDlg.h"
#include "editors/CUnitTemplateDlg.h"
#include "editors/OpenEditors.h"
#include "editors/UnitDrawings.h"
#include "gui/GuiTestSupport.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "support/CaseNames.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

namespace {

using namespace ov::guitest;
using ov::test::PrintTo;

// QColor::rgb() gives a value with full alpha, which is why At() forces the alpha of the pixels it
// reads before they are compared with these.
const QRgb kGreen = ov::kArcGreen.rgb();
const QRgb kGrey = ov::kViewGrey.rgb();
const QRgb kPurple = ov::kPlacementPurple.rgb();
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// White stands for "not painted" in the pixel checks, and 640 by 400 holds the sample points used
// at display scale 1. Tests at scale 1.5 need a larger image of their own.
QImage Blank() {
  QImage image(640, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The unused alpha byte is forced to 0xFF, so a pixel equals a constant made by qRgb or
// QColor::rgb() whatever the image stores there. Images grabbed from a dialog go through here too.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// ---- The drawings ------------------------------------------------------------------------

TEST(UnitDrawings, FiringArcWestToEastIsTheNorthernHalf) {
  QImage image = Blank();
  {
    // The painter lives in a block of its own so that painting on the image has ended before its
    // pixels are read.
    QPainter p(&image);
    // Directions count clockwise in eighths of a circle from 0 for north, so 2 is east and 6 is
    // west. The arc runs clockwise from start to end and may pass north: 6 to 2 covers 6, 7, 0, 1,
    // 2, the upper half. With the disc's middle at about (530, 275), y 235 lies inside the arc and
    // y 315 opposite it.
    ov::DrawFiringArc(p, 6, 2);
  }
  EXPECT_EQ(At(image, 530, 235), kGreen);
  EXPECT_EQ(At(image, 505, 255), kGreen);
  EXPECT_EQ(At(image, 530, 315), kBlack);
  EXPECT_EQ(At(image, 555, 300), kBlack);
  EXPECT_EQ(At(image, 530, 215), kWhite);  // outside the disc
}

TEST(UnitDrawings, FiringArcNorthToEastIsOneQuarterAndEqualEndsAWholeDisc) {
  QImage image = Blank();
  {
    QPainter p(&image);
    ov::DrawFiringArc(p, 0, 2);
  }
  // About the middle (530, 275), (555, 250) lies north-east and is covered. (505, 250) is
  // north-west and (555, 300) south-east, so each lies just beyond one of the two ends and would
  // turn green if the arc ran too far.
  EXPECT_EQ(At(image, 555, 250), kGreen);
  EXPECT_EQ(At(image, 505, 250), kBlack);
  EXPECT_EQ(At(image, 555, 300), kBlack);
  {
    QPainter p(&image);
    // Drawn over the first arc on the same image. Equal ends could mean an empty arc or a full
    // one; the full one is expected, and the new drawing has to replace the black left by the old.
    ov::DrawFiringArc(p, 3, 3);
  }
  for (QPoint q : {QPoint(555, 250), QPoint(505, 250), QPoint(530, 315)})
    EXPECT_EQ(At(image, q.x(), q.y()), kGreen) << q.x() << "," << q.y();
}

TEST(UnitDrawings, FiringArcSitsAtItsScaledPlace) {
  // The scale is global state shared with the other tests, so it is set back to 1 as soon as the
  // drawing is done.
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.5f;
  QImage image(1000, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    ov::DrawFiringArc(p, 6, 2);
  }
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
  // The disc's middle (530, 275) times 1.5 is (795, 412) after rounding down, and 60 pixels here
  // are 40 unscaled ones. The last check reads the spot that is green at scale 1; it has to stay
  // untouched.
  EXPECT_EQ(At(image, 795, 412 - 60), kGreen);
  EXPECT_EQ(At(image, 795, 412 + 60), kBlack);
  EXPECT_EQ(At(image, 530, 235), kWhite);
}

// One angle on one of the two discs. Either point may be (-1, -1) to skip its check, for discs
// that are wholly one colour.
struct ViewCase {
  const char* name;
  ov::ViewingDisc disc;
  int angle;
  QPoint green;  // (-1, -1): no green point to check
  QPoint grey;
};

class ViewingAngleTest : public testing::TestWithParam<ViewCase> {};

TEST_P(ViewingAngleTest, WedgeIsGreenAndTheRestGrey) {
  QImage image = Blank();
  {
    QPainter p(&image);
    ov::DrawViewingAngle(p, GetParam().angle, GetParam().disc);
  }
  const ViewCase& c = GetParam();
  if (c.green.x() >= 0) {
    EXPECT_EQ(At(image, c.green.x(), c.green.y()), kGreen);
  }
  if (c.grey.x() >= 0) {
    EXPECT_EQ(At(image, c.grey.x(), c.grey.y()), kGrey);
  }
}

// The wedge opens upwards, half the angle to each side. Taking (248, 115) as the middle, (265, 90)
// is about 34 degrees off the vertical, so it is grey at 45 degrees, where the wedge ends at 22.5.
// At 270 degrees (215, 115), 90 degrees off, is still green. An angle that is not one of the known
// steps, such as 100, leaves even the straight-up point grey.
INSTANTIATE_TEST_SUITE_P(
    Angles, ViewingAngleTest,
    testing::Values(
        ViewCase{"Template180", ov::ViewingDisc::kTemplate, 180, {248, 85}, {248, 145}},
        ViewCase{"Template90", ov::ViewingDisc::kTemplate, 90, {248, 80}, {280, 100}},
        ViewCase{"Template45", ov::ViewingDisc::kTemplate, 45, {248, 80}, {265, 90}},
        ViewCase{"Template270", ov::ViewingDisc::kTemplate, 270, {215, 115}, {248, 150}},
        ViewCase{"TemplateBlind", ov::ViewingDisc::kTemplate, 0, {-1, -1}, {248, 85}},
        ViewCase{"TemplateAllRound", ov::ViewingDisc::kTemplate, 360, {248, 145}, {-1, -1}},
        ViewCase{"TemplateOffTheSteps", ov::ViewingDisc::kTemplate, 100, {-1, -1}, {248, 85}},
        ViewCase{"Army90", ov::ViewingDisc::kArmyUnit, 90, {247, 80}, {215, 115}},
        ViewCase{"Army180", ov::ViewingDisc::kArmyUnit, 180, {247, 85}, {247, 145}}),
    ov::test::CaseName());

TEST(UnitDrawings, ArmyDiscFillsItsBoxOnly) {
  QImage image = Blank();
  {
    QPainter p(&image);
    ov::DrawViewingAngle(p, 360, ov::ViewingDisc::kArmyUnit);
  }
  // The first two points lie just inside the top and left edges of the disc, the last two just
  // beyond the bottom and left edges, which pins down both its place and its size.
  EXPECT_EQ(At(image, 247, 72), kGreen);
  EXPECT_EQ(At(image, 207, 115), kGreen);
  EXPECT_EQ(At(image, 247, 166), kWhite);
  EXPECT_EQ(At(image, 198, 115), kWhite);
}

// A unit size, a placement index, and one point inside the weapon's square with one inside the
// rest of the unit's square.
struct PlacementCase {
  const char* name;
  int size;
  int placement;
  QPoint purple;
  QPoint black;
};

class PlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, TheWeaponsSquareIsPurple) {
  QImage image = Blank();
  {
    QPainter p(&image);
    ov::DrawPlacement(p, GetParam().size, GetParam().placement);
  }
  const PlacementCase& c = GetParam();
  EXPECT_EQ(At(image, c.purple.x(), c.purple.y()), kPurple);
  EXPECT_EQ(At(image, c.black.x(), c.black.y()), kBlack);
  EXPECT_EQ(At(image, 387, 242), kBlack);  // the frame
  // Just past the lower right corner of the frame, so the drawing may not spread beyond its box.
  EXPECT_EQ(At(image, 456, 311), kWhite);
}

// A unit of size n is split into n by n squares, numbered row by row from the front left. For size
// 3, index 4 is row 1, column 1, the middle; index 8 is the back right. Size 2 has indexes 0 to 3,
// so a stored 15 is out of range and is drawn as the last square, 3.
INSTANTIATE_TEST_SUITE_P(
    Squares, PlacementTest,
    testing::Values(PlacementCase{"Size1", 1, 0, {420, 275}, {387, 307}},
                    PlacementCase{"Size2BackRight", 2, 3, {448, 303}, {419, 274}},
                    PlacementCase{"Size2FrontLeft", 2, 0, {390, 245}, {421, 276}},
                    PlacementCase{"Size3Middle", 3, 4, {420, 275}, {409, 264}},
                    PlacementCase{"Size3BackRight", 3, 8, {448, 303}, {429, 284}},
                    PlacementCase{"Size2DamagedShowsLast", 2, 15, {440, 295}, {400, 255}}),
    ov::test::CaseName());

TEST(UnitDrawings, PictureCornerFollowsTheSize) {
  // Going from size 1 to size 3 moves the corner 24 pixels up and 24 to the left, the same
  // distance both ways.
  EXPECT_EQ(ov::ViewingGraphicCorner(1), QPoint(234, 100));
  EXPECT_EQ(ov::ViewingGraphicCorner(3), QPoint(210, 76));
}

// ---- The dialogs ---------------------------------------------------------------------------

class UnitDialogTest : public testing::Test {
 protected:
  // The fixture opens one editor at a time on a document built from the test game folder. A failed
  // ASSERT here keeps the test body from running, so the tests can rely on the unit sheet being
  // loaded.
  void SetUp() override {
    doc_ = std::make_unique<COVDoc>(platform_, BuiltGameFolder());
    ASSERT_TRUE(
        LoadSheet(sets_.unitSheet,
                  CBitmapSets::SheetPath(BuiltGameFolder(), "OriginalFiles", CBitmapSets::units)));
  }
  // The dialog works on doc_ and sets_ by reference, so it goes before them.
  void TearDown() override { dialog_.reset(); }

  // Takes ownership and returns the typed pointer. A dialog opened earlier is destroyed when the
  // new one takes its place, so pointers to it or its children must not be used afterwards. The
  // window has to be active before keys and focus behave as they do for a user.
  template <class D>
  D* Show(std::unique_ptr<D> d) {
    D* raw = d.get();
    dialog_ = std::move(d);
    raw->show();
    QApplication::setActiveWindow(raw);
    EXPECT_TRUE(QTest::qWaitForWindowActive(raw));
    return raw;
  }
  CUnitTemplateDlg* OpenTemplate(int slot) {
    return Show(std::make_unique<CUnitTemplateDlg>(*doc_, sets_, slot));
  }
  CArmyUnitDlg* OpenArmyUnit(int slot) {
    return Show(std::make_unique<CArmyUnitDlg>(*doc_, sets_, slot));
  }
  template <typename T>
  T* Child(const char* name) {
    // The full name is needed: a plain Child here would find this member itself instead of the
    // helper.
    return ov::guitest::Child<T>(dialog_.get(), name);
  }
  QLineEdit* Field(const char* name) { return Child<QLineEdit>(name); }
  void Type(const char* field, const QString& text) { TypeInto(Field(field), text); }
  void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
  // The text of the message box `act` opens, closed with OK; empty when none.
  QString MessageFrom(const std::function<void()>& act) {
    QString text;
    // The box runs its own event loop inside `act`, so it must be read and closed from the
    // callback; code after the call would come too late.
    WithModal<QMessageBox>(act, [&](QMessageBox* box) {
      text = box->text();
      box->accept();
    });
    return text;
  }
  // A dialog running modally, for Type and Click; the caller releases it before it ends.
  void Adopt(QDialog* d) {
    // The function that opened the dialog still owns it, so dialog_ holds it on loan. Without the
    // release() at the end of the callback it would be deleted here as well.
    dialog_.reset(d);
    QApplication::setActiveWindow(d);
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
  }
  CUnit& Template(int slot) { return doc_->unitTemplates[size_t(slot)]; }
  // Puts the unit straight into the given slot, replacing what was there, without going through
  // the document's own AddArmyUnit, its army mode or its choice of slot.
  CArmy& AddUnit(int slot, int templateSlot) {
    doc_->armyUnits[size_t(slot)] = std::make_shared<CArmy>(Template(templateSlot), templateSlot);
    return *doc_->armyUnits[size_t(slot)];
  }

  ov::FakePlatform platform_;
  std::unique_ptr<COVDoc> doc_;
  CBitmapSets sets_;
  std::unique_ptr<QDialog> dialog_;
};

TEST_F(UnitDialogTest, MenuOpensTheTemplateEditorOnTemplate0) {
  CMainFrame frame(*doc_, sets_);
  QAction* edit = frame.Action(CMainFrame::Command::editUnitTemplates);
  ASSERT_TRUE(edit->isEnabled());
  // The same west to east arc as in the drawing test, so the same two pixels can be checked in the
  // picture of the whole dialog.
  Template(0).slotArcStart[0][0] = 6;
  Template(0).slotArcEnd[0][0] = 2;
  bool shown = WithModal<CUnitTemplateDlg>([&] { edit->trigger(); },
                                           [&](CUnitTemplateDlg* d) {
                                             EXPECT_EQ(d->CurrentSlot(), 0);
                                             EXPECT_EQ(d->windowTitle(), Q("Customize Units"));
                                             const QImage picture = d->grab().toImage();
                                             EXPECT_EQ(At(picture, 530, 235), kGreen);
                                             EXPECT_EQ(At(picture, 530, 315), kBlack);
                                             d->findChild<QPushButton*>(Q("finished"))->click();
                                           });
  EXPECT_TRUE(shown);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // "&Finished" shows the templates in the Pick Army panel again.
  EXPECT_NE(std::find(platform_.calls.begin(), platform_.calls.end(), "ShowPickArmyBarPage"),
            platform_.calls.end());
}

TEST_F(UnitDialogTest, CancelStoresTheShownTemplateButTellsNoOne) {
  // Starts as true so that the false expected below has to come from the editor's return value.
  bool finished = true;
  WithModal<CUnitTemplateDlg>(
      [&] { finished = ov::OpenUnitTemplateEditor(*doc_, sets_, 7, nullptr); },
      [&](CUnitTemplateDlg* d) {
        EXPECT_EQ(d->CurrentSlot(), 7);
        d->findChild<QPushButton*>(Q("stance"))->click();  // reads and stores
        d->reject();
      });
  EXPECT_FALSE(finished);
  // Cancelling does not take back what was already stored: the button's switch to the second
  // stance (index 1) remains after reject().
  EXPECT_EQ(Template(7).CurrentStance(), 1);
  EXPECT_EQ(std::find(platform_.calls.begin(), platform_.calls.end(), "ShowPickArmyBarPage"),
            platform_.calls.end());
}

TEST_F(UnitDialogTest, TypedWeaponSlotSelectsThatSlot) {
  // Arguments are stance, slot and weapon, with stance and slot counted from 0. Slot index 2 is
  // therefore what the user types as 3 and what the label calls "Weapon 3".
  Template(2).SetWeapon(0, 2, 5);
  OpenTemplate(2);
  Type("weaponSlot", Q("3"));
  Click("weaponSlotEnter");
  EXPECT_EQ(Child<QLabel>("weaponSlotText")->text(), Q("Weapon 3"));
  EXPECT_EQ(Field("weapon")->text(), Q("5"));
  EXPECT_EQ(Child<QLabel>("weaponText")->text(), QString::fromStdString(doc_->weapons[5].name));
  Type("weaponSlot", Q("9"));
  EXPECT_EQ(MessageFrom([&] { Click("weaponSlotEnter"); }),
            Q("Please enter an integer between 1 and 6."));
  // A number that is too large is reported and then limited, so 9 leaves the last slot, 6, shown.
  EXPECT_EQ(Child<QLabel>("weaponSlotText")->text(), Q("Weapon 6"));
}

TEST_F(UnitDialogTest, EveryReadChecksTheWeaponSlotFieldEnterToThenNextTemplateToo) {
  OpenTemplate(2);
  auto* dialog = static_cast<CUnitTemplateDlg*>(dialog_.get());
  Type("weaponSlot", Q("9"));
  // Enter pages to the next template only once the field holds a slot number.
  EXPECT_EQ(MessageFrom([&] { QTest::keyClick(Field("weaponSlot"), Qt::Key_Return); }),
            Q("Please enter an integer between 1 and 6."));
  EXPECT_EQ(dialog->CurrentSlot(), 2);
  // The refused Enter left the 9 in the field, so the next button that reads the fields reports it
  // again.
  EXPECT_EQ(MessageFrom([&] { Click("estimate"); }), Q("Please enter an integer between 1 and 6."));
  Field("weaponSlot")->setText(Q("2"));
  // An empty text means that no box opened: with a valid slot number the same paging that was
  // refused above goes through, from template 2 to 3.
  EXPECT_TRUE(MessageFrom([&] { Click("unitIndexForward1"); }).isEmpty());
  EXPECT_EQ(dialog->CurrentSlot(), 3);
}

TEST_F(UnitDialogTest, AnImportThatRanResetsItsFieldsARefusedOneKeepsThem) {
  QTemporaryDir dir;
  const std::string path = (dir.path() + Q("/in.frc")).toStdString();
  // A second document writes the forces file to import. Each template carries its slot number in
  // its name, so the name shown after the import tells which record of the file landed there.
  COVDoc other(platform_, dir.path().toStdString());
  for (int s = 0; s < ov::kTemplateSlots; ++s)
    other.unitTemplates[size_t(s)].name[0] = "File#" + std::to_string(s);
  ASSERT_TRUE(other.WriteForcesFile(path, 0, ov::kTemplateSlots));
  OpenTemplate(1);
  Type("importFirst", Q("4"));
  Type("importLast", Q("60"));
  EXPECT_EQ(MessageFrom([&] { Click("importLoad"); }),
            Q("Please enter an integer between 0 and 49."));
  // The range is checked before a file is asked for, so a refused import opens no file request. It
  // also leaves the typed values in place and puts the focus on the field at fault.
  EXPECT_TRUE(platform_.fileRequests.empty());
  EXPECT_EQ(Field("importFirst")->text(), Q("4"));
  EXPECT_EQ(Field("importLast")->text(), Q("60"));
  EXPECT_EQ(dialog_->focusWidget(), Field("importLast"));

  platform_.fileAnswers.push_back(path);
  Type("importFirst", Q("1"));
  Type("importLast", Q("2"));
  Type("importStart", Q("7"));
  Click("importLoad");
  ASSERT_EQ(platform_.fileRequests.size(), 1u);
  // First and last name the slots to fill and start names the record to begin with in the file.
  // Slots 1 to 2 starting at 7 means that slot 1 receives record 7 and slot 2 record 8; the dialog
  // shows slot 1, hence "File#7".
  EXPECT_EQ(Field("unitName")->text(), Q("File#7"));
  EXPECT_EQ(Field("importFirst")->text(), Q("0"));
  EXPECT_EQ(Field("importLast")->text(), Q("49"));
  EXPECT_EQ(Field("importStart")->text(), Q("0"));
}

// Every caption of a unit dialog stands whole on one line (or on the lines it is written
// in), and no field covers it: its text is no wider than the label, and no other control
// lies over the text.
void ExpectWholeCaptions(QDialog* dialog, const char* which) {
  const QList<QWidget*> controls = dialog->findChildren<QWidget*>();
  // Gives the name of an input control lying over the text, or an empty string, so a failed check
  // prints the culprit.
  auto covered = [&](const QWidget* caption, QRect text) {
    for (const QWidget* other : controls) {
      const bool input = qobject_cast<const QLineEdit*>(other) ||
                         qobject_cast<const QComboBox*>(other) ||
                         qobject_cast<const QAbstractButton*>(other);
      // geometry() is relative to the parent, so rectangles can be compared only between widgets
      // that share one.
      if (other != caption && input && other->parentWidget() == caption->parentWidget() &&
          other->geometry().intersects(text))
        return other->objectName();
    }
    return QString();
  };
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    if (label->text().isEmpty() || label->parentWidget() != dialog) continue;
    int wide = 0;
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    for (const QString& line : lines)
      wide = std::max(wide, label->fontMetrics().horizontalAdvance(line));
    const std::string name = which + std::string(": \"") + label->text().toStdString() + "\"";
    EXPECT_LE(wide, label->contentsRect().width()) << name;
    EXPECT_GE(label->height(), label->fontMetrics().height() * int(lines.size())) << name;
    // Built from the widest line and not from the label's own width: a label may reach under a
    // field as long as its words do not. With 80 pixels of text in a label 200 wide, a field
    // starting 90 pixels in is accepted.
    const QRect text(label->geometry().topLeft(), QSize(wide, label->height()));
    EXPECT_EQ(covered(label, text), QString()) << name;
  }
  for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
    const std::string name = which + std::string(": \"") + box->text().toStdString() + "\"";
    // The size hint counts the tick box and its gap as well as the text.
    EXPECT_LE(box->sizeHint().width(), box->width()) << name;
    const QRect text(box->geometry().topLeft(), QSize(box->sizeHint().width(), box->height()));
    EXPECT_EQ(covered(box, text), QString()) << name;
  }
}

TEST_F(UnitDialogTest, EveryCaptionStandsWholeAtEachDisplayScale) {
  // The army unit editor needs a unit in slot 0 to open on.
  AddUnit(0, 2);
  for (const double scale : {1.0, 1.25, 1.5}) {
    SCOPED_TRACE(scale);
    // The display's fonts at least as much larger as makes the measuring dialog come out at
    // that scale (its size moves in whole characters).
    for (double fontScale = 1.0; fontScale < 3; fontScale += 0.01) {
      ov::SetTemplateFontScale(fontScale);
      const QSize measured = CSplashDlg::TemplateClientSize(ov::TemplateFont());
      ov::DisplayScale::SetFromClientSize(measured.width(), measured.height());
      // The font grows by one hundredth at a time until the measured scale reaches the target.
      // Because the measured size moves in steps, it may overshoot, so the exact scale is set
      // afterwards; the tolerance of 0.01 lets a near hit end the search.
      if (ov::DisplayScale::horizontal >= scale - 0.01) break;
    }
    ov::DisplayScale::horizontal = ov::DisplayScale::vertical = float(scale);
    ExpectWholeCaptions(OpenTemplate(2), "template editor");
    // Opening the second editor destroys the first, whose captions have been checked by then.
    ExpectWholeCaptions(OpenArmyUnit(0), "army unit editor");
    dialog_.reset();
  }
  // Font scale and display scale are both global and would carry over into later tests.
  ov::SetTemplateFontScale(1.0);
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
}

TEST_F(UnitDialogTest, StanceButtonStoresAndShowsTheOtherStance) {
  Template(3).name[1] = "Dug in";
  OpenTemplate(3);
  // Captions count stances from 1 and the arrays from 0: "Stance 1" is index 0.
  EXPECT_EQ(Child<QPushButton>("stance")->text(), Q("Stance 1"));
  Type("unitName", Q("Marching"));
  Type("stealth", Q("300"));
  Click("stance");
  EXPECT_EQ(Child<QPushButton>("stance")->text(), Q("Stance 2"));
  EXPECT_EQ(Field("unitName")->text(), Q("Dug in"));
  EXPECT_EQ(Template(3).name[0], "Marching");
  // The fields are stored into the old stance before the other one is shown. Stealth keeps the low
  // eight bits of the number typed, so 300 becomes 300 - 256 = 44.
  EXPECT_EQ(Template(3).stealth[0], 44);
}

TEST_F(UnitDialogTest, EstimateShowsThePointsAndSizeResetsPlacements) {
  CUnit& t = Template(4);
  t.SetSize(0, 3);
  // Placement 5 fits size 3, with its squares 0 to 8, but not size 2, which ends at 3. That is why
  // a change of size has to put the placements back to 0.
  for (int k = 0; k < 6; ++k) t.SetPlacement(0, k, 5);
  OpenTemplate(4);
  Type("wounds", Q("0"));
  Click("estimate");
  // The estimate raises wounds of 0 to 1 in the template itself before the points are worked out.
  EXPECT_EQ(t.wounds, 1);
  EXPECT_EQ(Field("points")->text().toInt(), ov::EstimatePoints(t, doc_->weapons));
  auto* size = Child<QComboBox>("size");
  size->setCurrentIndex(1);
  // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the user,
  // so the signal is sent by hand. Index 1 is size 2.
  emit size->activated(1);
  EXPECT_EQ(t.Size(0), 2);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(t.Placement(0, k), 0);
  Click("placementMore");
  EXPECT_EQ(t.Placement(0, 0), 1);
  Click("viewingMore");
  EXPECT_EQ(Child<QLabel>("viewingAngle")->text(), QString::number(t.viewingArc[0]));
}

TEST_F(UnitDialogTest, NextIsTheDefaultButton) {
  OpenTemplate(0);
  auto* next = Child<QPushButton>("unitIndexForward1");
  EXPECT_TRUE(next->isDefault());
  Type("unitName", Q("First"));
  // Return in a field presses the default button, so the typed name is stored in template 0 before
  // the dialog moves on to template 1.
  QTest::keyClick(Field("unitName"), Qt::Key_Return);
  EXPECT_EQ(static_cast<CUnitTemplateDlg*>(dialog_.get())->CurrentSlot(), 1);
  EXPECT_EQ(Template(0).name[0], "First");
}

TEST_F(UnitDialogTest, ArmyUnitOpensOnTheFirstStanceAndGivesTheUnitItsOwnBack) {
  CArmy& u = AddUnit(6, 5);
  // The unit stands in its second stance while the editor starts on the first. Closing, even by
  // cancelling, has to restore the unit's own stance, or looking at a unit would change it.
  u.SetCurrentStance(1);
  u.battlesFought = 2;
  u.battleHonors = 1;
  OpenArmyUnit(6);
  EXPECT_EQ(Child<QPushButton>("stance")->text(), Q("Stance 1"));
  EXPECT_EQ(Child<QLabel>("veteranInfo")->text(), Q("2 Battles, 1 Battle Honor"));
  EXPECT_EQ(Child<QLabel>("templateNumber")->text(), Q("5"));
  EXPECT_TRUE(Child<QPushButton>("finished")->isDefault());
  // This editor stays with one unit, so it has no field for jumping to another.
  EXPECT_EQ(dialog_->findChild<QLineEdit*>(Q("unitIndexField")), nullptr);
  dialog_->reject();
  EXPECT_EQ(u.CurrentStance(), 1);
}

TEST_F(UnitDialogTest, FinishedWritesWoundsAsEnteredEstimateLimitsThem) {
  CArmy& u = AddUnit(0, 1);
  OpenArmyUnit(0);
  Type("wounds", Q("0"));
  Click("estimate");
  EXPECT_EQ(u.wounds, 1);
  // The same entry is stored in two ways: the estimate raises 0 to 1, while "finished" writes the
  // 0 as it was typed. Stealth again keeps its low eight bits, 300 becoming 44.
  Type("wounds", Q("0"));
  Type("stealth", Q("300"));
  Click("finished");
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(u.wounds, 0);
  EXPECT_EQ(u.stealth[0], 44);
}

TEST_F(UnitDialogTest, ResetKeepsTheNameUnlessTicked) {
  CArmy& u = AddUnit(2, 8);
  u.name = {"Own", "Own 2"};
  u.stealth = {3, 3};
  u.SetFieldPosition({5, 6});
  OpenArmyUnit(2);
  Type("unitName", Q("Renamed"));
  Click("resetToTemplate");
  // The name was typed but not yet stored when the button was pressed, so the reset has to read
  // the fields first and then leave the name out.
  EXPECT_EQ(u.name[0], "Renamed");
  EXPECT_EQ(u.stealth[0], Template(8).stealth[0]);
  EXPECT_EQ(Field("stealth")->text(), QString::number(Template(8).stealth[0]));
  Child<QCheckBox>("includeTemplateName")->setChecked(true);
  Click("resetAllToTemplate");
  EXPECT_EQ(u.name[0], Template(8).name[0]);
  EXPECT_EQ(Field("unitName")->text(), QString::fromStdString(Template(8).name[0]));
  // The place on the field belongs to the unit and not to its template, so both resets leave it
  // alone.
  EXPECT_EQ(u.FieldPosition().x, 5);
}

TEST_F(UnitDialogTest, ArmyUnitPictureFallsBackToItsTemplates) {
  CArmy& u = AddUnit(1, 0);
  // Negative coordinates mean that the unit has no picture of its own. The template's picture is
  // then used, while the colour scheme still comes from the unit.
  u.graphicX = {-1, -1};
  u.graphicY = {-1, -1};
  u.SetColourScheme(9);
  auto* d = OpenArmyUnit(1);
  const ov::UnitDrawingState state = d->DrawingState();
  EXPECT_EQ(state.graphic, QPoint(Template(0).graphicX[0], Template(0).graphicY[0]));
  EXPECT_EQ(state.scheme, 9);
  EXPECT_EQ(state.disc, ov::ViewingDisc::kArmyUnit);
}

}  // namespace

namespace {

std::string FileText(const std::string& path) {
  // Opened without text translation, so the "\r\n" line ends that the checks look for are kept on
  // each platform.
  QFile f(QString::fromStdString(path));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
  return f.readAll().toStdString();
}

// As a designer would: a template built with two stances and weapons, its points estimated,
// a unit made from it and changed alone, then reset; both reports tell each step.
TEST_F(UnitDialogTest, ATemplateAndAUnitMadeFromItReachTheReports) {
  QTemporaryDir dir;
  const std::string unitReport = (dir.path() + Q("/UnitStats.txt")).toStdString();
  const std::string armyReport = (dir.path() + Q("/ArmyStats.txt")).toStdString();
  const int slot = 20;
  int estimate = 0;
  WithModal<CUnitTemplateDlg>([&] { ov::OpenUnitTemplateEditor(*doc_, sets_, slot, nullptr); },
                              [&](CUnitTemplateDlg* d) {
                                Adopt(d);
                                Type("unitName", Q("Ranger"));
                                Type("wounds", Q("3"));
                                Type("weapon", Q("2"));
                                Click("weaponEnter");
                                Click("stance");
                                Type("unitName", Q("Ranger (prone)"));
                                Type("stealth", Q("20"));
                                Type("weaponSlot", Q("2"));
                                Click("weaponSlotEnter");
                                Click("weaponMore");
                                Click("weaponMore");
                                Click("estimate");
                                estimate = Field("points")->text().toInt();
                                // Pressing the button ends the modal loop but does not delete the
                                // dialog; it lives until the opener returns, so releasing it on
                                // the next line is in time.
                                Click("finished");
                                (void)dialog_.release();
                              });
  const CUnit& t = Template(slot);
  EXPECT_EQ(t.name[0], "Ranger");
  EXPECT_EQ(t.name[1], "Ranger (prone)");
  EXPECT_EQ(t.Weapon(0, 0), 2);
  // Indexes are stance, then slot: the second stance and the typed slot 2 are both index 1. The
  // first stance received its weapon 2 in slot index 0.
  EXPECT_EQ(t.Weapon(1, 1), 1);
  EXPECT_EQ(t.points, estimate);
  EXPECT_EQ(estimate, ov::EstimatePoints(Template(slot), doc_->weapons));

  // Picked into army A as Pick Army does it.
  doc_->SetMode(COVDoc::kModePickArmyA);
  // The army that receives the unit follows from the mode, so the mode is set first. The return
  // value is the slot used, 0 for the first unit.
  ASSERT_EQ(doc_->AddArmyUnit(slot), 0);
  WithModal<CArmyUnitDlg>([&] { ov::OpenArmyUnitEditor(*doc_, sets_, 0, nullptr); },
                          [&](CArmyUnitDlg* d) {
                            Adopt(d);
                            Type("unitName", Q("Sgt Ranger"));
                            Type("stealth", Q("5"));
                            Click("finished");
                            (void)dialog_.release();
                          });
  EXPECT_EQ(Template(slot).name[0], "Ranger");  // the template stays as it was

  // Answers are taken in the order in which the files are asked for, so the unit report comes
  // first and the army report second.
  platform_.fileAnswers = {unitReport, armyReport};
  doc_->OnWriteUnitStats();
  doc_->OnWriteArmyStats();
  const std::string units = FileText(unitReport), army = FileText(armyReport);
  EXPECT_NE(units.find("    Ranger (prone)"), std::string::npos);
  EXPECT_NE(units.find("  Point Worth : " + std::to_string(estimate)), std::string::npos);
  EXPECT_NE(army.find("    Sgt Ranger"), std::string::npos);
  // The line end is part of the search so that 5 does not also match 50 or 55.
  EXPECT_NE(army.find("    Stealth : 5\r\n"), std::string::npos);

  WithModal<CArmyUnitDlg>([&] { ov::OpenArmyUnitEditor(*doc_, sets_, 0, nullptr); },
                          [&](CArmyUnitDlg* d) {
                            Adopt(d);
                            // The box for including the template's name is left unticked, so
                            // stealth goes back to the template's value and the name given to the
                            // unit remains.
                            Click("resetToTemplate");
                            Click("finished");
                            (void)dialog_.release();
                          });
  platform_.fileAnswers = {armyReport};
  doc_->OnWriteArmyStats();
  const std::string reset = FileText(armyReport);
  EXPECT_NE(reset.find("    Sgt Ranger"), std::string::npos);  // the name stays
  EXPECT_EQ(reset.find("    Stealth : 5\r\n"), std::string::npos);
  EXPECT_NE(reset.find("    Stealth : " + std::to_string(Template(slot).stealth[0])),
            std::string::npos);
}

}  // namespace

namespace {

TEST(UnitDrawings, PlacementMovesWithTheScale) {
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.5f;
  QImage image(1000, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    ov::DrawPlacement(p, 2, 3);
  }
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
  // The frame's corner (387, 242) times 1.5 lands at about (580, 363). The last check shows that
  // nothing is left at the unscaled place.
  EXPECT_EQ(At(image, 580, 362), kBlack);
  EXPECT_EQ(At(image, 670, 455), kPurple);  // (420, 275)-(449, 304) scaled
  EXPECT_EQ(At(image, 387, 242), kWhite);
}

}  // namespace

namespace {

// The editors' entry points in the running editor: the Pick Army panel's right click on a
// template and the roster's right click on a unit.
class UnitEditorEntryTest : public testing::Test {
 protected:
  // Uses the real platform with a shown main window, so a click travels the whole way to the
  // editor. The platform learns of the frame and view before the first initialisation, and the
  // mode is switched through the window's own action so that panel and document agree.
  void SetUp() override {
    doc_ = std::make_unique<COVDoc>(platform_, BuiltGameFolder());
    frame_ = std::make_unique<CMainFrame>(*doc_, sets_);
    platform_.SetFrame(frame_.get());
    platform_.SetView(frame_->View());
    frame_->FirstViewInitialise("");
    frame_->resize(1100, 800);
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    frame_->Action(CMainFrame::Command::mode2)->trigger();
    ASSERT_EQ(doc_->mode, COVDoc::kModePickArmyA);
    QApplication::processEvents();
  }
  void TearDown() override {
    // The frame works on the document by reference and has to go first.
    frame_.reset();
    doc_.reset();
  }
  void RightClick(QWidget* target, QPoint pos) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      // Qt reports in buttons() what is still held after the event, so the release carries no
      // button. sendEvent() delivers at once, which means an editor opened by the click runs
      // before this function returns.
      QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), Qt::RightButton,
                        type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(target, &event);
    }
  }
  QWidget* Panel() { return frame_->PanelWidget(CMainFrame::pickArmyPanel); }

  ov::QtPlatform platform_;
  std::unique_ptr<COVDoc> doc_;
  CBitmapSets sets_;
  std::unique_ptr<CMainFrame> frame_;
};

TEST_F(UnitEditorEntryTest, PanelRightClickOpensTheTemplateEditorOnThatTemplate) {
  // Template cell 4 of the first page: the middle of the second row.
  const QPoint cell(5 + 75 + 37, 50 + 95 + 40);
  int shownSlot = -1;
  const bool shown =
      WithModal<CUnitTemplateDlg>([&] { RightClick(Panel(), cell); },
                                  [&](CUnitTemplateDlg* d) {
                                    shownSlot = d->CurrentSlot();
                                    d->findChild<QLineEdit*>(Q("points"))->setText(Q("99"));
                                    d->findChild<QPushButton*>(Q("finished"))->click();
                                  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(shownSlot, 4);
  EXPECT_EQ(doc_->unitTemplates[4].points, 99);
  // The panel's slot information follows the edit.
  EXPECT_EQ(doc_->templateSlotNumber[4], 99);
}

TEST_F(UnitEditorEntryTest, RosterRightClickOpensTheArmyUnitEditorOnThatUnit) {
  const int slot = doc_->AddArmyUnit(3);
  ASSERT_EQ(slot, 0);
  const int second = doc_->AddArmyUnit(5);
  // The roster is painted with the new units before the click is sent.
  frame_->View()->viewport()->repaint();
  QApplication::processEvents();
  // Roster cells are 75 x 95, five to a row.
  const QPoint cell(75 * (second % 5) + 37, 95 * (second / 5) + 37);
  int templateShown = -1;
  const bool shown =
      WithModal<CArmyUnitDlg>([&] { RightClick(frame_->View()->viewport(), cell); },
                              [&](CArmyUnitDlg* d) {
                                templateShown = d->Values().templateSlot;
                                d->findChild<QLineEdit*>(Q("points"))->setText(Q("61"));
                                d->findChild<QPushButton*>(Q("finished"))->click();
                              });
  EXPECT_TRUE(shown);
  EXPECT_EQ(templateShown, 5);
  EXPECT_EQ(doc_->armyUnits[size_t(second)]->points, 61);
  // The neighbouring unit keeps its template's points, so the edit reached the clicked unit and no
  // other.
  EXPECT_EQ(doc_->armyUnits[0]->points, doc_->unitTemplates[3].points);
}

}  // namespace

namespace {

// One editor session is one step of the edit history.
TEST_F(UnitDialogTest, EachSessionIsOneUndoStep) {
  const std::string before = Template(9).name[0];
  WithModal<CUnitTemplateDlg>([&] { ov::OpenUnitTemplateEditor(*doc_, sets_, 9, nullptr); },
                              [&](CUnitTemplateDlg* d) {
                                Adopt(d);
                                Type("unitName", Q("Changed"));
                                Click("unitIndexForward1");
                                Type("unitName", Q("Changed too"));
                                Click("finished");
                                (void)dialog_.release();
                              });
  EXPECT_EQ(Template(10).name[0], "Changed too");
  EXPECT_EQ(doc_->history.UndoName(), "Edit Unit Templates");
  // Two templates were changed in one session, 9 before paging and 10 after it. A single undo has
  // to take back both.
  ASSERT_TRUE(doc_->history.Undo());
  EXPECT_EQ(Template(9).name[0], before);
  EXPECT_NE(Template(10).name[0], "Changed too");

  doc_->SetMode(COVDoc::kModePickArmyA);
  {
    // Picked as the panel's click does it: a step of its own.
    ov::EditCommand pick(*doc_, "Pick");
    // The pick's step ends with this block, before the editor opens. Undoing the edit below
    // therefore brings back the old name but leaves the unit in the army.
    ASSERT_EQ(doc_->AddArmyUnit(2), 0);
  }
  WithModal<CArmyUnitDlg>([&] { ov::OpenArmyUnitEditor(*doc_, sets_, 0, nullptr); },
                          [&](CArmyUnitDlg* d) {
                            Adopt(d);
                            Type("unitName", Q("Corporal"));
                            Click("finished");
                            (void)dialog_.release();
                          });
  EXPECT_EQ(doc_->armyUnits[0]->name[0], "Corporal");
  EXPECT_EQ(doc_->history.UndoName(), "Edit Army Unit");
  ASSERT_TRUE(doc_->history.Undo());
  ASSERT_NE(doc_->armyUnits[0], nullptr);
  EXPECT_EQ(doc_->armyUnits[0]->name[0], Template(2).name[0]);
}

}  // namespace

namespace {

// "Modify Per Ammo Type" edits the shown stance's eight modifiers, at once.
TEST_F(UnitDialogTest, ModifyPerAmmoTypeEditsTheShownStance) {
  ov::QtPlatform qt;
  COVDoc doc(qt, BuiltGameFolder());
  CUnit& t = doc.unitTemplates[11];
  // The template editor opens on the template's current stance, so the modifiers edited are those
  // of index 1.
  t.SetCurrentStance(1);
  // The editor's session is a step, as when the menu opens it.
  ov::EditCommand session(doc, "Edit Unit Templates");
  CUnitTemplateDlg dialog(doc, sets_, 11);
  dialog.show();
  const bool shown =
      WithModal<QDialog>([&] { dialog.findChild<QPushButton*>(Q("modifyPerAmmoType"))->click(); },
                         [&](QDialog* d) {
                           EXPECT_EQ(d->objectName(), Q("ammoToughnessDialog"));
                           d->findChild<QLineEdit*>(Q("ammo3"))->setText(Q("251"));
                           d->accept();
                         });
  EXPECT_TRUE(shown);
  // The first index is the ammo type, one less than the number in the field's name, and the second
  // is the stance. The value is in the template while the editor is still open, and the other
  // stance keeps its 100.
  EXPECT_EQ(t.ammoToughness[2][1], 251);
  EXPECT_EQ(t.ammoToughness[2][0], 100);
  dialog.reject();
}

}  // namespace
