// The Problems panel on the whole main window: "Check Sce&nario" lists the checks' findings,
// the list follows every command, undo and redo, a double click goes to the problem's square
// or unit, and a save with errors says so in the message pane.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/CMainFrame.h"
#include "app/CProblemsDock.h"
#include "app/SquareMarker.h"
#include "core/CheckScenario.h"
#include "gui/EditorWindowTest.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "modes/CPlaceArmyBar.h"
#include "support/StepChecks.h"

namespace {

using ov::guitest::EditorWindowTest;

// Drives the whole editor window that EditorWindowTest opens, over a scenario planted to give two
// findings: a "placement" error for a unit on a wall and a "tables" warning for a unit in reserve.
// The tests trigger the check command, read the dock's rows through Checks and RowOf, and compare
// the document's mode, selection and square marker after DoubleClickRow. Edits go through a scoped
// EditCommand where undo matters, and the tests let Qt process its events before they read what a
// finished command, undo or redo changed.
class ProblemsTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so without this check
    // the lines below would still run on a window that may not exist.
    if (HasFatalFailure()) return;
    // One command, so that undo in a test goes back to this scenario and no further.
    ov::EditCommand command(*doc_, "Plant");
    ov::test::MakeCleanScenario(*doc_);
    // Planted: a unit on a wall, and a unit still to be placed with an empty weapon.
    doc_->battlefield.SetTerrain(1, 1, ov::test::kWall);
    // The two -1 values leave the unit off the field. Its index 5 in army B is what the reserve
    // test later expects in selectedUnit.
    auto reserve = ov::test::AddCheckUnit(*doc_, doc_->armyUnitsB, 5, -1, -1);
    doc_->weapons[150].name = "EmptyWeaponSlot#150";
    // The unit must carry record 150, renamed just above, for the "tables" check to report it.
    reserve->SetWeapon(0, 1, 150);
    doc_->TakeWorkingArmyFrom(0);
    View()->RefreshView();
  }

  CProblemsDock* Dock() { return frame_->ProblemsDock(); }
  QTreeWidget* List() { return Dock()->List(); }
  // Reads the check ids from column 2 in the order shown, so comparing the result also tests the
  // order of the findings.
  QStringList Checks() {
    QStringList ids;
    for (int i = 0; i < List()->topLevelItemCount(); ++i) ids << List()->topLevelItem(i)->text(2);
    return ids;
  }
  int RowOf(const char* id) {
    for (int i = 0; i < List()->topLevelItemCount(); ++i)
      if (List()->topLevelItem(i)->text(2) == QLatin1String(id)) return i;
    // With no such row, topLevelItem(-1) gives null and the assertion in DoubleClickRow reports
    // it.
    return -1;
  }
  void DoubleClickRow(int row) {
    QTreeWidgetItem* item = List()->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    QApplication::processEvents();
    // The click position must lie inside the viewport, so the row is scrolled into view before its
    // rectangle is taken.
    List()->scrollToItem(item);
    const QRect rect = List()->visualItemRect(item);
    ASSERT_FALSE(rect.isEmpty());
    const QPoint at = rect.center();
    // A user's double click: press, release, the double click, release.
    QWidget* port = List()->viewport();
    // The events go to the viewport, not the tree widget, because visualItemRect measures in
    // viewport coordinates.
    SendMouse(port, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(port, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    SendMouse(port, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    SendMouse(port, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    QApplication::processEvents();
  }
};

TEST_F(ProblemsTest, CheckScenarioListsTheProblemsWithTheirCounts) {
  EXPECT_FALSE(Dock()->isVisible());
  QAction* check = frame_->Action(CMainFrame::Command::checkScenario);
  EXPECT_EQ(check->text(), QStringLiteral("Check Sce&nario"));
  EXPECT_EQ(check->shortcut(), QKeySequence(Qt::Key_F7));
  check->trigger();
  ASSERT_TRUE(Dock()->isVisible());
  // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(Checks(), (QStringList{QStringLiteral("placement"), QStringLiteral("tables")}));
  EXPECT_EQ(Dock()->findChild<QLabel*>(QStringLiteral("problemCounts"))->text(),
            QStringLiteral("1 error, 1 warning, 0 notes"));
  EXPECT_EQ(List()->topLevelItem(0)->text(1), QStringLiteral("A1 at (1, 1)"));
  EXPECT_FALSE(List()->topLevelItem(0)->icon(0).isNull());
}

TEST_F(ProblemsTest, TheListFollowsCommandsUndoAndRedo) {
  frame_->Action(CMainFrame::Command::checkScenario)->trigger();
  ASSERT_EQ(List()->topLevelItemCount(), 2);
  {
    // The block ends the command before the events are processed. Grass under the unit removes the
    // "placement" finding, and "tables" stays.
    ov::EditCommand command(*doc_, "Paint");
    doc_->battlefield.SetTerrain(1, 1, ov::test::kGrass);
  }
  QApplication::processEvents();
  EXPECT_EQ(Checks(), QStringList{QStringLiteral("tables")});
  frame_->Action(CMainFrame::Command::undo)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Checks(), (QStringList{QStringLiteral("placement"), QStringLiteral("tables")}));
  frame_->Action(CMainFrame::Command::redo)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Checks(), QStringList{QStringLiteral("tables")});
}

TEST_F(ProblemsTest, DoubleClickOnAPlacedUnitsProblemMarksItsSquareInPlaceArmyMode) {
  frame_->Action(CMainFrame::Command::checkScenario)->trigger();
  DoubleClickRow(RowOf("placement"));
  EXPECT_EQ(doc_->mode, COVDoc::kModePlaceArmyA);
  EXPECT_TRUE(frame_->PanelVisible(CMainFrame::placeArmyPanel));
  EXPECT_EQ(Dock()->Marker()->Square(), QPoint(1, 1));
  EXPECT_TRUE(Dock()->Marker()->isVisible());
  // A unit on the field is shown, not selected for placing.
  EXPECT_EQ(doc_->selectedUnit, -1);
  // The frame lies around the square as the view shows it now.
  const QRect square(doc_->ToScreen(25) - View()->horizontalScrollBar()->value(),
                     doc_->ToScreen(25) - View()->verticalScrollBar()->value(),
                     doc_->ToScreen(50) - doc_->ToScreen(25),
                     doc_->ToScreen(50) - doc_->ToScreen(25));
  // Square (1, 1) runs from 25 to 50 in unscaled field units. ToScreen scales both edges, and
  // subtracting the scroll positions gives viewport coordinates. The marker may be larger than the
  // square but must enclose it.
  EXPECT_TRUE(Dock()->Marker()->geometry().contains(square)) << Dock()->Marker()->geometry().x();
}

TEST_F(ProblemsTest, DoubleClickOnAReserveUnitsProblemSelectsIt) {
  frame_->Action(CMainFrame::Command::checkScenario)->trigger();
  DoubleClickRow(RowOf("tables"));
  EXPECT_EQ(doc_->mode, COVDoc::kModePlaceArmyB);
  // A unit in reserve has no square to mark, so the double click selects it for placing and the
  // marker stays hidden.
  EXPECT_EQ(doc_->selectedUnit, 5);
  EXPECT_FALSE(Dock()->Marker()->isVisible());
}

TEST_F(ProblemsTest, DoubleClickOnASquaresProblemScrollsItIntoView) {
  doc_->SetFieldSize(80, 80);
  doc_->battlefield.SetPortal(75, 70, 79, 79);
  ov::test::Arranged(*doc_);
  View()->RefreshView();
  frame_->Action(CMainFrame::Command::checkScenario)->trigger();
  DoubleClickRow(RowOf("portal"));
  EXPECT_EQ(doc_->mode, COVDoc::kModeDraw);
  EXPECT_EQ(Dock()->Marker()->Square(), QPoint(75, 70));
  // An overlap is enough here: the marker may be cut off at the viewport's edge.
  EXPECT_TRUE(View()->viewport()->rect().intersects(Dock()->Marker()->geometry()));
}

TEST_F(ProblemsTest, ASaveWithErrorsSaysSoInTheMessagePane) {
  QTemporaryDir dir;
  doc_->scenarioFileName = (dir.path() + QStringLiteral("/planted.zqm")).toStdString();
  frame_->Action(CMainFrame::Command::saveScenario)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Pane(), QStringLiteral("Saved with 1 error: see Problems"));
  {
    ov::EditCommand paint(*doc_, "Paint");
    doc_->battlefield.SetTerrain(1, 1, ov::test::kGrass);
  }
  // Clears the first save's message, so it cannot still be on show when the pane is read again.
  // The "tables" warning remains at the second save, which shows that warnings alone do not bring
  // up the message.
  frame_->SetMessageText(QString());
  frame_->Action(CMainFrame::Command::saveScenario)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Pane(), QStringLiteral("Ready"));
}

}  // namespace
