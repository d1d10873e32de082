// Specify Ending mode and the story on real widgets: the panel's controls, its commits on
// focus loss and on leaving the mode, marking through the view, the recover-object and
// victory-points dialogs, and the story dialog. ov_screenshots takes their pictures.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "app/QtPlatform.h"
#include "gui/EditorWindowTest.h"
#include "gui/GuiTestSupport.h"
#include "model/COVDoc.h"
#include "model/Zoom.h"
#include "modes/CEndingBar.h"
#include "modes/CRecoverObjectDlg.h"
#include "modes/CStoryDlg.h"
#include "modes/CVictoryPointsDlg.h"
#include "support/StepChecks.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

namespace {

using namespace ov::guitest;
using C = CMainFrame::Command;

// The text of the message box `act` opens, closed with OK; empty when none opened.
QString MessageFrom(const std::function<void()>& act) {
  // Filled in while `act` is blocked by the box. It can also be called from inside another
  // dialog's handler, as the victory-points test does for a message on top of the dialog.
  QString text;
  WithModal<QMessageBox>(act, [&](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), Q("OV"));
    text = box->text();
    box->accept();
  });
  return text;
}

QStringList LabelTexts(QWidget* w) {
  QStringList texts;
  // Searches the children at all depths and keeps repeated texts, which the tests that count a
  // label rely on.
  for (const QLabel* l : w->findChildren<QLabel*>()) texts.append(l->text());
  return texts;
}

QStringList Entries(const QComboBox* list) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries.append(list->itemText(i));
  return entries;
}

class EndingTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // A fixed size, so the squares the tests click exist whatever scenario the fixture starts
    // with.
    doc_->SetFieldSize(40, 40);
    // Leaves the document without a scenario name, the state in which the story test expects its
    // first message.
    doc_->openedScenarioPath.clear();
  }

  CEndingBar* Bar() {
    return qobject_cast<CEndingBar*>(frame_->PanelWidget(CMainFrame::endingPanel));
  }
  QLineEdit* Field(const char* name) { return Child<QLineEdit>(Bar(), name); }
  QComboBox* List(const char* name) { return Child<QComboBox>(Bar(), name); }
  QPushButton* Tool(int tool) {
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid during the call. Tool 3 is looked up as "tool3".
    return Child<QPushButton>(Bar(), QStringLiteral("tool%1").arg(tool).toLatin1().constData());
  }
  void Trigger(C command) { frame_->Action(command)->trigger(); }
  // A user's choice in a list: the entry, then the list's own signal.
  void Choose(QComboBox* list, int entry) {
    list->setCurrentIndex(entry);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted by hand.
    emit list->activated(entry);
  }

  void SendToView(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* target = View()->viewport();
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
};

// ---- The panel ------------------------------------------------------------------------

TEST_F(EndingTest, PanelHasEveryControlAndLabel) {
  // Before the document's values arrive the lists have no selection.
  {
    CEndingBar fresh(*doc_);
    // Qt selects the first entry when an empty list is filled, so -1 on a filled list means the
    // selection was cleared on purpose.
    for (QComboBox* list : fresh.findChildren<QComboBox*>())
      EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
  }
  Trigger(C::mode6);
  ASSERT_TRUE(frame_->PanelVisible(CMainFrame::endingPanel));
  const QStringList labels = LabelTexts(Bar());
  for (const char* text : {"Side A must", "Side B must", "Objective1", "Objective2",
                           "% of the marked area", "Game will end at these casualty levels:",
                           "Side A", "%       Side B", "Side B", "Or On Game Turn"})
    EXPECT_TRUE(labels.contains(Q(text))) << text;
  // Once for each of the two objectives of each of the two sides.
  EXPECT_EQ(labels.count(Q("% of the marked area")), 4);

  const QStringList kinds = {Q("Occupy"), Q("Destroy"), Q("Recover")};
  for (const char* name :
       {"objectiveKindA1", "objectiveKindA2", "objectiveKindB1", "objectiveKindB2"})
    EXPECT_EQ(Entries(List(name)), kinds) << name;
  EXPECT_EQ(Entries(List("objectiveJoinA")), (QStringList{Q("OR"), Q("AND")}));
  // Only side B has the third, empty entry. It is index 2, which the round-trip test below selects
  // and expects back.
  EXPECT_EQ(Entries(List("objectiveJoinB")), (QStringList{Q("OR"), Q("AND"), Q("")}));

  auto* check = Child<QCheckBox>(Bar(), "playForVictoryPoints");
  // A doubled ampersand is drawn as a single one, and text() returns it as written, so both are
  // expected here.
  EXPECT_EQ(check->text(), Q("Play for Victory Points (ignore Objectives 1 && 2)"));
  EXPECT_EQ(Child<QGroupBox>(Bar(), "victoryPointsGroup")->title(), Q("  Victrory Points   "));

  const char* const tools[] = {"Side A Objective1 Area", "Side A Objective2 Area",
                               "Side B Objective1 Area", "Side B Objective2 Area",
                               "Set Recover Objects",    "Set Victory Points"};
  for (int t = 0; t < ov::kEndingToolCount; ++t) {
    EXPECT_EQ(Tool(t)->text(), Q(tools[t]));
    // The tool in use is the one whose button is disabled. That is tool 0 at first, and after the
    // click below it is the recover-object tool, with tool 0 enabled again.
    EXPECT_EQ(Tool(t)->isEnabled(), t != 0) << t;
  }
  Tool(ov::kToolRecoverObjects)->click();
  EXPECT_EQ(doc_->drawLayer, ov::kToolRecoverObjects);
  for (int t = 0; t < ov::kEndingToolCount; ++t)
    EXPECT_EQ(Tool(t)->isEnabled(), t != ov::kToolRecoverObjects) << t;
}

TEST_F(EndingTest, TypedValuesSurviveAModeSwitchRoundTripClamped) {
  // The values go in by position, and the checks below show the order: 11 is objectivePercentA2
  // and 33 is objectivePercentA1, so the second objective's percentage stands before the first's.
  doc_->SetEndingValues({30, 2, 0, 1, 2, 80, 70, 11, 22, 33, 44, 1, 0, 0, 150, 160});
  ov::test::Arranged(*doc_);
  Trigger(C::mode6);
  EXPECT_EQ(Field("endTurn")->text(), Q("30"));
  EXPECT_EQ(Field("objectivePercentA1")->text(), Q("33"));
  EXPECT_EQ(Field("objectivePercentA2")->text(), Q("11"));
  EXPECT_EQ(List("objectiveKindA1")->currentIndex(), 2);
  EXPECT_EQ(List("objectiveJoinA")->currentIndex(), 1);
  EXPECT_EQ(Field("victoryPointsGoalB")->text(), Q("160"));

  // Setting the text stores nothing by itself. All of these changes stay in the controls until the
  // mode switch below commits them together.
  Field("endTurn")->setText(Q("0"));
  Field("casualtyLimitA")->setText(Q("150"));
  Field("victoryPointsGoalA")->setText(Q(" 9000 "));
  Field("objectivePercentB2")->setText(Q("-4"));
  List("objectiveJoinB")->setCurrentIndex(2);
  Child<QCheckBox>(Bar(), "playForVictoryPoints")->setChecked(true);

  // Leaving the mode stores and clamps the values: 0 turns become 1, a casualty level of 150
  // becomes 100, " 9000 " is read without its spaces and cut to 5000, and -4 percent becomes 0.
  Trigger(C::mode1);
  EXPECT_EQ(doc_->endTurn, 1);
  EXPECT_EQ(doc_->casualtyLimitA, 100);
  EXPECT_EQ(doc_->victoryPointsGoalA, 5000);
  EXPECT_EQ(doc_->objectivePercentB2, 0);
  EXPECT_EQ(doc_->objectiveJoinB, 2);
  EXPECT_EQ(doc_->playForVictoryPoints, 1);
  EXPECT_EQ(doc_->objectivePercentA1, 33) << "untouched values stay";

  Trigger(C::mode6);
  // The panel shows the clamped values when the mode is entered again, not the text that was
  // typed.
  EXPECT_EQ(Field("endTurn")->text(), Q("1"));
  EXPECT_EQ(Field("casualtyLimitA")->text(), Q("100"));
  EXPECT_EQ(Field("victoryPointsGoalA")->text(), Q("5000"));
  EXPECT_EQ(List("objectiveJoinB")->currentIndex(), 2);
  EXPECT_TRUE(Child<QCheckBox>(Bar(), "playForVictoryPoints")->isChecked());
}

TEST_F(EndingTest, EachControlCommitsOnItsOwn) {
  Trigger(C::mode6);
  // A number field as it loses the focus: the clamped value comes back at once.
  QLineEdit* turn = Field("endTurn");
  turn->setText(Q("9000"));
  // setText does not emit this signal, so the loss of focus is imitated by sending it directly.
  emit turn->editingFinished();
  EXPECT_EQ(doc_->endTurn, 5000);
  EXPECT_EQ(turn->text(), Q("5000"));

  Choose(List("objectiveKindB2"), 2);
  EXPECT_EQ(doc_->objectiveKindB2, 2);
  // click() acts like the user and emits clicked, which setChecked would not do.
  Child<QCheckBox>(Bar(), "playForVictoryPoints")->click();
  EXPECT_EQ(doc_->playForVictoryPoints, 1);

  // A value still being typed is stored before a menu command runs. The save asks for
  // both armies picked and placed.
  for (ov::ArmySlots* side : {&doc_->armyUnitsA, &doc_->armyUnitsB}) {
    (*side)[0] = std::make_shared<CArmy>(doc_->unitTemplates[0], 0);
    (*side)[0]->fieldX = (*side)[0]->fieldY = 0;
  }
  // Puts side A's new unit into the roster being edited as well, so the two agree when the save
  // checks run.
  doc_->armyUnits = doc_->armyUnitsA;
  ov::test::Arranged(*doc_);
  // No editingFinished is sent for this one, so the 42 reaches the document only if the menu
  // command commits the panel first.
  Field("casualtyLimitB")->setText(Q("42"));
  const QString path = settingsDir_->filePath(Q("typed.zqm"));
  doc_->scenarioFileName = path.toStdString();
  Trigger(C::saveScenario);
  EXPECT_EQ(doc_->casualtyLimitB, 42);
  // A second document reads the file back, which shows that the values were written and not just
  // held in memory. The 5000 is the clamped turn limit from the start of the test.
  COVDoc back(platform_, BuiltGameFolder());
  ASSERT_TRUE(back.ReadScenario(path.toStdString()));
  EXPECT_EQ(back.casualtyLimitB, 42);
  EXPECT_EQ(back.endTurn, 5000);
}

TEST_F(EndingTest, AFieldWithoutAnIntegerGetsTheMessageAndKeepsTheTypedText) {
  Trigger(C::mode6);
  QLineEdit* field = Field("casualtyLimitB");
  field->setText(Q("abc"));
  // A second pending value. Committing one field stores the others too, so this 12 has to arrive
  // although the field that triggered the commit is refused.
  Field("endTurn")->setText(Q("12"));
  EXPECT_EQ(MessageFrom([&] { emit field->editingFinished(); }), Q("Please enter an integer."));
  // The 90 is the value from before: a text that is no integer leaves the stored level alone.
  EXPECT_EQ(doc_->casualtyLimitB, 90);
  EXPECT_EQ(field->text(), Q("abc"));
  // The whole text is selected and the field has the focus, so the next key typed replaces the
  // wrong entry.
  EXPECT_EQ(field->selectedText(), Q("abc"));
  // The window's own focus widget is asked, which does not depend on the window being the active
  // one.
  EXPECT_EQ(frame_->focusWidget(), field);
  EXPECT_EQ(doc_->endTurn, 12) << "the other fields are stored";
  // The step takes its name from the field that really changed, not from the one that lost the
  // focus.
  EXPECT_EQ(frame_->Action(C::undo)->text(), Q("&Undo Turn Limit"));

  field->setText(Q("42"));
  emit field->editingFinished();
  EXPECT_EQ(doc_->casualtyLimitB, 42);
  EXPECT_EQ(frame_->Action(C::undo)->text(), Q("&Undo Side B Casualty Level"));
}

// ---- Marking through the view ----------------------------------------------------------

TEST_F(EndingTest, ClicksAndStrokesOnTheViewMarkTheBattlefield) {
  Trigger(C::mode6);
  Tool(ov::kToolObjectiveB1)->click();
  // One fast stroke: press, a single far move, release.
  SendToView(QEvent::MouseButtonPress, SquareOnScreen(2, 2), Qt::LeftButton, Qt::LeftButton);
  // The squares between are never visited by an event, so the view has to fill the gap. Rows 2 to
  // 9 must be marked, and the loop also checks that 0, 1, 10 and 11 are not.
  SendToView(QEvent::MouseMove, SquareOnScreen(2, 9), Qt::NoButton, Qt::LeftButton);
  SendToView(QEvent::MouseButtonRelease, SquareOnScreen(2, 9), Qt::LeftButton, Qt::NoButton);
  for (int y = 0; y < 12; ++y)
    EXPECT_EQ(doc_->battlefield.HasArea(2, y, CField::kObjectiveB1), y >= 2 && y <= 9) << y;
  ClickSquare(2, 5, Qt::RightButton);
  EXPECT_FALSE(doc_->battlefield.HasArea(2, 5, CField::kObjectiveB1));
}

TEST_F(EndingTest, RecoverObjectDialog) {
  Trigger(C::mode6);
  Tool(ov::kToolRecoverObjects)->click();
  // The sides are bits: 1 is side A, 2 is side B, 3 is both, and 0 means no object. The dialog
  // therefore opens with only side B checked, and checking side A turns 2 into 3.
  doc_->battlefield.SetRecoverSides(4, 4, 2);
  ov::test::Arranged(*doc_);
  bool seen = WithModal<CRecoverObjectDlg>(
      [&] { ClickSquare(4, 4); },
      [&](CRecoverObjectDlg* d) {
        EXPECT_EQ(d->windowTitle(), Q("Recover Object"));
        EXPECT_TRUE(LabelTexts(d).contains(Q("Which side can  pick up this Recover Object?")));
        auto* a = Child<QCheckBox>(d, "sideA");
        auto* b = Child<QCheckBox>(d, "sideB");
        EXPECT_EQ(a->text(), Q("Side A"));
        EXPECT_FALSE(a->isChecked());
        EXPECT_TRUE(b->isChecked());
        a->setChecked(true);
        Child<QPushButton>(d, "ok")->click();
      });
  ASSERT_TRUE(seen);
  EXPECT_EQ(doc_->battlefield.RecoverSides(4, 4), 3);

  // Both boxes unchecked: the object goes.
  WithModal<CRecoverObjectDlg>([&] { ClickSquare(4, 4); },
                               [&](CRecoverObjectDlg* d) {
                                 Child<QCheckBox>(d, "sideA")->setChecked(false);
                                 Child<QCheckBox>(d, "sideB")->setChecked(false);
                                 Child<QPushButton>(d, "ok")->click();
                               });
  EXPECT_EQ(doc_->battlefield.RecoverSides(4, 4), 0);
  // "Cancel" changes nothing.
  doc_->battlefield.SetRecoverSides(4, 4, 1);
  ov::test::Arranged(*doc_);
  WithModal<CRecoverObjectDlg>([&] { ClickSquare(4, 4); },
                               [&](CRecoverObjectDlg* d) {
                                 // Would make the value 3 if it were stored. Cancel has to leave
                                 // the 1.
                                 Child<QCheckBox>(d, "sideB")->setChecked(true);
                                 Child<QPushButton>(d, "cancel")->click();
                               });
  EXPECT_EQ(doc_->battlefield.RecoverSides(4, 4), 1);
}

TEST_F(EndingTest, VictoryPointsDialogAcceptsZeroTo250) {
  Trigger(C::mode6);
  Tool(ov::kToolVictoryPoints)->click();
  // Side A starts at 15, so the 0 entered later is a real change and not just the default value.
  doc_->battlefield.SetVictoryPointsA(6, 1, 15);
  ov::test::Arranged(*doc_);
  QString rangeMessage;
  bool seen = WithModal<CVictoryPointsDlg>(
      [&] { ClickSquare(6, 1); },
      [&](CVictoryPointsDlg* d) {
        EXPECT_EQ(d->windowTitle(), Q("Victory Points"));
        const QStringList labels = LabelTexts(d);
        EXPECT_TRUE(labels.contains(Q("Victory Points for")));
        EXPECT_EQ(labels.count(Q("(0-250)")), 2);
        auto* a = Child<QLineEdit>(d, "sideA");
        auto* b = Child<QLineEdit>(d, "sideB");
        EXPECT_EQ(a->text(), Q("15"));
        EXPECT_EQ(b->text(), Q("0"));
        b->setText(Q("251"));
        // A message box on top of the open dialog: this click returns only when the box has been
        // closed, so the text is known on the next line.
        rangeMessage = MessageFrom([&] { Child<QPushButton>(d, "ok")->click(); });
        EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
        // Both ends of the range in one go: 250 for side B, and 0 for side A.
        b->setText(Q("250"));
        a->setText(Q("0"));
        Child<QPushButton>(d, "ok")->click();
      });
  ASSERT_TRUE(seen);
  EXPECT_EQ(rangeMessage, Q("Please enter an integer between 0 and 250."));
  EXPECT_EQ(doc_->battlefield.VictoryPointsA(6, 1), 0);
  EXPECT_EQ(doc_->battlefield.VictoryPointsB(6, 1), 250);
}

// ---- The story --------------------------------------------------------------------------

TEST_F(EndingTest, ViewStoryShowsTheStoryFileInAFixedFontCutAtTheRight) {
  ASSERT_TRUE(frame_->Action(C::viewStory)->isEnabled());
  // With no scenario name there is no story name to derive from it, so a message comes instead of
  // the dialog.
  EXPECT_TRUE(MessageFrom([&] {
                Trigger(C::viewStory);
              }).startsWith(Q("The Story name is based on the Scenario name")));

  QTemporaryDir dir;
  const QString scenario = dir.filePath(Q("Bridge.zqm"));
  // Writing gives the document its name, from which the story name follows: Bridge.zqm leads to
  // Bridge.txt in the same folder, which does not exist yet.
  ASSERT_TRUE(doc_->WriteScenario(scenario.toStdString()));
  EXPECT_EQ(MessageFrom([&] { Trigger(C::viewStory); }),
            dir.filePath(Q("Bridge.txt")) + Q(" cannot be found."));

  // Windows-1252 text with Windows line ends and one line of 80 characters.
  const QByteArray line80(80, 'x');
  QFile story(dir.filePath(Q("Bridge.txt")));
  // Opened without the Text flag, so the "\r\n" below reaches the file unchanged on every
  // platform.
  ASSERT_TRUE(story.open(QIODevice::WriteOnly));
  // The literal is split after \x93 because the B of Bridge is a hex digit and would be read as
  // part of the escape.
  story.write(
      "Caf\xe9 \x93"
      "Bridge\x94\r\n" +
      line80 + "\r\nEnd");
  // Closing flushes the buffered text, which must be in the file before the dialog reads it.
  story.close();

  bool seen = WithModal<CStoryDlg>(
      [&] { Trigger(C::viewStory); },
      [&](CStoryDlg* d) {
        // The three bytes above 0x7f become U+00E9, U+201C and U+201D, and each "\r\n" becomes
        // "\n". The last line has no line end and gets none.
        EXPECT_EQ(d->StoryText(),
                  Q("Caf\u00e9 \u201cBridge\u201d\n") + QString(80, QLatin1Char('x')) + Q("\nEnd"));
        EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
        // QFontInfo describes the font really in use, while QFont would only repeat what was asked
        // for.
        EXPECT_TRUE(QFontInfo(d->font()).fixedPitch());
        QLabel* text = d->TextControl();
        EXPECT_FALSE(text->wordWrap());
        // About 55 characters of the font fit; the 80-character line is cut off.
        const int charWidth = QFontMetrics(d->font()).horizontalAdvance(QLatin1Char('x'));
        // A range rather than an exact width, since the font and its rounding differ between
        // machines.
        EXPECT_GE(text->width(), 54 * charWidth);
        EXPECT_LE(text->width(), 57 * charWidth);
        // The label would need more room than it has, and with word wrap off the rest of the long
        // line is not shown.
        EXPECT_GT(text->sizeHint().width(), text->width());
        auto* ok = Child<QPushButton>(d, "ok");
        EXPECT_EQ(ok->text(), Q("OK"));
        ok->click();
      });
  ASSERT_TRUE(seen);
  // Viewing the story also records its path in the document.
  EXPECT_EQ(doc_->storyFileName, (dir.filePath(Q("Bridge.txt"))).toStdString());
}

}  // namespace
