// The rules sheet on real widgets: its pages, buttons and controls, the checks when a
// page is left and on "OK", what "OK" and "Cancel" leave in the document, and the menu
// command that opens it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/CMainFrame.h"
#include "common/TextCodec.h"
#include "core/FakePlatform.h"
#include "files/FileAccess.h"
#include "gui/GuiTestSupport.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "rules/CRulesSheet.h"
#include "rules/RulesFile.h"
#include "support/CaseNames.h"
#include "values/RuleSettings.h"
#include "view/CBitmapSets.h"

namespace {

using ov::test::PrintTo;

using ov::IntSetting;
using ov::RuleSettings;
using ov::TextSetting;
using namespace ov::guitest;

// The text of the message box `press` opens, closed with OK; empty when none opened.
QString MessageFrom(const std::function<void()>& press) {
  // Stays empty if `press` opens no box, which the tests read as "the input was accepted". The
  // text is copied out before accept() closes the box.
  QString text;
  WithModal<QMessageBox>(press, [&](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), Q("OV"));
    text = box->text();
    box->accept();
  });
  return text;
}

template <typename T>
T* Child(QWidget* parent, const std::string& name) {
  // findChild searches the whole tree below `parent` and needs both the object name and the type
  // to match. The expectation is not fatal, so a missing child is reported and null is returned to
  // the caller.
  T* child = parent->findChild<T*>(QString::fromStdString(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// The sheet's controls carry the setting's name as their object name, including an index such as
// "friendlyFireMiss[4]".
QLineEdit* Field(QWidget* sheet, const std::string& name) { return Child<QLineEdit>(sheet, name); }

bool Hidden(std::size_t index) {
  // A prefix is compared because the hidden values form an array, so several settings share this
  // start of the name.
  return ov::IntSettingInfos()[index].name.starts_with("hiddenRuleValues");
}

// Settings 1-39, 52 and 67 are on "Rules "; the other shown ones on "More Rules".
int PageOf(std::size_t index) { return index <= 38 || index == 51 || index == 66 ? 0 : 1; }

// Every setting the pages show at a value of its range other than its default; texts
// with characters beyond ASCII, one of them empty.
RuleSettings Unusual() {
  const RuleSettings defaults;
  RuleSettings r;
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i) {
    const auto& info = ov::IntSettingInfos()[i];
    int32_t& v = IntSetting(r, i);
    if (info.max == ov::kAnyValueMax) {
      // These settings have no upper limit to wrap at, so the index alone makes the values differ.
      // The drop cost is on the first page, so its index is at most 66 and its value at least 84.
      // Being positive, it is not changed by the store, which turns a negative cost into 0.
      v = 150 - static_cast<int32_t>(i);  // the hidden values and the drop cost
      continue;
    }
    // Computed in 64 bits, because max - min + 1 can exceed int32_t for a wide range.
    const int64_t span = int64_t(info.max) - info.min + 1;
    // Spreads the values over each range by index. For pickUpObjectCost, at index 12 with the
    // range 0 to 1000, this is (12 * 37 + 11) % 1001 = 455, the number the loading test relies on.
    v = static_cast<int32_t>(info.min + (int64_t(i) * 37 + 11) % span);
    // A value that hits the default would not show whether the control was filled from the file.
    // It moves up by one, or from the maximum to the minimum, and so stays in range.
    if (v == IntSetting(defaults, i)) v = v == info.max ? info.min : v + 1;
  }
  // The bits are shown as two check boxes: 1 is "destroyedGraphicBelow" and 2 is "tileGraphics".
  // The value 2 therefore ticks one and leaves the other clear, which would expose swapped bits.
  r.graphicsOptions = 2;
  r.transportsLoadMoving = 1;
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i)
    TextSetting(r, i) = "K\xE4mpfer " + std::to_string(i + 1);
  // These are single Windows-1252 bytes: 0x80 is the euro sign, 0x93 and 0x94 are the curly
  // quotes.
  r.roundsOfText = "\x80 5 \x93quoted\x94";
  r.fogText = "";
  return r;
}

void ExpectSame(const RuleSettings& a, const RuleSettings& b) {
  // Walks the settings tables instead of naming fields, and uses expectations that do not stop, so
  // one run reports every setting that differs by name.
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i)
    EXPECT_EQ(IntSetting(a, i), IntSetting(b, i)) << ov::IntSettingInfos()[i].name;
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i)
    EXPECT_EQ(TextSetting(a, i), TextSetting(b, i)) << ov::TextSettingInfos()[i].name;
}

// Gives each test a new document over a fake platform and a temporary folder. Some tests work a
// sheet shown without a modal loop through Sheet, Turn and PressOk, and read its Form. Others open
// it modally, through the menu or OpenRulesSheet, to see what reaches the document and its undo
// history.
class RulesSheetTest : public testing::Test {
 protected:
  void SetUp() override { doc_ = std::make_unique<COVDoc>(platform_, dir_.path().toStdString()); }

  // The sheet over the document, shown but not modal, so a test can work its controls.
  std::unique_ptr<CRulesSheet> Sheet() {
    // The sheet is built over the fixture's document, so it must be gone before doc_ is. The tests
    // hold it in a local variable, which ends before the fixture does.
    auto sheet = std::make_unique<CRulesSheet>(*doc_);
    sheet->show();
    QApplication::setActiveWindow(sheet.get());
    return sheet;
  }

  // Leaves the showing page for `page`; the message a failed check showed, or empty.
  static QString Turn(CRulesSheet* sheet, int page) {
    // An empty result means the page raised no message. A refused turn also puts the index back,
    // so callers check currentIndex() as well.
    return MessageFrom([&] { sheet->Tabs()->setCurrentIndex(page); });
  }

  static QString PressOk(CRulesSheet* sheet) {
    return MessageFrom([&] { Child<QPushButton>(sheet, "ok")->click(); });
  }

  // Members are destroyed in reverse order, so the document goes before the platform and the
  // folder it was constructed with.
  QTemporaryDir dir_;
  ov::FakePlatform platform_;
  std::unique_ptr<COVDoc> doc_;
};

TEST_F(RulesSheetTest, HasThreePagesOkCancelAndADisabledApply) {
  auto sheet = Sheet();
  EXPECT_TRUE(sheet->windowTitle().isEmpty());
  QTabWidget* tabs = sheet->Tabs();
  ASSERT_EQ(tabs->count(), 3);
  // The trailing space is part of the tab's label, and the comparison is exact.
  EXPECT_EQ(tabs->tabText(0), Q("Rules "));
  EXPECT_EQ(tabs->tabText(1), Q("More Rules"));
  EXPECT_EQ(tabs->tabText(2), Q("Text Strings"));
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_TRUE(Child<QPushButton>(sheet.get(), "ok")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(sheet.get(), "cancel")->isEnabled());
  QPushButton* apply = Child<QPushButton>(sheet.get(), "apply");
  EXPECT_EQ(apply->text(), Q("Apply"));
  EXPECT_FALSE(apply->isEnabled());
  // A new document: the at-rest box is ticked for transportsLoadMoving 0.
  EXPECT_TRUE(Child<QCheckBox>(sheet.get(), "transportsAtRest")->isChecked());
}

TEST_F(RulesSheetTest, EveryControlStartsFromALoadedRulesFile) {
  const RuleSettings file = Unusual();
  CArchive ar;
  // The settings travel through a real rules file and the document's own load command, so the test
  // covers the way from file to document to control, not just the filling of the sheet.
  ov::StoreRulesFile(file, ar);
  const std::string path = dir_.filePath(Q("unusual.rlz")).toStdString();
  ASSERT_TRUE(ov::SaveFile(path, ar.Bytes(), nullptr));
  // The fake platform answers the load command's file question from this list, so the path has to
  // be queued before OnRulesLoad runs.
  platform_.fileAnswers.push_back(path);
  doc_->OnRulesLoad();
  ASSERT_TRUE(platform_.messages.empty());

  auto sheet = Sheet();
  QTabWidget* tabs = sheet->Tabs();
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i) {
    const std::string name(ov::IntSettingInfos()[i].name);
    // Hidden values have no control. The other two settings appear as check boxes under different
    // names and are tested after the loop.
    if (Hidden(i) || name == "graphicsOptions" || name == "transportsLoadMoving") continue;
    const int32_t v = IntSetting(file, i);
    // Looked up as a plain QWidget because the kind of control differs by setting. The casts below
    // then choose how its value is read.
    QWidget* control = sheet->findChild<QWidget*>(QString::fromStdString(name));
    ASSERT_NE(control, nullptr) << name;
    EXPECT_TRUE(tabs->widget(PageOf(i))->isAncestorOf(control)) << name;
    // A line edit shows the number, a check box is ticked for nonzero, and a combo box uses the
    // value as its index. In a group box the radio button whose name ends in the value is checked,
    // such as "ammoLevelB_1" for 1.
    if (auto* field = qobject_cast<QLineEdit*>(control))
      EXPECT_EQ(field->text(), QString::number(v)) << name;
    else if (auto* box = qobject_cast<QCheckBox*>(control))
      EXPECT_EQ(box->isChecked(), v != 0) << name;
    else if (auto* list = qobject_cast<QComboBox*>(control))
      EXPECT_EQ(list->currentIndex(), v) << name;
    else if (qobject_cast<QGroupBox*>(control))
      EXPECT_TRUE(Child<QRadioButton>(control, name + "_" + std::to_string(v))->isChecked());
    else
      ADD_FAILURE() << name << " is no known control";
  }
  EXPECT_FALSE(Child<QCheckBox>(sheet.get(), "destroyedGraphicBelow")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(sheet.get(), "tileGraphics")->isChecked());
  // This box is the reverse of its setting: transportsLoadMoving is 1 in the file, so
  // "transportsAtRest" must be clear.
  EXPECT_FALSE(Child<QCheckBox>(sheet.get(), "transportsAtRest")->isChecked());
  for (const char* flag : {"destroyedGraphicBelow", "tileGraphics", "transportsAtRest"})
    EXPECT_TRUE(tabs->widget(1)->isAncestorOf(Child<QCheckBox>(sheet.get(), flag))) << flag;
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i) {
    const std::string name(ov::TextSettingInfos()[i].name);
    QLineEdit* field = Field(sheet.get(), name);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(tabs->widget(2)->isAncestorOf(field)) << name;
    EXPECT_EQ(field->text(), ov::ToQString(TextSetting(file, i))) << name;
  }
  // Windows-1252 shown as the characters it stands for.
  EXPECT_EQ(Field(sheet.get(), "waterText")->text(), Q("Kämpfer 1"));
  // Checks the literal characters, because the loop above decodes its expected text with ToQString
  // and would not notice a mistake in that decoding.
  EXPECT_EQ(Field(sheet.get(), "roundsOfText")->text(), Q("€ 5 “quoted”"));

  // "OK" without changes gives the document back what it held, but for the pick-up
  // cost: the page took it, the store keeps it to 200.
  ASSERT_EQ(file.pickUpObjectCost, 455);
  // Copies just the rules part of the document, taken before the store so that it holds what was
  // loaded.
  RuleSettings expected = *doc_;
  expected.pickUpObjectCost = 200;
  ASSERT_TRUE(PressOk(sheet.get()).isEmpty());
  ASSERT_EQ(sheet->result(), QDialog::Accepted);
  {
    // What the menu command does with the sheet's answer.
    ov::EditCommand command(*doc_, "Modify Rules");
    // Pressing "OK" on this sheet does not itself write to the document; the form is stored here
    // as a separate step.
    ov::StoreRulesForm(sheet->Form(), *doc_);
  }
  ExpectSame(*doc_, expected);
}

// One refused input: `name` becomes the test's name, `field` is the object name of the line edit,
// `page` is the tab it sits on, and `message` must match the box's text exactly.
struct RefusedCase {
  const char* name;
  const char* field;
  const char* text;
  int page;
  const char* message;
};

// RulesSheetTest is a plain fixture, so the parameter comes in through WithParamInterface instead
// of TestWithParam.
class RefusedNumbers : public RulesSheetTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedNumbers, KeepThePageOnTheField) {
  const RefusedCase& c = GetParam();
  auto sheet = Sheet();
  // For page 0 this changes nothing, since the sheet opens there. For the others it leaves page 0,
  // whose untouched values must pass their check.
  ASSERT_TRUE(Turn(sheet.get(), c.page).isEmpty());
  ASSERT_EQ(sheet->Tabs()->currentIndex(), c.page);
  QLineEdit* field = Field(sheet.get(), c.field);
  ASSERT_NE(field, nullptr);
  field->setText(Q(c.text));
  // Any other page will do, since leaving is what starts the check. Page 0 goes to 2, and pages 1
  // and 2 go to 0.
  const int elsewhere = c.page == 0 ? 2 : 0;
  EXPECT_EQ(Turn(sheet.get(), elsewhere), Q(c.message));
  EXPECT_EQ(sheet->Tabs()->currentIndex(), c.page);
  EXPECT_TRUE(field->isVisible());
  // After the message the focus must be back on the refused field, so the user can correct it at
  // once.
  EXPECT_EQ(sheet->focusWidget(), field);
  // "OK" refuses it the same way and the sheet stays open.
  EXPECT_EQ(PressOk(sheet.get()), Q(c.message));
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->Tabs()->currentIndex(), c.page);
  // Put right, the page can be left.
  field->setText(Q("1"));
  // The text "1" suits every row of the table: it lies inside all the numeric ranges and is short
  // enough for the texts.
  EXPECT_TRUE(Turn(sheet.get(), elsewhere).isEmpty());
  EXPECT_EQ(sheet->Tabs()->currentIndex(), elsewhere);
}

// The out-of-range numbers lie one step past a limit, as 101 does for -100 to 100, and the long
// texts are one character over. The 22 umlauts take 44 bytes in UTF-8, yet the limit is stated in
// characters. The literal before "Fog" is split because F is a hexadecimal digit and would
// otherwise be read as part of the escape \x88.
INSTANTIATE_TEST_SUITE_P(
    RulesSheet, RefusedNumbers,
    testing::Values(RefusedCase{"GasStrength101", "gasStrength", "101", 0,
                                "Please enter an integer between -100 and 100."},
                    RefusedCase{"FreeTurns11", "freeTurns", "11", 0,
                                "Please enter an integer between 0 and 10."},
                    RefusedCase{"PickUp1001", "pickUpObjectCost", "1001", 0,
                                "Please enter an integer between 0 and 1000."},
                    RefusedCase{"FifthSquareNegative", "friendlyFireMiss[4]", "-1", 0,
                                "Please enter an integer between 0 and 100."},
                    RefusedCase{"DropNotANumber", "dropObjectCost", "many", 0,
                                "Please enter an integer."},
                    RefusedCase{"MissByRatio0", "missByRatio", "0", 1,
                                "Please enter an integer between 1 and 100."},
                    RefusedCase{"MoraleMinus11", "moraleModifierA", "-11", 1,
                                "Please enter an integer between -10 and 100."},
                    RefusedCase{"MoraleBeyond100", "moraleModifierB", "101", 1,
                                "Please enter an integer between -10 and 100."},
                    RefusedCase{"FoundOf22Characters", "foundText", "abcdefghijklmnopqrstuv", 2,
                                "Please enter no more than 21 characters."},
                    RefusedCase{"RoundsOfOf22Characters", "roundsOfText", "ääääääääääääääääääääää",
                                2, "Please enter no more than 21 characters."},
                    RefusedCase{"Panicked17", "panickedText", "Panicked and more", 2,
                                "Please enter no more than 16 characters."},
                    RefusedCase{"Stunned17", "stunnedText", "Stunned and more!", 2,
                                "Please enter no more than 16 characters."},
                    RefusedCase{"FoundOutsideTheCodePage", "foundText", "\xE2\x98\x85 found", 2,
                                "These characters cannot be stored in the file: \"\xE2\x98\x85\" "
                                "(U+2605).\nPlease remove them or choose others."},
                    RefusedCase{"UnlimitedTextOutsideTheCodePage", "fogText",
                                "\xE2\x89\x88"
                                "Fog",
                                2,
                                "These characters cannot be stored in the file: \"\xE2\x89\x88\" "
                                "(U+2248).\nPlease remove them or choose others."}),
    ov::test::CaseName());

TEST_F(RulesSheetTest, AcceptsTheEdgesOfEachRange) {
  auto sheet = Sheet();
  Field(sheet.get(), "gasStrength")->setText(Q("-100"));
  Field(sheet.get(), "pickUpObjectCost")->setText(Q("1000"));
  // The lowest 32-bit integer is accepted: the page asks only for an integer here, and the limit
  // at 0 is applied when the form is stored.
  Field(sheet.get(), "dropObjectCost")->setText(Q("-2147483648"));
  ASSERT_TRUE(Turn(sheet.get(), 1).isEmpty());
  Field(sheet.get(), "moraleModifierA")->setText(Q("-10"));
  // Spaces around the number are ignored, so this is read as 100, the upper limit.
  Field(sheet.get(), "moraleModifierB")->setText(Q(" 100 "));
  ASSERT_TRUE(Turn(sheet.get(), 2).isEmpty());
  // Exactly 21 characters, the most this field takes. The size of 21 expected below shows that the
  // form holds one byte for each umlaut, not the two of UTF-8.
  Field(sheet.get(), "foundText")->setText(Q("äöüäöüäöüäöüäöüäöüäöü"));
  Field(sheet.get(), "panickedText")->setText(Q("Panicked and mor"));
  ASSERT_TRUE(PressOk(sheet.get()).isEmpty());
  EXPECT_EQ(sheet->result(), QDialog::Accepted);
  EXPECT_EQ(sheet->Form().values.moraleModifierA, -10);
  EXPECT_EQ(sheet->Form().values.moraleModifierB, 100);
  EXPECT_EQ(sheet->Form().values.foundText.size(), 21u);
}

// Works every page of the sheet the document opened, then presses `button`.
void ChangeAllPages(CRulesSheet* sheet, const char* button) {
  // The page accepts 500, and also -5 for the drop cost below, though the store limits them to 200
  // and 0. The menu test uses these two to see the limits applied.
  Field(sheet, "pickUpObjectCost")->setText(Q("500"));
  Field(sheet, "dropObjectCost")->setText(Q("-5"));
  Field(sheet, "friendlyFireMiss[2]")->setText(Q("12"));
  Child<QCheckBox>(sheet, "useWind")->setChecked(false);
  Child<QComboBox>(sheet, "transportLoadingRatio")->setCurrentIndex(3);
  Child<QRadioButton>(sheet, "ammoLevelB_1")->setChecked(true);
  // Turning the page runs the checks on the one being left, so an empty message shows that its new
  // values were accepted.
  ASSERT_TRUE(MessageFrom([&] { sheet->Tabs()->setCurrentIndex(1); }).isEmpty());
  Field(sheet, "survivalDraw")->setText(Q("33"));
  Field(sheet, "moraleModifierA")->setText(Q("100"));
  // Clearing this box sets transportsLoadMoving to 1. The next two ticks give graphicsOptions 2 +
  // 1 = 3.
  Child<QCheckBox>(sheet, "transportsAtRest")->setChecked(false);
  Child<QCheckBox>(sheet, "tileGraphics")->setChecked(true);
  Child<QCheckBox>(sheet, "destroyedGraphicBelow")->setChecked(true);
  Child<QRadioButton>(sheet, "coverAppliesTo_2")->setChecked(true);
  ASSERT_TRUE(MessageFrom([&] { sheet->Tabs()->setCurrentIndex(2); }).isEmpty());
  Field(sheet, "foundText")->setText(Q("Gefunden"));
  Field(sheet, "mechanicalText")->setText(Q("Maschine €"));
  ASSERT_TRUE(MessageFrom([&] { Child<QPushButton>(sheet, button)->click(); }).isEmpty());
}

TEST_F(RulesSheetTest, OkThroughTheMenuStoresEveryPageWithItsLimits) {
  QTemporaryDir settings;
  CBitmapSets sets;
  CMainFrame frame(*doc_, sets);
  const RuleSettings before = *doc_;
  QAction* modify = frame.Action(CMainFrame::Command::rulesModify);
  EXPECT_EQ(modify->text(), Q("&Modify..."));
  ASSERT_TRUE(modify->isEnabled());
  // trigger() does not return until the modal sheet closes, so the second function works the sheet
  // while the first is still running. The result tells whether a sheet appeared at all; without it
  // the expectations in the handler could be skipped unnoticed.
  bool seen = WithModal<CRulesSheet>([&] { modify->trigger(); },
                                     [&](CRulesSheet* sheet) {
                                       EXPECT_TRUE(sheet->isModal());
                                       EXPECT_EQ(sheet->Tabs()->currentIndex(), 0);
                                       ChangeAllPages(sheet, "ok");
                                     });
  ASSERT_TRUE(seen);
  // Entered as 500, limited to 200 by the store.
  EXPECT_EQ(doc_->pickUpObjectCost, 200);
  EXPECT_EQ(doc_->dropObjectCost, 0);
  EXPECT_EQ(doc_->friendlyFireMiss[2], 12);
  EXPECT_EQ(doc_->useWind, 0);
  EXPECT_EQ(doc_->transportLoadingRatio, 3);
  EXPECT_EQ(doc_->ammoLevelB, 1);
  EXPECT_EQ(doc_->survivalDraw, 33);
  EXPECT_EQ(doc_->moraleModifierA, 100);
  EXPECT_EQ(doc_->transportsLoadMoving, 1);
  EXPECT_EQ(doc_->graphicsOptions, 3);
  EXPECT_EQ(doc_->coverAppliesTo, 2);
  EXPECT_EQ(doc_->foundText, "Gefunden");
  // The euro sign typed into the field is held in the document as the single byte 0x80.
  EXPECT_EQ(doc_->mechanicalText, "Maschine \x80");

  // One dialog session is one step.
  QAction* undo = frame.Action(CMainFrame::Command::undo);
  // The menu text includes the name of the command that "OK" recorded.
  EXPECT_EQ(undo->text(), Q("&Undo Modify Rules"));
  undo->trigger();
  ExpectSame(*doc_, before);
  // A single undo has restored every setting, and one step to redo confirms that all three pages
  // were stored together.
  EXPECT_EQ(doc_->history.RedoCount(), 1u);
}

TEST_F(RulesSheetTest, CancelChangesNothing) {
  // No control shows this value, so a store that ran on "Cancel", or a sheet that reset what it
  // does not show, would be noticed in the comparison. It is set directly, without a command, and
  // the undo history stays empty.
  doc_->hiddenRuleValues[3] = 77;
  const RuleSettings before = *doc_;
  // Starts as true so that the false expected below must come from OpenRulesSheet.
  bool stored = true;
  bool seen = WithModal<CRulesSheet>([&] { stored = ov::OpenRulesSheet(*doc_, nullptr); },
                                     [&](CRulesSheet* sheet) { ChangeAllPages(sheet, "cancel"); });
  ASSERT_TRUE(seen);
  EXPECT_FALSE(stored);
  ExpectSame(*doc_, before);
  EXPECT_EQ(doc_->history.UndoCount(), 0u);
}

TEST_F(RulesSheetTest, OkWithoutChangesKeepsANewDocument) {
  const RuleSettings before = *doc_;
  // Starts as the opposite of the expected answer, so a call that did not finish could not pass.
  bool stored = false;
  bool seen =
      WithModal<CRulesSheet>([&] { stored = ov::OpenRulesSheet(*doc_, nullptr); },
                             [&](CRulesSheet* sheet) { Child<QPushButton>(sheet, "ok")->click(); });
  ASSERT_TRUE(seen);
  EXPECT_TRUE(stored);
  // Checks the reversed box on its way back: 0 is shown as a ticked "transportsAtRest" and must be
  // stored as 0 again.
  EXPECT_EQ(doc_->transportsLoadMoving, 0);
  ExpectSame(*doc_, before);
  EXPECT_EQ(doc_->history.UndoCount(), 0u) << "a session that changed nothing leaves no step";
}

}  // namespace
