// The Edit menu's Undo and Redo on real widgets, and the question before closing with
// unsaved edits.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CHistoryDock.h"
#include "app/CMainFrame.h"
#include "app/QtPlatform.h"
#include "gui/EditorWindowTest.h"
#include "gui/GuiTestSupport.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "model/Zoom.h"
#include "modes/CDrawBar.h"
#include "modes/CVictoryPointsDlg.h"
#include "modes/EndingMode.h"
#include "support/StepChecks.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

namespace {

using namespace ov::guitest;

// Runs `act` and hands every modal window that comes up meanwhile to `handle`, which must
// close it. The texts of the modal windows, in order.
std::vector<QString> WithModals(const std::function<void()>& act,
                                const std::function<void(QWidget*)>& handle) {
  // The handler runs from a timer because `act` blocks inside the modal window's own event loop
  // until that window closes. If `act` returns without running an event loop, no tick arrives and
  // the result stays empty.
  std::vector<QString> seen;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // One box after another may sit at the same address, so each is marked once handled.
    // A window still up a second after its answer (a file dialog that had not taken the
    // chosen file yet on a loaded machine) is answered again rather than left to hang.
    QWidget* w = QApplication::activeModalWidget();
    // Ticks also arrive when no modal window is up, for instance between two boxes.
    if (!w) return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QVariant handledAt = w->property("handledAt");
    // With a mark of 10000 ms, the ticks at 10005 and 10995 are skipped, and the one at 11000
    // hands the window to `handle` again.
    if (handledAt.isValid() && now - handledAt.toLongLong() < 1000) return;
    // Marked before `handle` runs, since most answers are only queued there and the window is
    // still up when the next tick comes.
    w->setProperty("handledAt", now);
    // Only the first answer records the text. A window answered twice still counts once, so the
    // tests can compare the number of boxes.
    if (!handledAt.isValid()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      // A window that is not a message box, such as a file dialog, is recorded by its title, so it
      // takes a place in the list too.
      seen.push_back(box ? box->text() : w->windowTitle());
    }
    handle(w);
  });
  poll.start();
  act();
  poll.stop();
  return seen;
}

// Answers the save question with the button named `answer` and every other message box
// with OK.
std::function<void(QWidget*)> Answer(const char* answer) {
  // The returned function keeps the pointer, not a copy of the text, so `answer` must outlive it.
  // The string literals the tests pass do.
  return [answer](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    // A failed ASSERT leaves only this function, not the test. The window then stays up and is
    // handed in again after a second.
    ASSERT_NE(box, nullptr);
    if (box->objectName() == Q("saveChangesBox")) {
      EXPECT_EQ(box->windowTitle(), Q("OV"));
      std::vector<QString> labels;
      for (QAbstractButton* b : box->buttons()) labels.push_back(b->text());
      // The order of the buttons depends on the platform's style, so the labels are sorted before
      // they are compared.
      std::sort(labels.begin(), labels.end());
      EXPECT_EQ(labels, (std::vector<QString>{Q("Cancel"), Q("Discard"), Q("Save")}));
      // `answer` is the button's object name in lower case ("save"), not its label ("Save"). The
      // click is queued, so the box closes from its own event loop after this handler has
      // returned.
      QTimer::singleShot(0, box->findChild<QPushButton*>(Q(answer)), &QPushButton::click);
    } else {
      QTimer::singleShot(0, box->button(QMessageBox::Ok), &QPushButton::click);
    }
  };
}

class EditMenuTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // next line would go on with a fixture that is not set up.
    if (HasFatalFailure()) return;
    ASSERT_FALSE(doc_->history.HasUnsavedChanges()) << "the template scenario is as read";
  }

  QAction* Act(CMainFrame::Command c) { return frame_->Action(c); }
  QAction* Undo() { return Act(CMainFrame::Command::undo); }
  QAction* Redo() { return Act(CMainFrame::Command::redo); }
  QWidget* Viewport() { return frame_->View()->viewport(); }

  // `button` is the button whose state changes, and `held` is what is down after the event. A move
  // therefore passes NoButton with the left button held, and a release passes the left button with
  // none held.
  void Send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(pos), Viewport()->mapToGlobal(QPointF(pos)), button, held,
                      Qt::NoModifier);
    // sendEvent returns only after the view has handled the event, so a test can check the
    // document on its next line. If the event opens a dialog, the call lasts until that dialog
    // closes.
    QApplication::sendEvent(Viewport(), &event);
  }
  // A left press on square (x0, y), a drag along the row to x1, and the release.
  void DragAlongRow(int x0, int x1, int y) {
    Send(QEvent::MouseButtonPress, SquareOnScreen(x0, y), Qt::LeftButton, Qt::LeftButton);
    // The press already covers x0, so the moves start one square further on. A drag from 2 to 12
    // sends ten moves, to squares 3 through 12, and with x1 equal to x0 there is a press and a
    // release only.
    for (int x = x0 + 1; x <= x1; ++x)
      Send(QEvent::MouseMove, SquareOnScreen(x, y), Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, SquareOnScreen(x1, y), Qt::LeftButton, Qt::NoButton);
  }

  // Both armies picked and placed, so the scenario save checks pass.
  void PickAndPlaceBothArmies() {
    // Lives to the end of the function, so all the changes below fall within this one command.
    ov::EditCommand arrange(*doc_, "Arrange");
    for (ov::ArmySlots* side : {&doc_->armyUnitsA, &doc_->armyUnitsB}) {
      auto unit = std::make_shared<CArmy>();
      // Side A stands on (1, 1) and side B on (2, 1), so the two units do not share a square.
      unit->fieldX = side == &doc_->armyUnitsA ? 1 : 2;
      unit->fieldY = 1;
      (*side)[0] = unit;
    }
    // `armyUnits` is the roster of the side being edited: B's when currentArmySide is nonzero,
    // otherwise A's. It has to follow the change above, or it would differ from that side's own
    // list.
    doc_->armyUnits = doc_->currentArmySide ? doc_->armyUnitsB : doc_->armyUnitsA;
  }

  // Each test gets a fixture of its own and so a fresh folder, which is deleted with its files
  // when the fixture goes.
  QTemporaryDir dir_;
};

// ---- Undo and Redo ------------------------------------------------------------------------

TEST_F(EditMenuTest, UndoAndRedoNameTheCommandAndAreEnabledWhenThereIsOne) {
  EXPECT_EQ(Undo()->text(), Q("&Undo"));
  EXPECT_FALSE(Undo()->isEnabled());
  EXPECT_EQ(Redo()->text(), Q("&Redo"));
  EXPECT_FALSE(Redo()->isEnabled());

  doc_->SelectBrushTile(5);
  // A copy of the whole field, so the comparison after Undo also catches squares outside the
  // stroke.
  const CField before = doc_->battlefield;
  DragAlongRow(2, 12, 2);
  EXPECT_EQ(doc_->battlefield.Terrain(12, 2), 5);
  EXPECT_EQ(Undo()->text(), Q("&Undo Paint"));
  EXPECT_TRUE(Undo()->isEnabled());
  EXPECT_FALSE(Redo()->isEnabled());

  // The whole stroke goes at once.
  Undo()->trigger();
  EXPECT_TRUE(doc_->battlefield == before);
  EXPECT_EQ(Undo()->text(), Q("&Undo"));
  EXPECT_FALSE(Undo()->isEnabled());
  EXPECT_EQ(Redo()->text(), Q("&Redo Paint"));
  EXPECT_TRUE(Redo()->isEnabled());

  Redo()->trigger();
  EXPECT_EQ(doc_->battlefield.Terrain(12, 2), 5);

  // Panel buttons and menu commands name their own steps.
  auto* bar = qobject_cast<CDrawBar*>(frame_->PanelWidget(CMainFrame::drawPanel));
  bar->findChild<QPushButton*>(Q("moreLayers"))->click();
  bar->findChild<QPushButton*>(Q("tool2"))->click();  // "Fill All"
  EXPECT_EQ(Undo()->text(), Q("&Undo Fill All"));
  Act(CMainFrame::Command::clearMode)->trigger();
  EXPECT_EQ(Undo()->text(), Q("&Undo Clear Mode"));
  // Undoing moves a single step across: Clear Mode becomes the next Redo, and Fill All below it
  // becomes the next Undo.
  Undo()->trigger();
  EXPECT_EQ(Undo()->text(), Q("&Undo Fill All"));
  EXPECT_EQ(Redo()->text(), Q("&Redo Clear Mode"));
}

TEST_F(EditMenuTest, ShortcutsUndoAndRedo) {
  QApplication::setActiveWindow(frame_.get());
  // Shortcuts are only matched in the active window, so the key presses below would do nothing
  // before it is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
  doc_->SelectBrushTile(6);
  const int before = doc_->battlefield.Terrain(4, 4);
  DragAlongRow(4, 6, 4);
  QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(doc_->battlefield.Terrain(4, 4), before);
  QTest::keyClick(frame_.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(doc_->battlefield.Terrain(4, 4), 6);
  QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier);
  // Ctrl+Shift+Z is a second shortcut for Redo. The Ctrl+Z before it takes the paint away again,
  // so the 6 checked next can only come from this key press.
  QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(doc_->battlefield.Terrain(4, 4), 6);
}

TEST_F(EditMenuTest, UndoDuringAPressEndsThePressAndUndoesIt) {
  doc_->SelectBrushTile(5);
  const CField before = doc_->battlefield;
  Send(QEvent::MouseButtonPress, SquareOnScreen(2, 2), Qt::LeftButton, Qt::LeftButton);
  Send(QEvent::MouseMove, SquareOnScreen(3, 2), Qt::NoButton, Qt::LeftButton);
  // The step can be undone while the button is still down, before any release has ended the
  // stroke.
  ASSERT_TRUE(Undo()->isEnabled());
  Undo()->trigger();
  EXPECT_TRUE(doc_->battlefield == before);
  // The rest of that drag paints nothing.
  Send(QEvent::MouseMove, SquareOnScreen(4, 2), Qt::NoButton, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, SquareOnScreen(4, 2), Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(doc_->battlefield == before);
  // A new command would have dropped the redo step, so this also shows that the late move and
  // release recorded nothing.
  EXPECT_EQ(Redo()->text(), Q("&Redo Paint"));
}

TEST_F(EditMenuTest, APressWhoseDialogTookTheReleaseEndsWithTheDialog) {
  Act(CMainFrame::Command::mode6)->trigger();  // Specify Ending
  doc_->SetEndingTool(ov::kToolObjectiveA1);
  // A complete press and release comes first, so square (2, 2) has an area that Clear Mode removes
  // and Undo must bring back.
  Send(QEvent::MouseButtonPress, SquareOnScreen(2, 2), Qt::LeftButton, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, SquareOnScreen(2, 2), Qt::LeftButton, Qt::NoButton);
  doc_->SetEndingTool(ov::kToolVictoryPoints);
  // The release goes to the dialog, and the pointer leaves the view without moving over it.
  const bool seen = WithModal<CVictoryPointsDlg>(
      [&] { Send(QEvent::MouseButtonPress, SquareOnScreen(3, 3), Qt::LeftButton, Qt::LeftButton); },
      [&](CVictoryPointsDlg* d) {
        // This runs while the press is still being sent: that Send returns only once OK has closed
        // the dialog. No release is sent to the view afterwards.
        d->findChild<QLineEdit*>(Q("sideA"))->setText(Q("7"));
        Click(d, "ok");
      });
  ASSERT_TRUE(seen);
  ASSERT_EQ(doc_->battlefield.VictoryPointsA(3, 3), 7);
  // If the press were still open here, Clear Mode could end up in the same step as the victory
  // points. The two Undos below tell them apart: the first brings back the area and leaves the 7,
  // the second takes the 7 back to 0.
  Act(CMainFrame::Command::clearMode)->trigger();
  EXPECT_EQ(Undo()->text(), Q("&Undo Clear Mode"));
  Undo()->trigger();
  EXPECT_EQ(doc_->battlefield.VictoryPointsA(3, 3), 7) << "the dialog's step stays";
  EXPECT_TRUE(doc_->battlefield.HasArea(2, 2, CField::kObjectiveA1));
  Undo()->trigger();
  EXPECT_EQ(doc_->battlefield.VictoryPointsA(3, 3), 0);
}

TEST_F(EditMenuTest, AUnitPickedAndRemovedOnTheRosterIsUndoneStepByStep) {
  Act(CMainFrame::Command::mode2)->trigger();  // Pick Army A
  // The two calls together make one Add Unit step: once the removal is undone, a single further
  // Undo empties slot 0.
  doc_->PickTemplate(2);
  doc_->PickTemplate(2);
  ASSERT_NE(doc_->armyUnits[0], nullptr);
  EXPECT_EQ(Undo()->text(), Q("&Undo Add Unit"));

  // A left click on the unit's roster cell removes it (zoom 2 shows field pixels 1:1).
  const QPoint cell(ov::ToScreen(doc_->zoom, 37), ov::ToScreen(doc_->zoom, 40));
  // The cell is given in field pixels, (37, 40), and converted with the document's zoom, so the
  // click still meets it if the starting zoom changes.
  Send(QEvent::MouseButtonPress, cell, Qt::LeftButton, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, cell, Qt::LeftButton, Qt::NoButton);
  ASSERT_EQ(doc_->armyUnits[0], nullptr);
  EXPECT_EQ(Undo()->text(), Q("&Undo Remove Unit"));

  Undo()->trigger();
  ASSERT_NE(doc_->armyUnits[0], nullptr);
  // The unit has to come back with its template, not just as some unit in the slot.
  EXPECT_EQ(doc_->armyUnits[0]->templateSlot, 2);
  Undo()->trigger();
  EXPECT_EQ(doc_->armyUnits[0], nullptr);
  EXPECT_EQ(Redo()->text(), Q("&Redo Add Unit"));
}

// ---- The History panel -----------------------------------------------------------------

TEST_F(EditMenuTest, TheHistoryPanelIsOffAtFirstAndRemembered) {
  QAction* show = Act(CMainFrame::Command::showHistory);
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->text(), Q("Show &History"));
  EXPECT_TRUE(show->isCheckable());
  EXPECT_FALSE(show->isChecked());
  EXPECT_FALSE(frame_->HistoryDock()->isVisible());

  show->trigger();
  EXPECT_TRUE(frame_->HistoryDock()->isVisible());
  // The choice is stored as soon as the panel is switched, not when the window closes.
  EXPECT_TRUE(QSettings().value(Q("History/Shown")).toBool());
  {
    CMainFrame another(*doc_, sets_);
    EXPECT_TRUE(another.Action(CMainFrame::Command::showHistory)->isChecked());
    // `another` works on the same document, so the listener is pointed back at this window's dock
    // before `another` is destroyed at the end of the block. Later steps must not reach a dock
    // that is gone.
    doc_->history.SetListener([this] { frame_->HistoryDock()->Refresh(); });
  }
  show->trigger();
  EXPECT_FALSE(frame_->HistoryDock()->isVisible());
  EXPECT_FALSE(QSettings().value(Q("History/Shown")).toBool());
}

TEST_F(EditMenuTest, TheHistoryPanelListsTheStepsAndJumpsToTheOneClicked) {
  Act(CMainFrame::Command::showHistory)->trigger();
  QListView* list = frame_->HistoryDock()->List();
  // Reads the model anew on each call, so one helper serves before and after the list changes.
  auto rows = [list] {
    std::vector<QString> names;
    for (int r = 0; r < list->model()->rowCount(); ++r)
      names.push_back(list->model()->index(r, 0).data().toString());
    return names;
  };
  doc_->SelectBrushTile(5);
  DragAlongRow(2, 6, 2);
  // The fill uses 9 and the stroke 5, so the terrain of a square tells which of the two steps are
  // in effect.
  doc_->brushTile = 9;
  doc_->FillAll();
  Act(CMainFrame::Command::clearMode)->trigger();
  // Row 0 stands for the state before any command, so three commands give four rows, and the
  // current row number equals the number of steps that can be undone.
  EXPECT_EQ(rows(), (std::vector<QString>{Q("Start"), Q("Paint"), Q("Fill All"), Q("Clear Mode")}));
  EXPECT_EQ(list->currentIndex().row(), 3);

  // A click on a row goes there, undoing or redoing as many steps as it takes.
  auto clickRow = [&](int row) {
    // visualRect answers in viewport coordinates, so the click has to go to the viewport and not
    // to the list itself.
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  };
  // From row 3 to row 1 undoes Clear Mode and Fill All. Square (4, 2) lies in the stroke and keeps
  // its 5, while (0, 0) lies outside it and loses the 9.
  clickRow(1);
  EXPECT_EQ(doc_->history.UndoCount(), 1u);
  EXPECT_EQ(doc_->battlefield.Terrain(4, 2), 5);
  EXPECT_NE(doc_->battlefield.Terrain(0, 0), 9);
  EXPECT_EQ(Redo()->text(), Q("&Redo Fill All"));
  clickRow(0);
  EXPECT_EQ(doc_->history.UndoCount(), 0u);
  EXPECT_FALSE(doc_->history.HasUnsavedChanges());
  // The other direction: three steps are redone with one click.
  clickRow(3);
  EXPECT_EQ(doc_->history.UndoCount(), 3u);
  EXPECT_EQ(Undo()->text(), Q("&Undo Clear Mode"));

  // It follows Undo too, and a new command drops the rows after the current one.
  Undo()->trigger();
  EXPECT_EQ(list->currentIndex().row(), 2);
  doc_->brushTile = 3;
  doc_->FillAll();
  // The undone Clear Mode is gone and the new fill takes its row, so the list has four rows again,
  // now with Fill All twice.
  EXPECT_EQ(rows(), (std::vector<QString>{Q("Start"), Q("Paint"), Q("Fill All"), Q("Fill All")}));
  EXPECT_EQ(list->currentIndex().row(), 3);
}

// ---- Closing with unsaved edits -----------------------------------------------------------

TEST_F(EditMenuTest, ClosingWithoutEditsAsksNothing) {
  // The handler should not be called. If a box did come up, "cancel" would make close() return
  // false, and the test would fail instead of hanging.
  const auto boxes = WithModals([&] { EXPECT_TRUE(frame_->close()); }, Answer("cancel"));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(EditMenuTest, CancelKeepsTheWindowOpenAndDiscardClosesIt) {
  doc_->FillAll();
  auto boxes = WithModals([&] { EXPECT_FALSE(frame_->close()); }, Answer("cancel"));
  EXPECT_EQ(boxes, std::vector<QString>{Q("Save the changes to Untitled before closing?")});
  EXPECT_TRUE(frame_->isVisible());

  // The exit command has to ask as well. Triggering it returns no result, so the window's
  // visibility shows whether it closed.
  boxes = WithModals([&] { Act(CMainFrame::Command::exit)->trigger(); }, Answer("discard"));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(frame_->isVisible());
}

TEST_F(EditMenuTest, AValueStillBeingTypedIntoTheEndingPanelCountsWhenTheWindowCloses) {
  Act(CMainFrame::Command::mode6)->trigger();  // Specify Ending
  ov::test::Arranged(*doc_);
  auto* bar = frame_->PanelWidget(CMainFrame::endingPanel);
  auto* endTurn = bar->findChild<QLineEdit*>(Q("endTurn"));
  ASSERT_NE(endTurn, nullptr);
  // setText does not emit editingFinished, so the document has not received the 77 yet. Closing
  // must store the field before it decides whether there is anything to ask about.
  endTurn->setText(Q("77"));  // typed, the field still has the focus
  // The window's close button, not the menu.
  const auto boxes = WithModals([&] { EXPECT_FALSE(frame_->close()); }, Answer("cancel"));
  EXPECT_EQ(boxes, std::vector<QString>{Q("Save the changes to Untitled before closing?")});
  // The value stays stored although the closing itself was cancelled.
  EXPECT_EQ(doc_->endTurn, 77);
  EXPECT_TRUE(frame_->isVisible());
}

TEST_F(EditMenuTest, SaveWritesTheScenarioAndCloses) {
  // Comes before the save because the save checks stop on an army that is not picked or placed,
  // and the window would then stay open.
  PickAndPlaceBothArmies();
  const std::string path = (dir_.path() + Q("/battle.zqm")).toStdString();
  doc_->scenarioFileName = path;
  doc_->SetDocumentPath(path);
  doc_->FillAll();
  const auto boxes = WithModals([&] { EXPECT_TRUE(frame_->close()); }, Answer("save"));
  EXPECT_EQ(boxes, std::vector<QString>{Q("Save the changes to battle.zqm before closing?")});
  EXPECT_TRUE(QFileInfo::exists(dir_.path() + Q("/battle.zqm")));
  EXPECT_FALSE(doc_->history.HasUnsavedChanges());
}

TEST_F(EditMenuTest, OpeningAScenarioOverUnsavedEditsAsksAndCancelKeepsThem) {
  const std::string other = (dir_.path() + Q("/other.zqm")).toStdString();
  // Written from the present document only to have a file to open. OnNewDocument then starts over,
  // so the question speaks of Untitled.
  ASSERT_TRUE(doc_->WriteScenario(other));
  doc_->OnNewDocument();
  ov::test::Arranged(*doc_);
  doc_->FillAll();
  const QString caption = frame_->windowTitle();
  const auto boxes = WithModals(
      [&] { Act(CMainFrame::Command::openScenario)->trigger(); },
      [&](QWidget* w) {
        if (auto* files = qobject_cast<QFileDialog*>(w)) {
          files->selectFile(QString::fromStdString(other));
          // accept is protected in QFileDialog, so it is invoked by name. It is queued with the
          // dialog as its context, so the call is dropped if the dialog is gone by then.
          QTimer::singleShot(0, files, [files] { QMetaObject::invokeMethod(files, "accept"); });
        } else {
          Answer("cancel")(w);
        }
      });
  // The file dialog comes first and the question second, because the question names the chosen
  // file.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], Q("Save the changes to Untitled before opening other.zqm?"));
  EXPECT_EQ(frame_->windowTitle(), caption);
  EXPECT_EQ(Undo()->text(), Q("&Undo Fill All"));
  EXPECT_TRUE(doc_->history.HasUnsavedChanges());

  // Discard opens it.
  WithModals([&] { Act(CMainFrame::Command::openScenario)->trigger(); },
             [&](QWidget* w) {
               if (auto* files = qobject_cast<QFileDialog*>(w)) {
                 files->selectFile(QString::fromStdString(other));
                 QTimer::singleShot(0, files,
                                    [files] { QMetaObject::invokeMethod(files, "accept"); });
               } else {
                 Answer("discard")(w);
               }
             });
  EXPECT_EQ(frame_->windowTitle(), Q("other.zqm - OV"));
  EXPECT_FALSE(doc_->history.HasUnsavedChanges());
}

TEST_F(EditMenuTest, ASaveThatFailsKeepsTheWindowOpen) {
  doc_->scenarioFileName = (dir_.path() + Q("/no such folder/battle.zqm")).toStdString();
  doc_->FillAll();
  // The armies are not picked: the save checks stop the save.
  auto boxes = WithModals([&] { EXPECT_FALSE(frame_->close()); }, Answer("save"));
  // More check messages may follow the first one, so only a lower bound is tested here. Answer
  // closes each of them with OK.
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], Q("Army A has not been picked."));
  EXPECT_TRUE(frame_->isVisible());

  // The checks pass, the file cannot be written.
  PickAndPlaceBothArmies();
  boxes = WithModals([&] { EXPECT_FALSE(frame_->close()); }, Answer("save"));
  // Exactly the question and the failure message: with both armies in place, no check message
  // comes between them.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[1].startsWith(Q("Could not create a file"))) << boxes[1].toStdString();
  EXPECT_TRUE(frame_->isVisible());
  // A failed write must not mark the document as saved, or the next close would drop the edits
  // without asking.
  EXPECT_TRUE(doc_->history.HasUnsavedChanges());
}

}  // namespace
