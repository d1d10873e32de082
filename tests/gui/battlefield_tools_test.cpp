// The battlefield tools in the editor's window: the tool bar only in Draw Battlefield mode,
// a drag that selects with a marching frame and the status text, copy and paste through the
// system clipboard (its JSON text included, damaged text refused), the fills, Escape, the
// paste kinds remembered, and the overview that scrolls the view and follows edits.

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QToolBar>

#include "SquareJson.h"
#include "app/OverviewDock.h"
#include "gui/EditorWindowTest.h"
#include "modes/BattlefieldTools.h"
#include "modes/FieldClipboard.h"
#include "support/StepChecks.h"

namespace {

using namespace ov::guitest;
using C = CMainFrame::Command;

// Drives the battlefield tools through their real menu actions and through mouse events sent
// straight to the view, then reads the result from the document, the status pane, the Undo text or
// painted pixels. Squares become screen points at the current zoom with no scrolling, so a test
// that zooms or scrolls must put the scroll bars back before it clicks. Where a test writes
// squares directly and then checks steps, it calls Arranged between the two. The fixture's
// settings folder lasts for the whole suite, so a remembered choice outlives a test unless that
// test puts it back.
class BattlefieldToolsTest : public EditorWindowTest {
 protected:
  QAction* Act(C c) { return frame_->Action(c); }
  ov::BattlefieldTools& Tools() { return *frame_->FieldTools(); }
  void ChooseTool(ov::FieldTool tool) { Tools().ToolAction(int(tool))->trigger(); }
  void Press(int x, int y) {
    SendMouse(View()->viewport(), QEvent::MouseButtonPress, SquareOnScreen(x, y), Qt::LeftButton);
  }
  // Builds its own event because SendMouse reports no held button on a move, which would make this
  // a hover. Here the button is NoButton, as a move has no changed button, while the held set has
  // the left one.
  void DragTo(int x, int y) {
    const QPoint pos = SquareOnScreen(x, y);
    QMouseEvent event(QEvent::MouseMove, QPointF(pos),
                      View()->viewport()->mapToGlobal(QPointF(pos)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(View()->viewport(), &event);
  }
  void Release(int x, int y) {
    SendMouse(View()->viewport(), QEvent::MouseButtonRelease, SquareOnScreen(x, y), Qt::LeftButton);
  }
  // One move is enough, as the tools take the squares from the press and the last position. Both
  // end squares count, and the end may lie above or left of the start.
  void DragSquares(int x0, int y0, int x1, int y1) {
    Press(x0, y0);
    DragTo(x1, y1);
    Release(x1, y1);
  }
  QImage Shown() { return View()->viewport()->grab().toImage(); }
};

TEST_F(BattlefieldToolsTest, TheToolBarShowsOnlyInDrawBattlefieldMode) {
  QToolBar* bar = Tools().ToolBar();
  EXPECT_TRUE(bar->isVisible());
  // The bar and the view have different parents, so both corners are mapped into the main window
  // before their heights are compared.
  EXPECT_LT(bar->mapTo(frame_.get(), QPoint(0, 0)).y(),
            View()->mapTo(frame_.get(), QPoint(0, 0)).y());
  for (ov::FieldTool t :
       {ov::FieldTool::select, ov::FieldTool::fillArea, ov::FieldTool::fillRectangle}) {
    QAction* a = Tools().ToolAction(int(t));
    EXPECT_FALSE(a->icon().isNull());
    EXPECT_FALSE(a->shortcut().isEmpty());
    EXPECT_TRUE(a->toolTip().contains(a->shortcut().toString())) << a->toolTip().toStdString();
  }
  // A tool and a selection are set up first, so that leaving the mode has something to clear: the
  // selection goes, and Select All and Copy are disabled.
  ChooseTool(ov::FieldTool::select);
  Act(C::selectAll)->trigger();
  Act(C::mode6)->trigger();
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(Act(C::selectAll)->isEnabled());
  EXPECT_FALSE(Act(C::copy)->isEnabled());
  EXPECT_TRUE(doc_->fieldTools.selection.Empty());
  Act(C::mode1)->trigger();
  EXPECT_TRUE(bar->isVisible());
  // Coming back to the mode shows the bar again but does not take up the tool that was chosen
  // before.
  EXPECT_FALSE(Tools().ToolAction(int(ov::FieldTool::select))->isChecked());
}

// The frame is drawn at every zoom level round the selected squares, in black and white.
TEST_F(BattlefieldToolsTest, ADragSelectsWithAMarchingFrameAndTheStatusText) {
  ChooseTool(ov::FieldTool::select);
  DragSquares(2, 3, 7, 5);
  // Both ends are included: columns 2 to 7 make 7 - 2 + 1 = 6, rows 3 to 5 make 3.
  EXPECT_EQ(doc_->fieldTools.selection, (ov::SquareRect{2, 3, 6, 3}));
  EXPECT_EQ(Pane(), Q("2, 3: 6 x 3"));
  EXPECT_TRUE(Act(C::copy)->isEnabled());
  for (int zoom = 0; zoom < 4; ++zoom) {
    View()->SetZoom(zoom);
    // The corner below is worked out for an unscrolled view, and a zoom change may move the scroll
    // bars.
    View()->horizontalScrollBar()->setValue(0);
    View()->verticalScrollBar()->setValue(0);
    const QImage shown = Shown();
    // The selection starts at square (2, 3), which is 2 * 25 = 50 and 3 * 25 = 75 before zooming.
    const QPoint corner(ov::ToScreen(zoom, 50), ov::ToScreen(zoom, 75));
    int framePixels = 0;
    // Sixteen pixels along the top edge, from 4 to 19 right of the corner. Black and white both
    // count, because the dashes move and either may be there when the view is grabbed.
    for (int dx = 4; dx < 20; ++dx) {
      const QRgb p = shown.pixel(corner + QPoint(dx, 0));
      framePixels += p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255);
    }
    EXPECT_EQ(framePixels, 16) << "zoom " << zoom;
  }
  // No battlefield tool: the panel's Normal tool paints again.
  Tools().ToolAction(int(ov::FieldTool::select))->trigger();  // off again
  EXPECT_FALSE(doc_->fieldTools.Active());
  doc_->brushTile = 5;
  ClickSquare(20, 20);
  EXPECT_EQ(doc_->battlefield.Terrain(20, 20), 5);
}

TEST_F(BattlefieldToolsTest, CopyAndPasteGoThroughTheClipboardAsOneStepNamedPaste) {
  // The two squares carry different things, terrain on the left and fog on the right, so the paste
  // shows that each kind arrives and that the order is kept.
  doc_->battlefield.SetTerrain(1, 1, 321);
  doc_->battlefield.SetFog(2, 1, true);
  ov::test::Arranged(*doc_);
  ChooseTool(ov::FieldTool::select);
  DragSquares(1, 1, 2, 1);
  Act(C::copy)->trigger();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(data->hasFormat(ov::kSquaresMimeType));
  std::string error;
  // The plain text is parsed apart from the private format, so both forms on the clipboard are
  // covered.
  const auto fromText = ov::tool::BlockFromText(data->text().toStdString(), error);
  ASSERT_TRUE(fromText) << error;
  EXPECT_EQ(fromText->source, (ov::SquareRect{1, 1, 2, 1}));

  HoverSquare(10, 12);
  Act(C::paste)->trigger();
  ASSERT_TRUE(doc_->fieldTools.floatingPaste);
  // The floating block follows the pointer with its top left square: the pane names 11, 12 and no
  // longer 10, 12.
  HoverSquare(11, 12);
  EXPECT_EQ(Pane(), Q("11, 12: 2 x 1"));
  EXPECT_NE(doc_->battlefield.Terrain(11, 12), 321);  // not yet
  ClickSquare(11, 12);
  EXPECT_EQ(doc_->battlefield.Terrain(11, 12), 321);
  // The fog was in the block's second square, so it lands one to the right of the click: 11 + 1 =
  // 12.
  EXPECT_TRUE(doc_->battlefield.Fog(12, 12));
  EXPECT_FALSE(doc_->fieldTools.floatingPaste);
  EXPECT_EQ(Act(C::undo)->text(), Q("&Undo Paste"));
  Act(C::undo)->trigger();
  EXPECT_NE(doc_->battlefield.Terrain(11, 12), 321);
}

TEST_F(BattlefieldToolsTest, HandWrittenJsonPastesAndDamagedJsonChangesNothing) {
  ov::FieldBlock block;
  // One column of two rows, so the block needs 1 * 2 = 2 entries in squares.
  block.source = {0, 0, 1, 2};
  block.squares.resize(2);
  block.squares[1].terrain = 77;
  // setText replaces the clipboard with text alone, so Paste has only the JSON to read.
  QApplication::clipboard()->setText(QString::fromStdString(ov::tool::BlockToText(block)));
  Act(C::paste)->trigger();
  ASSERT_TRUE(doc_->fieldTools.floatingPaste);
  Tools().Cancel();  // Escape
  EXPECT_FALSE(doc_->fieldTools.floatingPaste);

  // Well-formed JSON of the right kind that lacks keys, so the refusal comes from the content and
  // not from the syntax.
  QApplication::clipboard()->setText(Q("{\"kind\": \"squares\", \"x\": 0}"));
  const CField before = doc_->battlefield;
  QString message;
  // The message box blocks inside trigger(), so its text is read and the box closed by the polling
  // timer while that call is still running.
  EXPECT_TRUE(WithModal<QMessageBox>([&] { Act(C::paste)->trigger(); },
                                     [&](QMessageBox* box) {
                                       message = box->text();
                                       box->accept();
                                     }));
  EXPECT_TRUE(message.contains(Q("battlefield squares"))) << message.toStdString();
  EXPECT_TRUE(message.contains(Q("missing key"))) << message.toStdString();
  EXPECT_FALSE(doc_->fieldTools.floatingPaste);
  EXPECT_TRUE(doc_->battlefield == before);
}

TEST_F(BattlefieldToolsTest, FillsAreStepsNamedByTheirTool) {
  // One tile everywhere lets the flood from (5, 5) reach the far square (39, 39).
  doc_->battlefield.terrain.fill(1);
  // The terrain was written behind the view's back, so the field image is marked as out of date.
  doc_->fieldImageValid = 0;
  ov::test::Arranged(*doc_);
  doc_->brushTile = 9;
  ChooseTool(ov::FieldTool::fillArea);
  ClickSquare(5, 5);
  EXPECT_EQ(doc_->battlefield.Terrain(39, 39), 9);
  EXPECT_EQ(Act(C::undo)->text(), Q("&Undo Fill Area"));
  ChooseTool(ov::FieldTool::fillRectangle);
  doc_->brushTile = 4;
  // Dragged from lower right to upper left: columns 1 to 3 and rows 2 to 4 are filled, and (4, 4)
  // just outside keeps tile 9.
  DragSquares(3, 4, 1, 2);
  EXPECT_EQ(doc_->battlefield.Terrain(1, 2), 4);
  EXPECT_EQ(doc_->battlefield.Terrain(3, 4), 4);
  EXPECT_EQ(doc_->battlefield.Terrain(4, 4), 9);
  EXPECT_EQ(Act(C::undo)->text(), Q("&Undo Fill Rectangle"));
  // The image shows the fill at once.
  EXPECT_EQ(View()->FieldImage().pixel(25 * 2 + 12, 25 * 3 + 12),
            View()->FieldImage().pixel(25 * 1 + 12, 25 * 2 + 12));
  Act(C::undo)->trigger();
  // Only the rectangle is taken back: the square returns to 9 from the area fill, not to the first
  // 1.
  EXPECT_EQ(doc_->battlefield.Terrain(1, 2), 9);

  // Cut and Delete through the Edit menu.
  ChooseTool(ov::FieldTool::select);
  doc_->battlefield.SetBuilding(6, 6, true);
  ov::test::Arranged(*doc_);
  DragSquares(6, 6, 7, 6);
  Act(C::cut)->trigger();
  // Cut leaves the brush tile behind, still 4 from the rectangle fill, and removes the building.
  EXPECT_EQ(doc_->battlefield.Terrain(6, 6), 4);
  EXPECT_FALSE(doc_->battlefield.Building(6, 6));
  EXPECT_EQ(Act(C::undo)->text(), Q("&Undo Cut"));
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(ov::kSquaresMimeType));
  doc_->brushTile = 8;
  // No new drag is made: the selection outlives Cut, so Delete works on the same two squares, now
  // with brush tile 8.
  Act(C::deleteSquares)->trigger();
  EXPECT_EQ(doc_->battlefield.Terrain(7, 6), 8);
  EXPECT_EQ(Act(C::undo)->text(), Q("&Undo Delete"));
}

TEST_F(BattlefieldToolsTest, APanelToolEndsTheBattlefieldTool) {
  ChooseTool(ov::FieldTool::fillArea);
  Child<QPushButton>(frame_->PanelWidget(CMainFrame::drawPanel), "tool1")->click();  // Buildings
  EXPECT_FALSE(doc_->fieldTools.Active());
  EXPECT_FALSE(Tools().ToolAction(int(ov::FieldTool::fillArea))->isChecked());
}

TEST_F(BattlefieldToolsTest, ThePasteKindsAreRemembered) {
  QMenu* kinds = Tools().PasteKindsMenu();
  ASSERT_EQ(kinds->actions().size(), qsizetype(ov::kPasteKindCount));
  for (QAction* a : kinds->actions()) EXPECT_TRUE(a->isChecked());
  kinds->actions().at(0)->trigger();  // Terrain off
  EXPECT_EQ(doc_->fieldTools.pasteKinds, ov::kPasteAll & ~ov::kPasteTerrain);
  // The window holds a reference to the document, so it goes first. With both made anew, the
  // choice can only come back from the settings.
  frame_.reset();
  doc_ = std::make_unique<COVDoc>(platform_, BuiltGameFolder());
  frame_ = std::make_unique<CMainFrame>(*doc_, sets_);
  EXPECT_EQ(doc_->fieldTools.pasteKinds, ov::kPasteAll & ~ov::kPasteTerrain);
  EXPECT_FALSE(frame_->FieldTools()->PasteKindsMenu()->actions().at(0)->isChecked());
  // Turns Terrain on again, since the settings are shared by the suite and another test would
  // start with it off.
  frame_->FieldTools()->PasteKindsMenu()->actions().at(0)->trigger();
}

TEST_F(BattlefieldToolsTest, TheOverviewScrollsTheViewAndFollowsEdits) {
  // At 25 pixels a square this is 80 * 25 = 2000 pixels a side, more than the 1100 by 800 window,
  // so there is room to scroll.
  ASSERT_TRUE(doc_->SetFieldSize(80, 80));
  QAction* show = Act(C::overview);
  show->trigger();
  ov::OverviewDock* dock = frame_->Overview();
  ASSERT_TRUE(dock->isVisible());
  EXPECT_TRUE(ov::OverviewDock::RememberedShown());
  ov::OverviewMap* map = dock->Map();
  QApplication::processEvents();
  const int s = map->Scale();
  EXPECT_EQ(map->Map().size(), QSize(80 * s, 80 * s));

  // A press in the lower right part puts that part in the middle of the view.
  const QPoint origin((map->width() - 80 * s) / 2, (map->height() - 80 * s) / 2);
  ClickAt(map, origin + QPoint(70 * s, 70 * s));
  EXPECT_GT(View()->horizontalScrollBar()->value(), 0);
  const QRect frame = map->VisibleFrame();
  EXPECT_TRUE(frame.contains(QPoint(70 * s, 70 * s))) << frame.x() << "," << frame.y();

  // One painted square shows on the map.
  doc_->brushTile = 0;
  // Tile 40 is drawn first so that the colour read below is a known start, whatever the square
  // held.
  doc_->battlefield.SetTerrain(70, 70, 40);
  View()->RedrawSquares(70, 70, 1, 1);
  // The middle of the square's s by s cell on the map, away from its neighbours.
  const QRgb before = map->Map().pixel(70 * s + s / 2, 70 * s + s / 2);
  doc_->battlefield.SetTerrain(70, 70, 0);
  // Writing the terrain does not tell the view. This call does, and the map is read right after it
  // without running the event loop.
  View()->RedrawSquares(70, 70, 1, 1);
  EXPECT_NE(map->Map().pixel(70 * s + s / 2, 70 * s + s / 2), before);
  show->trigger();
  EXPECT_FALSE(dock->isVisible());
  EXPECT_FALSE(ov::OverviewDock::RememberedShown());
}

}  // namespace
