// The weapons editor and the firing descriptions dialog on real widgets: the standard
// checks keeping the dialog open, paging and slot typing storing what was typed, closing
// without "&Finished", the icon at its scaled place, the import group and the menu items.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "app/CMainFrame.h"
#include "common/DisplayScale.h"
#include "core/FakePlatform.h"
#include "editors/CWeaponDescDlg.h"
#include "editors/CWeaponsDlg.h"
#include "gui/GuiTestSupport.h"
#include "model/COVDoc.h"
#include "view/CBitmapSets.h"

namespace {

using namespace ov::guitest;

// The caption and text of the message box `act` opens, closed with OK; empty when none.
struct Message {
  QString caption, text;
};
// The box blocks inside `act`, so its texts are copied out and the box accepted from the callback
// while `act` is still running. When no box opens the callback leaves `m` alone, and an empty text
// is how a test shows that a check passed.
Message MessageFrom(const std::function<void()>& act) {
  Message m;
  WithModal<QMessageBox>(act, [&](QMessageBox* box) {
    m.caption = box->windowTitle();
    m.text = box->text();
    box->accept();
  });
  return m;
}

// Every icon cell of the sheet one colour of its own.
QRgb CellColour(int x, int y) { return qRgb(x / 50 * 20, y / 50 * 12, 200); }

// Shared ground for both dialogs: a document in a temporary folder, a fake platform and a painted
// weapon sheet. Tests arrange the document through `doc_` or Weapon(), call Open(), drive the
// widgets by object name, then compare fields with the document.
class WeaponsDialogTest : public testing::Test {
 protected:
  // Paints 10 by 20 cells of 50 pixels. Column and row go into red and green, so a pixel tells
  // which cell it came from: the cell at (100, 150) is qRgb(40, 36, 200). The largest values are
  // 180 and 228, so no channel overflows, and blue 200 keeps each cell distinct from the black
  // drawn for a place off the sheet.
  void SetUp() override {
    doc_ = std::make_unique<COVDoc>(platform_, Path(""));
    sets_.weaponSheet = QImage(500, 1000, QImage::Format_RGB32);
    QPainter painter(&sets_.weaponSheet);
    for (int y = 0; y < 1000; y += 50)
      for (int x = 0; x < 500; x += 50) painter.fillRect(x, y, 50, 50, QColor(CellColour(x, y)));
  }
  // The display scales are globals that outlive the fixture. Without putting them back to 1, the
  // scaled icon test would change the geometry in tests that run after it in the same process.
  void TearDown() override {
    dialog_.reset();
    ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
  }

  // Call this after arranging the document: the dialog fills its fields and lists as it opens.
  // Waiting for the active window matters because the focus checks and the storing on leaving a
  // field depend on real focus.
  CWeaponsDlg* Open() {
    dialog_ = std::make_unique<CWeaponsDlg>(*doc_, sets_);
    dialog_->show();
    QApplication::setActiveWindow(dialog_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    return dialog_.get();
  }
  template <typename T>
  T* Child(const char* name) {
    // The qualified name is needed: inside the class, this member template hides the helper of the
    // same name.
    return ov::guitest::Child<T>(dialog_.get(), name);
  }
  QLineEdit* Field(const char* name) { return Child<QLineEdit>(name); }
  QPushButton* Button(const char* name) { return Child<QPushButton>(name); }
  void Type(const char* field, const QString& text) { TypeInto(Field(field), text); }
  void Click(const char* button) { QTest::mouseClick(Button(button), Qt::LeftButton); }
  CWeapons& Weapon(int slot) { return doc_->weapons[size_t(slot)]; }

  std::string Path(const char* name) const {
    return (dir_.path() + QLatin1Char('/') + Q(name)).toStdString();
  }

  // Declaration order is also lifetime order. The folder and platform exist before the document
  // that is built from them, and `dialog_` comes last so that it is destroyed before the document
  // and bitmap sets it was given.
  QTemporaryDir dir_;
  ov::FakePlatform platform_;
  std::unique_ptr<COVDoc> doc_;
  CBitmapSets sets_;
  std::unique_ptr<CWeaponsDlg> dialog_;
};

TEST_F(WeaponsDialogTest, OpensOnWeapon0WithEveryListFilled) {
  Weapon(0).name = "Rifle";
  doc_->shotDescriptions[3] = "Sprays Foam";
  Open();
  EXPECT_EQ(dialog_->windowTitle(), Q("Customize Weapons"));
  EXPECT_EQ(Field("weaponIndexField")->text(), Q("0"));
  EXPECT_EQ(Field("weaponName")->text(), Q("Rifle"));
  EXPECT_EQ(Child<QComboBox>("shotType")->count(), 24);
  EXPECT_EQ(Child<QComboBox>("shotType")->itemText(3), Q("Sprays Foam"));
  EXPECT_EQ(Child<QComboBox>("shotEffect")->count(), 12);
  // Row 3 of the laser colours is a line of dashes, yet it takes up an index like the other rows.
  EXPECT_EQ(Child<QComboBox>("laserColor")->itemText(3), Q("--------------------"));
  EXPECT_EQ(Child<QComboBox>("explosionArea")->itemText(2), Q("5x5"));
  EXPECT_EQ(Field("importLast")->text(), Q("199"));
  // The opening text has spaces that the label loses once the icon fields rewrite it; the icon
  // test expects ")-(150,50)".
  EXPECT_EQ(Child<QLabel>("cornerLabel")->text(), Q(") - ( 50 , 50 )"));
  // Field names count from 1 and the document's array from 0, so "ammoTypeName1" shows entry 0.
  EXPECT_EQ(Field("ammoTypeName1")->text(), QString::fromStdString(doc_->ammoTypeNames[0]));
}

TEST_F(WeaponsDialogTest, FailingFieldKeepsTheDialogOpenOnThatField) {
  Open();
  Type("damageStrength", Q("abc"));
  Message m = MessageFrom([&] { Click("finished"); });
  EXPECT_EQ(m.caption, Q("OV"));
  EXPECT_EQ(m.text, Q("Please enter an integer."));
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(dialog_->focusWidget(), Field("damageStrength"));

  Type("damageStrength", Q("60"));
  // 25 characters is one more than the limit. The damage field is valid by now, so the message
  // must come from the name.
  Type("weaponName", QString(25, QLatin1Char('x')));
  m = MessageFrom([&] { Click("finished"); });
  EXPECT_EQ(m.text, Q("Please enter no more than 24 characters."));
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(dialog_->focusWidget(), Field("weaponName"));

  Type("weaponName", Q("Carbine"));
  // "&Finished" checks the import group as well, even though no import is being run. 200 is the
  // first number past the last slot.
  Type("importStart", Q("200"));
  m = MessageFrom([&] { Click("finished"); });
  EXPECT_EQ(m.text, Q("Please enter an integer between 0 and 199."));
  EXPECT_TRUE(dialog_->isVisible());

  Type("importStart", Q("0"));
  m = MessageFrom([&] { Click("finished"); });
  // Empty text means no box opened, so all the checks passed and the dialog could close.
  EXPECT_TRUE(m.text.isEmpty()) << m.text.toStdString();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(Weapon(0).name, "Carbine");
  EXPECT_EQ(Weapon(0).damageStrength, 60);
}

TEST_F(WeaponsDialogTest, PagingStoresTheTypedValuesWithTheirLimits) {
  Open();
  Type("damageStrength", Q("300"));
  Type("shortRange", Q("12"));
  Type("longRange", Q("8"));
  Type("maxRange", Q("10"));
  Type("ammoTypeName3", Q("Plasma"));
  Click("weaponIndexForward1");
  EXPECT_EQ(dialog_->CurrentSlot(), 1);
  EXPECT_EQ(Field("weaponIndexField")->text(), Q("1"));
  // Paging limits numbers without a message, unlike the refusals at "&Finished": 300 is stored as
  // 100.
  EXPECT_EQ(Weapon(0).damageStrength, 100);
  // Short 12 and long 8 with a maximum of 10 are stored as 9 and 10, which puts the pair in order
  // and within the maximum.
  EXPECT_EQ(Weapon(0).shortRange, 9);
  EXPECT_EQ(Weapon(0).longRange, 10);
  EXPECT_EQ(doc_->ammoTypeNames[2], "Plasma");
  // Slot 1 is shown now, but the name is still there: ammo type names belong to the document, not
  // to one weapon.
  EXPECT_EQ(Field("ammoTypeName3")->text(), Q("Plasma"));

  Click("weaponIndexBack1");
  EXPECT_EQ(Field("damageStrength")->text(), Q("100"));
  EXPECT_EQ(Field("shortRange")->text(), Q("9"));
  // "<" on the first weapon does nothing at all: typing there is not even read.
  Type("damageStrength", Q("5"));
  Click("weaponIndexBack1");
  EXPECT_EQ(Weapon(0).damageStrength, 100);
  EXPECT_EQ(Field("damageStrength")->text(), Q("5"));

  // The first press goes from 0 to 100 and also stores the 5 left unread above. The second would
  // reach 200 and stops at the last slot, 199.
  Click("weaponIndexForward100");
  Click("weaponIndexForward100");
  EXPECT_EQ(dialog_->CurrentSlot(), 199);
  EXPECT_EQ(Weapon(0).damageStrength, 5);
}

TEST_F(WeaponsDialogTest, TypedSlotIsAppliedWhenTheFieldIsLeft) {
  Weapon(57).name = "Mortar";
  Open();
  Type("weaponName", Q("Typed First"));
  Type("weaponIndexField", Q("57"));
  // Clicking the button takes the focus out of the slot field. The name typed for weapon 0 has to
  // be stored before weapon 57 fills the fields, or it would be lost.
  Click("weaponIndexEnter");
  EXPECT_EQ(dialog_->CurrentSlot(), 57);
  EXPECT_EQ(Field("weaponName")->text(), Q("Mortar"));
  EXPECT_EQ(Weapon(0).name, "Typed First");

  // A slot out of range gives the message but still moves, to the nearest valid slot: 1500 becomes
  // 199.
  Type("weaponIndexField", Q("1500"));
  const Message m = MessageFrom([&] { Click("weaponIndexEnter"); });
  EXPECT_EQ(m.text, Q("Please enter an integer between 0 and 199."));
  EXPECT_EQ(dialog_->CurrentSlot(), 199);
  EXPECT_EQ(Field("weaponIndexField")->text(), Q("199"));
}

TEST_F(WeaponsDialogTest, ClosingWithoutFinishedDropsUnreadTyping) {
  Open();
  Type("damageStrength", Q("77"));
  // A new shot type reads and stores the controls.
  QComboBox* shots = Child<QComboBox>("shotType");
  // Setting the index in code does not make a QComboBox send `activated`, which Qt keeps for a
  // user's choice, so the test emits it by hand.
  shots->setCurrentIndex(5);
  emit shots->activated(5);
  EXPECT_EQ(Weapon(0).damageStrength, 77);
  EXPECT_EQ(Weapon(0).shotType, 5);

  Type("damageStrength", Q("12"));
  Type("weaponName", Q("Never Read"));
  dialog_->reject();
  EXPECT_FALSE(dialog_->isVisible());
  // Rejecting is no rollback: the 77 stored with the shot type stays, and just the typing after it
  // is dropped.
  EXPECT_EQ(Weapon(0).damageStrength, 77);
  EXPECT_EQ(Weapon(0).name, "EmptyWeaponSlot#0");
}

TEST_F(WeaponsDialogTest, IconIsDrawnFromTheSheetAtItsScaledPlace) {
  // Set before Open() so that the dialog is laid out at these scales. The two differ so that
  // swapped axes would show.
  ov::DisplayScale::horizontal = 1.5f;
  ov::DisplayScale::vertical = 1.25f;
  Weapon(0).SetIconPosition({100, 150});
  Open();
  const QRect r = CWeaponsDlg::IconRect();
  // Width is 50 * 1.5 = 75 and height 50 * 1.25 = 62.5, cut to 62. The corner (60, 50) corresponds
  // to (40, 40) at scale 1.
  EXPECT_EQ(r, QRect(60, 50, 75, 62));
  QImage shot = dialog_->grab().toImage();
  // The centre and two opposite corners together show that the cell is stretched over the whole
  // rectangle. QRect's bottomRight() is the last pixel inside it, not one past it.
  EXPECT_EQ(shot.pixel(r.center()), CellColour(100, 150));
  EXPECT_EQ(shot.pixel(r.topLeft()), CellColour(100, 150));
  EXPECT_EQ(shot.pixel(r.bottomRight()), CellColour(100, 150));

  // Leaving the y field stores the position and draws the other cell.
  Type("iconY", Q("0"));
  Click("weaponIndexEnter");
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(Weapon(0).IconPosition(), (CPoint{100, 0}));
  // The label gives the cell's far corner: 100 + 50 and 0 + 50.
  EXPECT_EQ(Child<QLabel>("cornerLabel")->text(), Q(")-(150,50)"));
  shot = dialog_->grab().toImage();
  EXPECT_EQ(shot.pixel(r.center()), CellColour(100, 0));

  // A cell off the sheet shows black.
  Type("iconX", Q("5000"));
  Click("weaponIndexEnter");
  EXPECT_EQ(dialog_->grab().toImage().pixel(r.center()), qRgb(0, 0, 0));
  // So does one at the far end of the number range, whose right edge an int cannot hold.
  Type("iconX", Q("2147483647"));
  // 2147483600 + 50 is 2147483650, three more than INT_MAX, so a bounds test that adds the cell
  // size to the position would overflow. The position itself must still be stored unchanged.
  Type("iconY", Q("2147483600"));
  Click("weaponIndexEnter");
  EXPECT_EQ(Weapon(0).IconPosition(), (CPoint{INT_MAX, 2147483600}));
  EXPECT_EQ(dialog_->grab().toImage().pixel(r.center()), qRgb(0, 0, 0));
}

TEST_F(WeaponsDialogTest, DefaultsAndCopyReplaceTheShownWeapon) {
  Weapon(3).name = "Laser Rifle";
  Weapon(3).SetIconPosition({250, 300});
  Weapon(9).SetLaserColor(CWeapons::kGreen);
  Open();
  Type("weaponIndexField", Q("9"));
  Click("weaponIndexEnter");
  Type("copySource", Q("3"));
  Click("copyFrom");
  EXPECT_EQ(Field("weaponName")->text(), Q("Laser Rifle"));
  // Green was set on weapon 9 itself and is still shown after the copy, while the name and icon
  // place come from weapon 3.
  EXPECT_EQ(Child<QComboBox>("laserColor")->currentIndex(), int(CWeapons::kGreen));
  EXPECT_EQ(Weapon(9).IconPosition(), (CPoint{250, 300}));

  Click("defaultLoc");
  // 450 is the left edge of the last cell in the sheet's top row.
  EXPECT_EQ(Field("iconX")->text(), Q("450"));
  EXPECT_EQ(Field("iconY")->text(), Q("0"));
  Click("setDefault");
  // The default name carries the slot's own number, here 9.
  EXPECT_EQ(Field("weaponName")->text(), Q("EmptyWeaponSlot#9"));
  EXPECT_EQ(Weapon(9).name, "EmptyWeaponSlot#9");
}

TEST_F(WeaponsDialogTest, ImportGroupRunsTheWeaponsImportAndResetsItsFields) {
  COVDoc other(platform_, Path(""));
  for (int s = 0; s < ov::kWeaponSlots; ++s)
    other.weapons[size_t(s)].name = "File#" + std::to_string(s);
  other.ammoTypeNames[0] = "File Ammo";
  other.shotDescriptions[0] = "File Shot";
  ASSERT_TRUE(other.WriteWeaponsFile(Path("in.wpn"), 0, 200));
  // Queues the answer to the file question the import will ask; `fileRequests` then records how
  // often it was asked.
  platform_.fileAnswers.push_back(Path("in.wpn"));

  Open();
  Type("importFirst", Q("0"));
  Type("importLast", Q("2"));
  Type("importStart", Q("5"));
  Click("importLoad");
  ASSERT_EQ(platform_.fileRequests.size(), 1u);
  // Slots 0 to 2 take the file's weapons from 5 onwards, so slot 2 gets "File#7" and slot 3 keeps
  // its default. Names that carry their slot number make a shift by one visible.
  EXPECT_EQ(Weapon(0).name, "File#5");
  EXPECT_EQ(Weapon(2).name, "File#7");
  EXPECT_EQ(Weapon(3).name, "EmptyWeaponSlot#3");
  EXPECT_EQ(Field("weaponName")->text(), Q("File#5"));
  EXPECT_EQ(Field("ammoTypeName1")->text(), Q("File Ammo"));
  // The lists keep the texts they opened with.
  EXPECT_NE(Child<QComboBox>("shotType")->itemText(0), Q("File Shot"));
  EXPECT_EQ(Field("importLast")->text(), Q("199"));
  EXPECT_EQ(Field("importStart")->text(), Q("0"));

  // Out of range: nothing is asked, and the fields keep what was typed, the focus in the
  // refused one.
  Type("importFirst", Q("3"));
  Type("importLast", Q("250"));
  const Message m = MessageFrom([&] { Click("importLoad"); });
  EXPECT_EQ(m.text, Q("Please enter an integer between 0 and 199."));
  // The count is still 1 from the first import, so the ranges are checked before the file is asked
  // for.
  EXPECT_EQ(platform_.fileRequests.size(), 1u);
  EXPECT_EQ(Field("importFirst")->text(), Q("3"));
  EXPECT_EQ(Field("importLast")->text(), Q("250"));
  EXPECT_EQ(dialog_->focusWidget(), Field("importLast"));
}

// ---- Weapon firing descriptions ---------------------------------------------------------

class WeaponDescTest : public WeaponsDialogTest {
 protected:
  CWeaponDescDlg* OpenDesc() {
    desc_ = std::make_unique<CWeaponDescDlg>(*doc_);
    desc_->show();
    QApplication::setActiveWindow(desc_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(desc_.get()));
    return desc_.get();
  }
  template <typename T>
  T* DescChild(const char* name) {
    T* child = desc_->findChild<T*>(Q(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // Acts as a user's choice: the index is set first, then `activated` is sent by hand, because
  // setCurrentIndex() alone does not send it.
  void Choose(const char* list, int index) {
    QComboBox* l = DescChild<QComboBox>(list);
    l->setCurrentIndex(index);
    emit l->activated(index);
  }
  // Selecting everything first makes the typing replace the old text. Empty text needs the Delete
  // key, since keyClicks() with no characters sends nothing and the old text would stay.
  void TypeText(const char* field, const QString& text) {
    QLineEdit* f = DescChild<QLineEdit>(field);
    f->setFocus(Qt::MouseFocusReason);
    f->selectAll();
    if (text.isEmpty())
      QTest::keyClick(f, Qt::Key_Delete);
    else
      QTest::keyClicks(f, text);
  }
  // The descriptions dialog goes first, while the document it was given still exists; the base
  // then drops its own dialog and restores the scales.
  void TearDown() override {
    desc_.reset();
    WeaponsDialogTest::TearDown();
  }
  std::unique_ptr<CWeaponDescDlg> desc_;
};

TEST_F(WeaponDescTest, RenamedShotTypeShowsInTheListAndInTheWeaponsEditor) {
  OpenDesc();
  EXPECT_EQ(desc_->windowTitle(), Q("Weapon Firing Descriptions"));
  // An effect other than 0 is chosen first so that the later check can tell a kept choice from a
  // list that was reset to its first row.
  Choose("effectList", 7);
  Choose("shotList", 4);
  EXPECT_EQ(DescChild<QLineEdit>("shotText")->text(), Q("Fires Thin Laser"));
  EXPECT_EQ(DescChild<QLabel>("effectOriginal")->text(), Q("Billows Gas"));
  TypeText("shotText", Q("Fires Pulse Beam"));
  QTest::mouseClick(DescChild<QPushButton>("shotEnter"), Qt::LeftButton);
  EXPECT_EQ(doc_->shotDescriptions[4], "Fires Pulse Beam");
  EXPECT_EQ(DescChild<QComboBox>("shotList")->itemText(4), Q("Fires Pulse Beam"));
  // The "original" label keeps the built-in text after the renaming, while the list shows the new
  // one.
  EXPECT_EQ(DescChild<QLabel>("shotOriginal")->text(), Q("Fires Thin Laser"));
  EXPECT_EQ(DescChild<QComboBox>("effectList")->currentIndex(), 7) << "the effect stays chosen";

  // Clearing the effect field changes nothing.
  TypeText("effectText", QString());
  QTest::mouseClick(DescChild<QPushButton>("effectEnter"), Qt::LeftButton);
  EXPECT_EQ(doc_->effectDescriptions[7], "Billows Gas");
  EXPECT_TRUE(DescChild<QLineEdit>("effectText")->text().isEmpty());

  QTest::mouseClick(DescChild<QPushButton>("finished"), Qt::LeftButton);
  EXPECT_FALSE(desc_->isVisible());
  // The editor is opened only now because it copies the descriptions into its list on opening.
  Open();
  EXPECT_EQ(Child<QComboBox>("shotType")->itemText(4), Q("Fires Pulse Beam"));
}

TEST_F(WeaponDescTest, TooLongTextKeepsTheDialogOpenAndSetAllRestores) {
  OpenDesc();
  TypeText("effectText", QString(41, QLatin1Char('e')));
  const Message m = MessageFrom([&] { desc_->accept(); });
  EXPECT_EQ(m.text, Q("Please enter no more than 40 characters."));
  EXPECT_TRUE(desc_->isVisible());
  EXPECT_EQ(doc_->effectDescriptions[0], doc_->builtinEffectDescriptions[0]);

  // Choosing another shot type reads the controls too; the failed check leaves the
  // selection on the number whose text the fields hold.
  const Message again = MessageFrom([&] { Choose("shotList", 9); });
  EXPECT_EQ(again.text, m.text);
  // The test set row 9 itself, so finding 0 here means the dialog put the selection back.
  EXPECT_EQ(DescChild<QComboBox>("shotList")->currentIndex(), 0);

  TypeText("effectText", Q("Leaves Foam"));
  // Changed behind the dialog's back, so the "x" in the field below shows that choosing a type
  // reads the document afresh.
  doc_->shotDescriptions[9] = "x";
  Choose("shotList", 9);
  // Choosing a type checks the effect text but does not store it; "Leaves Foam" is valid and is
  // still dropped.
  EXPECT_EQ(doc_->effectDescriptions[0], doc_->builtinEffectDescriptions[0]) << "not applied";
  EXPECT_EQ(DescChild<QLineEdit>("shotText")->text(), Q("x"));
  QTest::mouseClick(DescChild<QPushButton>("setAllDefault"), Qt::LeftButton);
  EXPECT_EQ(doc_->shotDescriptions[9], "Fires Stream of Flames");
  EXPECT_EQ(DescChild<QComboBox>("shotList")->currentIndex(), 0);
  EXPECT_EQ(DescChild<QComboBox>("effectList")->currentIndex(), 0);
}

// ---- Menu ---------------------------------------------------------------------------------

TEST_F(WeaponsDialogTest, MenuItemsOpenBothDialogs) {
  CMainFrame frame(*doc_, sets_);
  QAction* edit = frame.Action(CMainFrame::Command::editWeapons);
  ASSERT_TRUE(edit->isEnabled());
  const int shotType = Weapon(0).shotType;
  // trigger() does not return until the modal dialog closes, so the callback has to do its work
  // and close it from inside.
  bool shown = WithModal<CWeaponsDlg>([&] { edit->trigger(); },
                                      [](CWeaponsDlg* d) {
                                        // A new shot type stores the shown weapon.
                                        auto* shots = d->findChild<QComboBox*>(Q("shotType"));
                                        shots->setCurrentIndex(5);
                                        emit shots->activated(5);
                                        // Rejecting keeps what the shot type change stored, so the
                                        // session still has a change to record as a step.
                                        d->reject();
                                      });
  EXPECT_TRUE(shown);
  ASSERT_EQ(Weapon(0).shotType, 5);
  // The whole session is one step.
  QAction* undo = frame.Action(CMainFrame::Command::undo);
  EXPECT_EQ(undo->text(), Q("&Undo Edit Weapons"));
  undo->trigger();
  EXPECT_EQ(Weapon(0).shotType, shotType);

  QAction* desc = frame.Action(CMainFrame::Command::editWeaponDescriptions);
  ASSERT_TRUE(desc->isEnabled());
  shown =
      WithModal<CWeaponDescDlg>([&] { desc->trigger(); }, [](CWeaponDescDlg* d) { d->reject(); });
  EXPECT_TRUE(shown);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // A new step would have cleared the redo list. The weapons step undone above can still be
  // redone, so the descriptions session recorded nothing.
  EXPECT_EQ(frame.Action(CMainFrame::Command::redo)->text(), Q("&Redo Edit Weapons"))
      << "a session that changed nothing leaves no step";
}

}  // namespace
