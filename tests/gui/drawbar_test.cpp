// Draw Battlefield mode on real widgets: the panel's palette, pages and buttons, painting
// through the view at each zoom level, the object, message and size dialogs, the hover
// texts in the status bar and the check marks of the Mode menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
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
#include "common/DisplayScale.h"
#include "editors/CTerrainDlg.h"
#include "gui/EditorWindowTest.h"
#include "gui/GuiTestSupport.h"
#include "model/COVDoc.h"
#include "model/Zoom.h"
#include "modes/CDrawBar.h"
#include "modes/CFieldMessageDlg.h"
#include "modes/CFieldSizeDlg.h"
#include "modes/CSquareObjectDlg.h"
#include "support/StepChecks.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

namespace {

using namespace ov::guitest;

// Every tile one colour of its own, so any pixel of it tells which tile it is.
QRgb TileColour(int n) { return qRgb(n % 256, 40 + n / 256 * 20, 90); }

// A terrain sheet of `perRow` tiles per row (40: 1000 x 625, 10: 250 x 2500).
QImage TerrainSheet(int perRow) {
  // perRow has to divide 1000, because the row count is a whole quotient: 40 gives 25 full rows,
  // while 30 would give 33 rows with room for just 990 tiles.
  QImage sheet(perRow * 25, 1000 / perRow * 25, QImage::Format_RGB32);
  QPainter painter(&sheet);
  // Tiles run left to right, then down. Tile 437 lands at column 37, row 10, pixel (925, 250) on
  // the wide sheet, and at column 7, row 43, pixel (175, 1075) on the narrow one. Its colour is
  // red 181 and green 60; the pair gives the number back as 1 * 256 + 181. Blue is 90 throughout,
  // so no tile can be mistaken for a black gap.
  for (int n = 0; n < 1000; ++n)
    painter.fillRect(QRect(n % perRow * 25, n / perRow * 25, 25, 25), QColor(TileColour(n)));
  return sheet;
}

// Colours are compared as "#rrggbb" text, so a failed check prints something readable and the
// alpha byte of a grabbed pixel plays no part.
QString Name(QRgb c) { return QColor(c).name(); }

// The text and caption of the message box `press` opens; the box is closed with OK.
struct Message {
  QString caption, text;
};
// Both strings start empty and are filled in only by the handler, so a press that opens no box
// gives a Message that fails the caller's text comparison. This also works from inside another
// dialog's handler, which is how the refusal tests use it.
Message MessageFrom(const std::function<void()>& press) {
  Message m;
  WithModal<QMessageBox>(press, [&](QMessageBox* box) {
    m.caption = box->windowTitle();
    m.text = box->text();
    box->accept();
  });
  return m;
}

// Fixture for the tests that need the whole editor window. Each test starts from the same state: a
// wide sheet of known colours, a 40 x 40 battlefield of tile 0 and the palette on the document's
// page. The tests act through the widgets or the document and then read the document, the field
// image or the status bar.
class DrawBarTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so without this check
    // the lines below would go on to use a window or document that may not have been set up.
    if (HasFatalFailure()) return;
    // The first paint loaded the sheets the template scenario asks for; now our own sheet
    // and a known battlefield take their place.
    sets_.terrainSheet = TerrainSheet(40);
    // The layout flag is kept both with the sheets and in the document. Both have to say "wide"
    // here, since the sheet installed above has 40 tiles per row.
    sets_.narrowTerrainSheet = 0;
    doc_->narrowTerrainSheet = 0;
    doc_->SetFieldSize(40, 40);
    // With tile 0 everywhere, any other number a test finds on a square was put there by that
    // test.
    doc_->battlefield.terrain.fill(0);
    // Marks the field image as out of date, so that it is rebuilt from the new sheet and the new
    // terrain instead of keeping pixels of the template scenario.
    doc_->fieldImageValid = 0;
    ov::test::Arranged(*doc_);
    Bar()->ShowPage(doc_->terrainPage, 0);
    QApplication::processEvents();
  }

  // The panel comes back from the frame as a plain widget; qobject_cast gives null, not a wrongly
  // typed pointer, should it be of another class.
  CDrawBar* Bar() { return qobject_cast<CDrawBar*>(frame_->PanelWidget(CMainFrame::drawPanel)); }
  // Buttons are looked up by a fixed name and not by their label, because clicks change the
  // labels: "tool0" reads "Normal" or "Setup A", and the two Goto buttons name their targets.
  QPushButton* Button(const char* name) { return Child<QPushButton>(Bar(), name); }
};

// ---- Pages --------------------------------------------------------------------------

TEST_F(DrawBarTest, GotoPageLabelsNameThePagesTheyGoTo) {
  // The rows build on each other, each one starting from the page the row before left. Pages count
  // from 0 in the document and from 1 on the buttons, and both ends wrap: on page index 9 the
  // labels are "Goto Page 9" and "Goto Page 1", and "nextPage" then leads to index 0.
  struct Step {
    const char* button;  // pressed before the check
    int page;            // the document's page afterwards
    const char* previous;
    const char* next;
  } steps[] = {
      {nullptr, 0, "Goto Page 10", "Goto Page 2"},
      {"nextPage", 1, "Goto Page 1", "Goto Page 3"},
      {"page10", 9, "Goto Page 9", "Goto Page 1"},
      {"nextPage", 0, "Goto Page 10", "Goto Page 2"},
      {"previousPage", 9, "Goto Page 9", "Goto Page 1"},
      {"page1", 0, "Goto Page 10", "Goto Page 2"},
      {"page4", 3, "Goto Page 3", "Goto Page 5"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button ? s.button : "start");
    if (s.button) Button(s.button)->click();
    // The document and the panel each report the current page, and a click has to leave the two in
    // agreement.
    EXPECT_EQ(doc_->terrainPage, s.page);
    EXPECT_EQ(Bar()->Page(), s.page);
    EXPECT_EQ(Button("previousPage")->text(), Q(s.previous));
    EXPECT_EQ(Button("nextPage")->text(), Q(s.next));
  }
  // Unlike the tool, zoom and size buttons, the page buttons all stay enabled, even the one for
  // the current page, here page 4 after the last step.
  for (int i = 1; i <= 10; ++i) {
    // The byte array behind constData() is a temporary that lives until the end of this statement,
    // which is long enough for the lookup; the pointer must not be kept any longer.
    const QPushButton* b = Button(QStringLiteral("page%1").arg(i).toLatin1().constData());
    EXPECT_EQ(b->text(), QString::number(i));
    EXPECT_TRUE(b->isEnabled());
  }
}

// ---- Palette ------------------------------------------------------------------------

TEST_F(DrawBarTest, PaletteDrawsThePageFromEitherSheetLayout) {
  // The scale is a global. It is fixed at 1 before the bar is built and sized, so that the pixel
  // positions below hold: first tile at (15, 50), one tile every 26 pixels.
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
  // A separate bar on the same document and sheets, drawn into an image by grab() without being
  // shown. It is built before the loop swaps the sheets, so it has to pick up the current sheet
  // from sets_ and not hold on to the one it started with.
  CDrawBar bar(*doc_, sets_, *View());
  bar.resize(bar.sizeHint());
  struct Case {
    const char* name;
    QImage sheet;
    int narrow;
    int page;
  } cases[] = {{"wide", TerrainSheet(40), 0, 2}, {"narrow", TerrainSheet(10), 1, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sets_.terrainSheet = c.sheet;
    bar.ShowPage(c.page, c.narrow);
    const QImage shot = bar.grab().toImage();
    for (const QPoint cell : {QPoint(0, 0), QPoint(9, 0), QPoint(3, 7), QPoint(9, 9)}) {
      // On page 7 the cell (3, 7) is tile 773, expected at x = 15 + 78 = 93 and y = 50 + 182 =
      // 232. The narrow sheet holds that tile at column 3, row 77, which is pixel (75, 1925).
      const int tile = c.page * 100 + cell.y() * 10 + cell.x();
      const int x = 15 + 26 * cell.x(), y = 50 + 26 * cell.y();
      // The first and last pixel of the 25 x 25 tile must have its colour and the next one
      // diagonally must be black. A tile that is shifted or scaled by a single pixel fails one of
      // the three checks.
      EXPECT_EQ(Name(shot.pixel(x, y)), Name(TileColour(tile))) << tile;
      EXPECT_EQ(Name(shot.pixel(x + 24, y + 24)), Name(TileColour(tile))) << tile;
      EXPECT_EQ(Name(shot.pixel(x + 25, y + 25)), Name(qRgb(0, 0, 0))) << "gap after " << tile;
    }
  }
  // The narrow sheet read as a wide one: tiles past its 250 pixels stay black.
  bar.ShowPage(0, 0);
  const QImage shot = bar.grab().toImage();
  // Tile 5 starts at (125, 0) in either layout, because the first ten tiles sit in the same place
  // on both sheets. It therefore comes out right even with the wrong flag and shows that the page
  // was drawn at all.
  EXPECT_EQ(Name(shot.pixel(15 + 26 * 5, 50)), Name(TileColour(5)));
  EXPECT_EQ(Name(shot.pixel(15 + 26 * 0, 50 + 26 * 2)), Name(qRgb(0, 0, 0)));  // tile 20: (500, 0)
}

TEST_F(DrawBarTest, PaletteHitTestAtItsEdges) {
  // At scale 1 the reacting area runs from x 15 to 274 (ten columns of 26) and from y 50 to 299.
  // The one-pixel gap belongs to the tile before it: (40, 75) is still 200, and (41, 76) is (26 /
  // 26, 26 / 26), so 211. The last row is painted from y 284 to 308 but stops reacting after 299.
  // At 1.25 the edges become 18.75, 343.75, 62.5 and 375, which is why x 19 and 343 are in while
  // 18 and 344 are out.
  struct Case {
    float scale;
    QPoint at;
    int tile;  // on page 2; -1 outside
  } cases[] = {
      {1.0f, {15, 50}, 200},   {1.0f, {14, 50}, -1},   {1.0f, {15, 49}, -1},
      {1.0f, {40, 75}, 200},   {1.0f, {41, 76}, 211},  {1.0f, {274, 120}, 229},
      {1.0f, {275, 120}, -1},  {1.0f, {20, 299}, 290}, {1.0f, {20, 300}, -1},
      {1.0f, {20, 305}, -1},  // the lowest pixels of the last row do not react
      {1.25f, {18, 62}, -1},   {1.25f, {19, 63}, 200}, {1.25f, {343, 374}, 299},
      {1.25f, {344, 100}, -1}, {1.25f, {30, 375}, -1},
  };
  // A page other than the first, so that a hit test that forgot to add the page would give 0
  // instead of 200.
  Bar()->ShowPage(2, 0);
  for (const Case& c : cases) {
    // The scale changes after the panel has been laid out, so TileAt has to read it on each call.
    ov::DisplayScale::horizontal = ov::DisplayScale::vertical = c.scale;
    EXPECT_EQ(Bar()->TileAt(c.at), c.tile) << c.scale << " at " << c.at.x() << "," << c.at.y();
  }
  // The scale is shared by the whole process, so it is put back for the tests that run after this
  // one.
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
}

TEST_F(DrawBarTest, PointerOnThePaletteTellsAndPicksTheTile) {
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
  doc_->terrainTypes[290].name = "Cliff";
  doc_->terrainTypes[299].name = "Ford";
  ov::test::Arranged(*doc_);
  // The button "page3" leads to page index 2, whose last row holds the tiles 290 to 299 named
  // above.
  Button("page3")->click();

  MoveTo(Bar(), {20, 299});
  EXPECT_EQ(Pane(), Q("Tile 290: Cliff"));
  MoveTo(Bar(), {274, 299});
  EXPECT_EQ(Pane(), Q("Tile 299: Ford"));
  MoveTo(Bar(), {20, 300});  // below the hit area: the pane stays
  EXPECT_EQ(Pane(), Q("Tile 299: Ford"));

  // One pixel below the reacting area a click must neither change the brush nor set a mark; -1
  // stands for no marked tile.
  ClickAt(Bar(), {20, 300});
  EXPECT_EQ(doc_->brushTile, 0);
  EXPECT_EQ(Bar()->MarkedTile(), -1);
  ClickAt(Bar(), {20, 299});
  EXPECT_EQ(doc_->brushTile, 290);
  EXPECT_EQ(Bar()->MarkedTile(), 290);
  // A right click opens the terrain editor on that tile, and picks nothing.
  int editorSlot = -1;
  // The right click lands one column further on than the left one: (46 - 15) / 26 is 1, so tile
  // 291. The brush stays at 290, so the slot can only come from the pointer and not from the
  // picked tile. The handler has to close the dialog itself, and a slot left at -1 would mean that
  // it never ran.
  EXPECT_TRUE(WithModal<CTerrainDlg>(
      [&] {
        ClickAt(Bar(), {46, 299}, Qt::RightButton);
      },
      [&](CTerrainDlg* d) {
        editorSlot = d->CurrentSlot();
        d->reject();
      }));
  EXPECT_EQ(editorSlot, 291);
  EXPECT_EQ(doc_->brushTile, 290);
}

TEST_F(DrawBarTest, MarkedTileShowsItsPageAndARedHatchedFrame) {
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
  CDrawBar bar(*doc_, sets_, *View());
  bar.resize(bar.sizeHint());
  bar.ShowPage(0, 0);
  // Marking a tile turns to its page by itself: 437 / 100 is page 4, and the remaining 37 is
  // column 7, row 3, which gives the corner (197, 128) below.
  bar.MarkTile(437);
  EXPECT_EQ(bar.Page(), 4);
  const QImage shot = bar.grab().toImage();
  const int x0 = 15 + 26 * 7, y0 = 50 + 26 * 3;  // 24 x 24 pixels from here
  int red = 0, white = 0, other = 0;
  // Walks the four sides of the 24 x 24 frame at once, 96 samples with each corner counted twice.
  // Requiring some red, more white and nothing else tells a hatched frame from a solid one without
  // fixing the exact pattern.
  for (int i = 0; i < 24; ++i)
    for (const QPoint p : {QPoint(x0 + i, y0), QPoint(x0 + i, y0 + 23), QPoint(x0, y0 + i),
                           QPoint(x0 + 23, y0 + i)}) {
      const QRgb c = shot.pixel(p);
      if (c == qRgb(200, 0, 0))
        ++red;
      else if (c == qRgb(255, 255, 255))
        ++white;
      else
        ++other;
    }
  EXPECT_GT(red, 0);
  EXPECT_GT(white, red);
  EXPECT_EQ(other, 0);
  // Inside the frame, and the tile's last column and row, the tile itself.
  EXPECT_EQ(Name(shot.pixel(x0 + 1, y0 + 1)), Name(TileColour(437)));
  EXPECT_EQ(Name(shot.pixel(x0 + 24, y0 + 24)), Name(TileColour(437)));
  // Another page shows no mark; its own page again does.
  bar.ShowPage(5, 0);
  // The same cell on page 5 is tile 537. The mark is kept while another page is shown; it just
  // isn't painted there.
  EXPECT_EQ(Name(bar.grab().toImage().pixel(x0, y0 + 1)), Name(TileColour(537)));
  bar.ShowPage(4, 0);
  // Whether this pixel falls on a red or a white part of the hatching is left open, so either
  // colour counts as the mark.
  const QRgb again = bar.grab().toImage().pixel(x0, y0 + 1);
  EXPECT_TRUE(again == qRgb(200, 0, 0) || again == qRgb(255, 255, 255));
}

// ---- Buttons ------------------------------------------------------------------------

std::vector<QString> Labels(const std::vector<QPushButton*>& buttons) {
  // Gathering the labels, like the enabled states below, into a vector lets one comparison cover a
  // whole row of buttons and print all of it on failure.
  std::vector<QString> out;
  for (QPushButton* b : buttons) out.push_back(b->text());
  return out;
}
std::vector<bool> Enabled(const std::vector<QPushButton*>& buttons) {
  std::vector<bool> out;
  for (QPushButton* b : buttons) out.push_back(b->isEnabled());
  return out;
}

TEST_F(DrawBarTest, ToolButtonsLabelsAndEnablingWithAndWithoutMore) {
  // The same five buttons serve both sets of tools. "More..." changes what they say and do, so the
  // pointers taken here are used in every step.
  const std::vector<QPushButton*> tools = {Button("tool0"), Button("tool1"), Button("tool2"),
                                           Button("tool3"), Button("tool4")};
  const std::vector<QString> first = {Q("Normal"), Q("Buildings"), Q("Fog"), Q("Portals"),
                                      Q("Messages")};
  const std::vector<QString> second = {Q("Setup A"), Q("Setup B"), Q("Fill All"), Q("Obj's"),
                                       Q("Messages")};
  // The steps are cumulative: act() runs first, and then the whole panel is compared. The button
  // of the current tool is disabled, but only while its set is showing, so after "More..." with
  // the portal tool current all five are enabled. click() does nothing on a disabled button, so
  // each step has to press one that the step before left enabled. The grid button works with the
  // Normal tool alone.
  struct Step {
    const char* name;
    std::function<void()> act;
    int tool;
    bool more;
    std::vector<bool> enabled;
    bool grid;
  } steps[] = {
      {"start", [] {}, ov::kToolNormal, false, {false, true, true, true, true}, true},
      {"Buildings",
       [&] { tools[1]->click(); },
       ov::kToolBuildings,
       false,
       {true, false, true, true, true},
       false},
      {"Fog",
       [&] { tools[2]->click(); },
       ov::kToolFog,
       false,
       {true, true, false, true, true},
       false},
      {"Portals",
       [&] { tools[3]->click(); },
       ov::kToolPortalFirstEnd,
       false,
       {true, true, true, false, true},
       false},
      // A first portal end on the battlefield: the button is usable again.
      {"first end",
       [&] { ClickSquare(2, 2); },
       ov::kToolPortalSecondEnd,
       false,
       {true, true, true, true, true},
       false},
      {"second end",
       [&] { ClickSquare(5, 3); },
       ov::kToolPortalFirstEnd,
       false,
       {true, true, true, false, true},
       false},
      {"More...",
       [&] { Button("moreLayers")->click(); },
       ov::kToolPortalFirstEnd,
       true,
       {true, true, true, true, true},
       false},
      {"Setup A",
       [&] { tools[0]->click(); },
       ov::kToolSetupA,
       true,
       {false, true, true, true, true},
       false},
      {"Setup B",
       [&] { tools[1]->click(); },
       ov::kToolSetupB,
       true,
       {true, false, true, true, true},
       false},
      {"Obj's",
       [&] { tools[3]->click(); },
       ov::kToolObjects,
       true,
       {true, true, true, false, true},
       false},
      {"Messages",
       [&] { tools[4]->click(); },
       ov::kToolMessages,
       true,
       {true, true, true, true, false},
       false},
      // "Fill All" is an action, not a tool.
      {"Fill All",
       [&] { tools[2]->click(); },
       ov::kToolMessages,
       true,
       {true, true, true, true, false},
       false},
      {"More... again",
       [&] { Button("moreLayers")->click(); },
       ov::kToolMessages,
       false,
       {true, true, true, true, false},
       false},
      {"Normal",
       [&] { tools[0]->click(); },
       ov::kToolNormal,
       false,
       {false, true, true, true, true},
       true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    EXPECT_EQ(doc_->drawLayer, s.tool);
    EXPECT_EQ(doc_->moreLayers, s.more ? 1 : 0);
    EXPECT_EQ(Labels(tools), s.more ? second : first);
    EXPECT_EQ(Enabled(tools), s.enabled);
    EXPECT_TRUE(Button("moreLayers")->isEnabled());
    EXPECT_EQ(Button("toggleGrid")->isEnabled(), s.grid);
  }
  // This relies on the last step having gone back to Normal, as the grid button is disabled with
  // any other tool. Switching the grid also invalidates the field image, so it is rebuilt without
  // the lines.
  Button("toggleGrid")->click();
  EXPECT_EQ(doc_->gridShown, 0);
  EXPECT_EQ(doc_->fieldImageValid, 0);
}

TEST_F(DrawBarTest, ZoomAndDrawSizeButtonsDisableTheCurrentOne) {
  const std::vector<QPushButton*> zoom = {Button("zoom1"), Button("zoom2"), Button("zoom3"),
                                          Button("zoom4")};
  const std::vector<QPushButton*> size = {Button("drawSize1x1"), Button("drawSize3x3"),
                                          Button("drawSize5x5"), Button("drawSize7x7")};
  EXPECT_EQ(Labels(size), (std::vector<QString>{Q("1x1"), Q("3x3"), Q("5x5"), Q("7x7")}));
  // The editor starts at zoom index 2 and draw size index 0, so "zoom3" and "1x1" are the disabled
  // buttons.
  EXPECT_EQ(Enabled(zoom), (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(Enabled(size), (std::vector<bool>{false, true, true, true}));
  for (int i = 0; i < 4; ++i) {
    zoom[size_t(i)]->click();
    EXPECT_EQ(doc_->zoom, i);
    // The battlefield is 40 squares of 25 pixels, 1000 in all, and the view width follows the zoom
    // through the same conversion the program uses.
    EXPECT_EQ(doc_->viewWidth, ov::ToScreen(i, 1000));
    // In the first round "1x1" is already disabled, so this click has no effect and the size is 0
    // as expected anyway.
    size[size_t(i)]->click();
    EXPECT_EQ(doc_->drawSize, i);
    std::vector<bool> expected(4, true);
    expected[size_t(i)] = false;
    EXPECT_EQ(Enabled(zoom), expected);
    EXPECT_EQ(Enabled(size), expected);
  }
}

TEST_F(DrawBarTest, TilesAtATimeAreClampedOnLeavingAField) {
  auto* wide = Child<QLineEdit>(Bar(), "tilesWide");
  auto* high = Child<QLineEdit>(Bar(), "tilesHigh");
  EXPECT_EQ(wide->text(), Q("1"));
  EXPECT_EQ(high->text(), Q("1"));
  // The rows run on from each other. Numbers are held between 1 and 10, so 25 becomes 10 while 0
  // and -4 become 1, and spaces around a number are accepted. An empty text keeps the value of the
  // row before, here the height 7; "abc" is expected to give 1, which was also the width before
  // it.
  struct Case {
    const char* wide;
    const char* high;
    int blockWidth, blockHeight;
  } cases[] = {{"3", "2", 3, 2},
               {"25", "0", 10, 1},
               {"-4", "10", 1, 10},
               {"abc", "7", 1, 7},
               {" 6 ", "", 6, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wide) + " x " + c.high);
    wide->setText(Q(c.wide));
    // setText() alone does not finish an edit. Return does, and that is when the number is read
    // and clamped.
    QTest::keyClick(wide, Qt::Key_Return);
    high->setText(Q(c.high));
    QTest::keyClick(high, Qt::Key_Return);
    EXPECT_EQ(doc_->blockWidth, c.blockWidth);
    EXPECT_EQ(doc_->blockHeight, c.blockHeight);
    // The field itself is rewritten with the accepted value, so it never goes on showing "25" or
    // "abc" while the document holds something else.
    EXPECT_EQ(wide->text(), QString::number(c.blockWidth));
    EXPECT_EQ(high->text(), QString::number(c.blockHeight));
  }
}

// ---- Painting through the view --------------------------------------------------------

TEST_F(DrawBarTest, TheWindowFitsASmallScreenWithLargeFontsAndEveryControlCanBeReached) {
  // Fonts half as large again (144 dpi) on a 1024 x 600 screen.
  const QFont normal = QApplication::font();
  // The font applies to the whole application, so the normal one is kept aside and set again at
  // the end of the test.
  QFont large = normal;
  large.setPointSizeF(normal.pointSizeF() * 1.5);
  QApplication::setFont(large);
  QApplication::processEvents();
  frame_->resize(1024, 600);
  QApplication::processEvents();
  // resize() cannot make a window smaller than its minimum size. Contents that need more room
  // would keep the window larger than asked, and these two checks would show it.
  EXPECT_LE(frame_->height(), 600);
  EXPECT_LE(frame_->width(), 1024);
  // The status bar and the view's scroll bar are inside the window.
  EXPECT_LE(frame_->statusBar()->geometry().bottom(), frame_->height() - 1);
  // QRect::bottom() is the last row inside the rectangle, not the one after it; in a window 600
  // pixels high the last row is 599, hence the height() - 1 above.
  EXPECT_LE(View()->geometry().bottom(), frame_->statusBar()->geometry().top());
  // Every button of the panel can be scrolled into sight, the panel's own coordinates kept.
  QScrollArea* scroll = frame_->PanelScrollArea(CMainFrame::drawPanel);
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->widget(), Bar());
  EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
  const QList<QPushButton*> buttons = Bar()->findChildren<QPushButton*>();
  // Guards the loop below, which would pass without checking anything if the search found no
  // buttons.
  EXPECT_GT(buttons.size(), 20);
  for (QPushButton* b : buttons) {
    // Scrolls just far enough to show the button, with no margin. Its rectangle is then mapped
    // into the viewport and must lie completely inside, so a button wider than the panel's visible
    // part fails too.
    scroll->ensureWidgetVisible(b, 0, 0);
    QApplication::processEvents();
    const QRect at(b->mapTo(scroll->viewport(), QPoint(0, 0)), b->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(at))
        << b->text().toStdString() << " at " << at.x() << "," << at.y() << " " << at.width() << "x"
        << at.height() << " in " << scroll->viewport()->width() << "x"
        << scroll->viewport()->height() << " visible " << b->isVisible();
  }
  QApplication::setFont(normal);
}

TEST_F(DrawBarTest, AClickPaintsTheSquareUnderItAtEachZoomLevel) {
  doc_->SelectBrushTile(123);
  // An empty screen point means "use the square's usual position"; since isNull() is true for (0,
  // 0), that pixel cannot be given as a click of its own. The zoom 1 row sits on a rounding edge:
  // field pixel 99 / 25 is square 3, while pixel 100 would already be square 4, which the last
  // check of the test wants untouched.
  struct Case {
    int zoom;
    QPoint square;
    QPoint screen;  // where the click lands in the viewport
  } cases[] = {
      {0, {30, 20}, {}},
      {1, {3, 0}, {75, 10}},  // screen 75 is field pixel 99, square 3
      {2, {7, 9}, {}},
      {3, {5, 6}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    Button(QStringLiteral("zoom%1").arg(c.zoom + 1).toLatin1().constData())->click();
    EXPECT_EQ(doc_->zoom, c.zoom);
    View()->horizontalScrollBar()->setValue(0);  // zooming kept the middle square in place
    View()->verticalScrollBar()->setValue(0);
    // Grabbing the viewport paints it and so brings the field image up to date. Without this the
    // check for fieldImageValid after the click could not tell a live drawing from an image that
    // was never valid.
    View()->viewport()->grab();  // the image is current before the click
    const QPoint at = c.screen.isNull() ? SquareOnScreen(c.square.x(), c.square.y()) : c.screen;
    ClickAt(View()->viewport(), at);
    EXPECT_EQ(doc_->battlefield.Terrain(c.square.x(), c.square.y()), 123);
    EXPECT_EQ(doc_->fieldImageValid, 1);  // drawn live, not rebuilt
    // The field image keeps 25 pixels per square at every zoom level, so square (7, 9) is sampled
    // at (187, 237) whatever the view shows.
    const QPoint middle(25 * c.square.x() + 12, 25 * c.square.y() + 12);
    EXPECT_EQ(Name(View()->FieldImage().pixel(middle)), Name(TileColour(123)));
    // On the screen the square is copied to its own scaled corner.
    const QImage screen = View()->viewport()->grab().toImage();
    EXPECT_EQ(Name(screen.pixel(SquareOnScreen(c.square.x(), c.square.y()))),
              Name(TileColour(123)));
  }
  EXPECT_EQ(doc_->battlefield.Terrain(4, 0), 0);  // the square right of the zoom "2" click
}

TEST_F(DrawBarTest, ABlockFromThePaletteAndARightClickPickUp) {
  auto* wide = Child<QLineEdit>(Bar(), "tilesWide");
  auto* high = Child<QLineEdit>(Bar(), "tilesHigh");
  wide->setText(Q("3"));
  QTest::keyClick(wide, Qt::Key_Return);
  high->setText(Q("2"));
  QTest::keyClick(high, Qt::Key_Return);
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
  View()->viewport()->grab();
  ClickAt(Bar(), {15 + 26 * 5 + 3, 50 + 26 * 9 + 3});  // tile 95
  EXPECT_EQ(doc_->brushTile, 95);
  ClickSquare(10, 4);
  // A block goes on by one palette row, ten tiles, for each row of squares. Starting from tile 95
  // the second row is 105 to 107, which already belongs to the next page.
  const int expected[2][3] = {{95, 96, 97}, {105, 106, 107}};
  for (int d = 0; d < 2; ++d)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(doc_->battlefield.Terrain(10 + c, 4 + d), expected[d][c]);
  EXPECT_EQ(Name(View()->FieldImage().pixel(25 * 12 + 5, 25 * 5 + 5)), Name(TileColour(107)));

  // The right button picks up the tile under it and marks it in the palette.
  ClickSquare(11, 5, Qt::RightButton);
  EXPECT_EQ(doc_->brushTile, 106);
  EXPECT_EQ(Bar()->MarkedTile(), 106);
  // Tile 106 is on page index 1 while the palette showed page 0, so picking up a tile has to turn
  // the page as well as move the mark.
  EXPECT_EQ(Bar()->Page(), 1);
}

// ---- Dialogs ------------------------------------------------------------------------

TEST_F(DrawBarTest, ObjectDialogOpensOnTheSquareAndStoresTheChoice) {
  doc_->SetDrawTool(COVDoc::kToolObjects);
  const char* const names[] = {"Pistol", "Carbine", "Rifle", "Long Rifle"};
  for (int i = 0; i < 4; ++i) doc_->weapons[size_t(i)].name = names[i];
  ov::test::Arranged(*doc_);
  bool checked = false;
  ASSERT_TRUE(WithModal<CSquareObjectDlg>(
      [&] { ClickSquare(5, 5); },
      [&](CSquareObjectDlg* d) {
        // Blank: an empty title would show the application's name.
        EXPECT_FALSE(d->windowTitle().isEmpty());
        EXPECT_TRUE(d->windowTitle().trimmed().isEmpty());
        EXPECT_TRUE(Child<QRadioButton>(d, "noObject")->isChecked());
        EXPECT_EQ(Child<QComboBox>(d, "ammoType")->count(), 8);
        EXPECT_EQ(Child<QComboBox>(d, "ammoType")->currentIndex(), 1);
        EXPECT_EQ(Child<QComboBox>(d, "weaponList")->itemText(3), Q("Long Rifle"));
        for (const char* field : {"ammoRounds", "toughness", "weaponRounds", "accuracy", "stealth"})
          EXPECT_EQ(Child<QLineEdit>(d, field)->text(), Q("1")) << field;
        Child<QRadioButton>(d, "weapon")->setChecked(true);
        Child<QComboBox>(d, "weaponList")->setCurrentIndex(3);
        Child<QLineEdit>(d, "weaponRounds")->setText(Q("-1"));
        // Set after all the checks and entries above it, so the test can tell that the handler got
        // this far.
        checked = true;
        Child<QPushButton>(d, "ok")->click();
      }));
  EXPECT_TRUE(checked);
  EXPECT_EQ(doc_->battlefield.ObjectType(5, 5), CField::kWeapon);
  // The amount is kept in one byte, so the -1 entered for unlimited rounds is stored as 255.
  EXPECT_EQ(doc_->battlefield.ObjectAmount(5, 5), 255);
  EXPECT_EQ(doc_->battlefield.ObjectWeapon(5, 5), 3);
  // No modal window may be left over, such as a message box about one of the numbers.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The square shows its object mark at once.
  EXPECT_EQ(Name(View()->FieldImage().pixel(25 * 5 + 10, 25 * 5 + 10)), Name(qRgb(100, 255, 175)));

  // Opened again: the weapon with unlimited rounds, the other fields showing the stored 255.
  ASSERT_TRUE(
      WithModal<CSquareObjectDlg>([&] { ClickSquare(5, 5); },
                                  [&](CSquareObjectDlg* d) {
                                    EXPECT_TRUE(Child<QRadioButton>(d, "weapon")->isChecked());
                                    EXPECT_EQ(Child<QComboBox>(d, "weaponList")->currentIndex(), 3);
                                    EXPECT_EQ(Child<QLineEdit>(d, "weaponRounds")->text(), Q("-1"));
                                    // Only the rounds field of a weapon turns 255 back into -1.
                                    // The others show the stored byte as it is, even where it is
                                    // above the 250 they would accept as a new entry.
                                    EXPECT_EQ(Child<QLineEdit>(d, "ammoRounds")->text(), Q("255"));
                                    EXPECT_EQ(Child<QLineEdit>(d, "stealth")->text(), Q("255"));
                                    // "Cancel" leaves the square as it was.
                                    Child<QRadioButton>(d, "noObject")->setChecked(true);
                                    Child<QPushButton>(d, "cancel")->click();
                                  }));
  EXPECT_EQ(doc_->battlefield.ObjectType(5, 5), CField::kWeapon);
}

TEST_F(DrawBarTest, ObjectDialogConfirmedUntouchedStoresTheSameBytes) {
  doc_->SetDrawTool(COVDoc::kToolObjects);
  for (int i = 0; i < 3; ++i) doc_->weapons[size_t(i)].name = "Gun " + std::to_string(i);
  doc_->weapons[3].name = "EmptyWeaponSlot#3";
  ov::test::Arranged(*doc_);
  // Raw bytes for squares of row 4. The amounts 0, 251 and 254 lie outside the 1 to 250 asked of a
  // newly typed toughness or ammo count, and weapon 150 is not among the weapons named above.
  // Pressing OK without a change must still store each byte as it was.
  struct Stored {
    int x, type, amount, weapon;
  } squares[] = {{2, 3, 0, 0}, {3, 9, 251, 0}, {4, 10, 254, 150}, {5, 12, 180, 1}};
  for (const Stored& q : squares) {
    SCOPED_TRACE(q.x);
    const size_t k = CField::Index(q.x, 4);
    doc_->battlefield.objectType[k] = uint8_t(q.type);
    doc_->battlefield.objectAmount[k] = uint8_t(q.amount);
    doc_->battlefield.weaponOfObject[k] = uint8_t(q.weapon);
    ov::test::Arranged(*doc_);
    QString weaponEntry;
    ASSERT_TRUE(WithModal<CSquareObjectDlg>([&] { ClickSquare(q.x, 4); },
                                            [&](CSquareObjectDlg* d) {
                                              weaponEntry =
                                                  Child<QComboBox>(d, "weaponList")->currentText();
                                              Child<QPushButton>(d, "ok")->click();
                                            }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(doc_->battlefield.objectType[k], q.type);
    EXPECT_EQ(doc_->battlefield.objectAmount[k], q.amount);
    EXPECT_EQ(doc_->battlefield.weaponOfObject[k], q.weapon);
    // The list shows a stored weapon that has no name here under its number, so OK can write back
    // 150 instead of whichever entry happened to be selected.
    if (q.weapon == 150) {
      EXPECT_EQ(weaponEntry, Q("Weapon #150"));
    }
  }
  // A value typed over the stored one is checked against the field's range.
  ASSERT_TRUE(WithModal<CSquareObjectDlg>(
      [&] { ClickSquare(3, 4); },
      [&](CSquareObjectDlg* d) {
        // 252 differs from the stored 251 and so is checked and refused. 251 is above the limit as
        // well, yet it is accepted once it matches the stored value again.
        Child<QLineEdit>(d, "toughness")->setText(Q("252"));
        const Message m = MessageFrom([&] { Child<QPushButton>(d, "ok")->click(); });
        EXPECT_EQ(m.text, Q("Please enter an integer between 1 and 250."));
        Child<QLineEdit>(d, "toughness")->setText(Q("251"));  // back to the stored value
        Child<QPushButton>(d, "ok")->click();
      }));
  EXPECT_EQ(doc_->battlefield.ObjectAmount(3, 4), 251);
}

TEST_F(DrawBarTest, ObjectDialogRefusesOutOfRangeNumbersAndStaysOnTheField) {
  doc_->SetDrawTool(COVDoc::kToolObjects);
  // The armor choice is selected throughout, but the rounds, stealth and ammo fields are refused
  // too: OK checks every field, not just the one belonging to the chosen object.
  struct Refusal {
    const char* field;
    const char* text;
    const char* message;
  } refusals[] = {
      {"toughness", "300", "Please enter an integer between 1 and 250."},
      {"toughness", "abc", "Please enter an integer."},
      {"weaponRounds", "-2", "Please enter an integer between -1 and 250."},
      {"stealth", "101", "Please enter an integer between 1 and 100."},
      {"ammoRounds", "0", "Please enter an integer between 1 and 250."},
  };
  ASSERT_TRUE(WithModal<CSquareObjectDlg>(
      [&] { ClickSquare(6, 2); },
      [&](CSquareObjectDlg* d) {
        Child<QRadioButton>(d, "armor")->setChecked(true);
        for (const Refusal& r : refusals) {
          SCOPED_TRACE(std::string(r.field) + " " + r.text);
          QLineEdit* field = Child<QLineEdit>(d, r.field);
          // The old text is put back at the end of each round, so that exactly one field is wrong
          // at a time and the message can only be about that one.
          const QString good = field->text();
          field->setText(Q(r.text));
          const Message m = MessageFrom([&] { Child<QPushButton>(d, "ok")->click(); });
          EXPECT_EQ(m.caption, Q("OV"));
          EXPECT_EQ(m.text, Q(r.message));
          EXPECT_EQ(QApplication::activeModalWidget(), d);  // still open
          // After a refusal the cursor stands in the wrong field with its whole text selected, so
          // that typing replaces it.
          EXPECT_EQ(d->focusWidget(), field);
          EXPECT_EQ(field->selectedText(), Q(r.text));
          field->setText(good);
        }
        Child<QLineEdit>(d, "toughness")->setText(Q("40"));
        Child<QPushButton>(d, "ok")->click();
      }));
  EXPECT_EQ(doc_->battlefield.ObjectType(6, 2), CField::kArmor);
  EXPECT_EQ(doc_->battlefield.ObjectAmount(6, 2), 40);
}

TEST_F(DrawBarTest, MessageDialogStoresTheTextUpTo250Characters) {
  doc_->SetDrawTool(COVDoc::kToolMessages);
  doc_->battlefield.SetMessage(8, 3, "Old text");
  ov::test::Arranged(*doc_);
  ASSERT_TRUE(WithModal<CFieldMessageDlg>(
      [&] { ClickSquare(8, 3); },
      [&](CFieldMessageDlg* d) {
        EXPECT_EQ(d->windowTitle(), Q("Field Message"));
        QLineEdit* field = Child<QLineEdit>(d, "message");
        EXPECT_EQ(field->text(), Q("Old text"));
        // One character above the limit, which is the smallest length that has to be refused.
        field->setText(QString(251, QLatin1Char('m')));
        const Message m = MessageFrom([&] { Child<QPushButton>(d, "ok")->click(); });
        EXPECT_EQ(m.caption, Q("OV"));
        EXPECT_EQ(m.text, Q("Please enter no more than 250 characters."));
        EXPECT_EQ(QApplication::activeModalWidget(), d);
        // Exactly 250 characters, the longest text accepted. Stored as one byte, the accented
        // letter keeps the message at 250 bytes; two bytes for it would fail the comparison below.
        field->setText(QString(249, QLatin1Char('m')) + QChar(0xE9));  // é is one byte of file text
        Child<QPushButton>(d, "ok")->click();
      }));
  EXPECT_EQ(doc_->battlefield.Message(8, 3), std::string(249, 'm') + "\xE9");
  EXPECT_EQ(Name(View()->FieldImage().pixel(25 * 8 + 10, 25 * 3 + 10)), Name(qRgb(175, 255, 100)));

  // An empty text removes the message.
  ASSERT_TRUE(WithModal<CFieldMessageDlg>([&] { ClickSquare(8, 3); },
                                          [&](CFieldMessageDlg* d) {
                                            Child<QLineEdit>(d, "message")->clear();
                                            Child<QPushButton>(d, "ok")->click();
                                          }));
  EXPECT_TRUE(doc_->battlefield.Message(8, 3).empty());
}

TEST_F(DrawBarTest, FieldSizeDialogChecksBothRangesAndResizesTheField) {
  // Each refused row has one bad field: 19, 81 and 9 lie just outside the ranges, and "x" is no
  // number at all. The accepted row uses the lower limit of both, 20 x 10, and has to come last
  // because it closes the dialog.
  struct Try {
    const char* width;
    const char* height;
    const char* message;  // nullptr: accepted
    const char* failing;
  } tries[] = {
      {"19", "20", "Please enter an integer between 20 and 80.", "fieldWidth"},
      {"81", "20", "Please enter an integer between 20 and 80.", "fieldWidth"},
      {"20", "9", "Please enter an integer between 10 and 80.", "fieldHeight"},
      {"20", "x", "Please enter an integer.", "fieldHeight"},
      {"20", "10", nullptr, nullptr},
  };
  ASSERT_TRUE(WithModal<CFieldSizeDlg>(
      [&] { Button("fieldSize")->click(); },
      [&](CFieldSizeDlg* d) {
        EXPECT_EQ(d->windowTitle(), Q("Battlefield Size"));
        EXPECT_EQ(Child<QLineEdit>(d, "fieldWidth")->text(), Q("40"));
        EXPECT_EQ(Child<QLineEdit>(d, "fieldHeight")->text(), Q("40"));
        for (const Try& t : tries) {
          SCOPED_TRACE(std::string(t.width) + " x " + t.height);
          Child<QLineEdit>(d, "fieldWidth")->setText(Q(t.width));
          Child<QLineEdit>(d, "fieldHeight")->setText(Q(t.height));
          if (!t.message) {
            Child<QPushButton>(d, "ok")->click();
            break;
          }
          const Message m = MessageFrom([&] { Child<QPushButton>(d, "ok")->click(); });
          EXPECT_EQ(m.text, Q(t.message));
          EXPECT_EQ(d->focusWidget(), Child<QLineEdit>(d, t.failing));
          // The document keeps its old size until both numbers have been accepted.
          EXPECT_EQ(doc_->fieldWidth, 40);
        }
      }));
  EXPECT_EQ(doc_->fieldWidth, 20);
  EXPECT_EQ(doc_->fieldHeight, 10);
  // 20 squares of 25 pixels at the starting zoom, where one field pixel is one screen pixel. That
  // fits the view, so nothing is left to scroll sideways.
  EXPECT_EQ(doc_->viewWidth, 500);
  EXPECT_EQ(View()->horizontalScrollBar()->maximum(), 0);

  // Cancel changes nothing.
  ASSERT_TRUE(WithModal<CFieldSizeDlg>([&] { Button("fieldSize")->click(); },
                                       [&](CFieldSizeDlg* d) {
                                         Child<QLineEdit>(d, "fieldWidth")->setText(Q("60"));
                                         Child<QPushButton>(d, "cancel")->click();
                                       }));
  EXPECT_EQ(doc_->fieldWidth, 20);
}

// Needs no editor window: the three dialogs are built from plain values. Each is shown under both
// fonts, and a label smaller than its size hint would have its text cut off.
TEST(DrawDialogsTest, TextsShowWholeWithSmallAndLargeFonts) {
  const QFont before = QApplication::font();
  for (int points : {9, 16}) {
    QFont font = before;
    font.setPointSize(points);
    QApplication::setFont(font);
    ov::DrawDialogsUi::SquareObjectDialog object;
    object.weaponNames[0] = "Pistol";
    object.weaponCount = 1;
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<CSquareObjectDlg>(object));
    dialogs.push_back(std::make_unique<CFieldMessageDlg>(Q("Hold the bridge")));
    dialogs.push_back(std::make_unique<CFieldSizeDlg>(ov::DrawDialogsUi::FieldSize{40, 40}));
    for (const auto& dialog : dialogs) {
      dialog->show();
      // The layout gives the labels their final sizes when the dialog is shown, so measuring has
      // to wait until the window is exposed.
      ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        SCOPED_TRACE(dialog->objectName().toStdString() + " " + std::to_string(points) + "pt \"" +
                     label->text().toStdString() + "\"");
        EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_GE(label->height(), label->sizeHint().height());
      }
      dialog->hide();
    }
  }
  QApplication::setFont(before);
}

// ---- Hover texts ----------------------------------------------------------------------

TEST_F(DrawBarTest, HoverTextsReachTheStatusBarOnlyOnANewSquare) {
  doc_->terrainTypes[305].name = "Grass";
  doc_->battlefield.SetTerrain(12, 7, 305);
  ov::test::Arranged(*doc_);
  HoverSquare(12, 7);
  EXPECT_EQ(Pane(), Q("Location (12,7) - Tile 305 (Grass)"));

  // Within one square the pane is never rewritten.
  frame_->SetMessageText(Q("something else"));
  MoveTo(View()->viewport(), SquareOnScreen(12, 7) + QPoint(5, 5));
  // The text set by hand acts as a marker: it would be overwritten if a move within the same
  // square produced the hover text again.
  EXPECT_EQ(Pane(), Q("something else"));

  // The Obj's and Messages tools add the square's contents.
  doc_->terrainTypes[0].name = "Meadow";
  doc_->weapons[4].name = "Flamer";
  doc_->battlefield.SetObjectType(3, 3, CField::kWeapon);
  doc_->battlefield.SetObjectWeapon(3, 3, 4);
  // The hover text gives the stored byte, "(255)", where the object dialog shows -1 for the same
  // weapon.
  doc_->battlefield.SetObjectAmount(3, 3, 255);
  doc_->battlefield.SetMessage(4, 3, "Welcome");
  ov::test::Arranged(*doc_);
  doc_->SetDrawTool(COVDoc::kToolObjects);
  HoverSquare(3, 3);
  EXPECT_EQ(Pane(), Q("Location (3,3) - Tile 0 (Meadow) - Weapon: Flamer (255)"));
  doc_->SetDrawTool(COVDoc::kToolMessages);
  // Each check hovers over a square not visited just before, since the pane changes only on
  // entering a new square. Changing the tool and staying on (3, 3) would prove nothing.
  HoverSquare(4, 3);
  EXPECT_EQ(Pane(), Q("Location (4,3) - Tile 0 (Meadow) - Welcome"));

  // Specify Ending: the marks of the square.
  doc_->SetMode(COVDoc::kModeEnding);
  doc_->battlefield.SetArea(6, 6, CField::kObjectiveA1, true);
  doc_->battlefield.SetVictoryPointsB(6, 6, 5);
  ov::test::Arranged(*doc_);
  HoverSquare(6, 6);
  EXPECT_EQ(Pane(), Q("Location (6,6) - Tile 0 (Meadow) - Side A Objective 1, Side B VPs:5"));
  // Beyond the battlefield's pixels the pane stays.
  doc_->SetFieldSize(20, 10);
  // The field is now 20 columns wide, so column 25 lies outside it and the text of square (6, 6)
  // has to remain.
  MoveTo(View()->viewport(), SquareOnScreen(25, 3));
  EXPECT_EQ(Pane(), Q("Location (6,6) - Tile 0 (Meadow) - Side A Objective 1, Side B VPs:5"));
}

TEST_F(DrawBarTest, HoverOverTheRosterNamesTheUnitInTheSlot) {
  doc_->SetMode(COVDoc::kModePickArmyA);
  auto unit = std::make_shared<CArmy>(doc_->unitTemplates[0], 0);
  unit->name[0] = "Scout";
  unit->name[1] = "Scout Prone";
  // The roster has five columns, so column 1 of row 1 is slot 1 * 5 + 1 = 6.
  doc_->armyUnits[6] = unit;
  ov::test::Arranged(*doc_);
  MoveTo(View()->viewport(), {100, 120});  // column 1, row 1
  EXPECT_EQ(Pane(), Q("Unit 6: Scout / Scout Prone"));
  MoveTo(View()->viewport(), {380, 120});  // right of the fifth column: cleared
  EXPECT_EQ(Pane(), Q("Ready"));
}

// ---- Mode menu ------------------------------------------------------------------------

TEST_F(DrawBarTest, ModeMenuChecksTheCurrentMode) {
  using C = CMainFrame::Command;
  const C modes[] = {C::mode1, C::mode2, C::mode3, C::mode4, C::mode5, C::mode6};
  // Reads the check marks anew at each call, in menu order, so that the list can be compared after
  // every change.
  auto checks = [&] {
    std::vector<bool> v;
    for (C m : modes) v.push_back(frame_->Action(m)->isChecked());
    return v;
  };
  // The menu is found through the action's own associations, without knowing its title. An action
  // in no menu, or one whose first association is another kind of object, gives null and stops the
  // test at the next line.
  QMenu* menu = frame_->Action(C::mode1)->associatedObjects().isEmpty()
                    ? nullptr
                    : qobject_cast<QMenu*>(frame_->Action(C::mode1)->associatedObjects().first());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(checks(), (std::vector<bool>{true, false, false, false, false, false}));
  // Every mode can be entered.
  for (int m = 1; m < 6; ++m) EXPECT_TRUE(frame_->Action(modes[m])->isEnabled()) << m;

  // A mode entered elsewhere shows when the menu opens.
  doc_->SetMode(COVDoc::kModeEnding);
  // Setting the mode on the document does not go through the menu. Emitting the signal runs the
  // refresh that opening the menu would run, without putting a popup on the screen.
  emit menu->aboutToShow();
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, false, false, false, true}));
  EXPECT_FALSE(frame_->PanelVisible(CMainFrame::drawPanel));

  frame_->Action(C::mode1)->trigger();
  EXPECT_EQ(doc_->mode, COVDoc::kModeDraw);
  EXPECT_EQ(checks(), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_TRUE(frame_->PanelVisible(CMainFrame::drawPanel));
  // Choosing the current mode again keeps its check mark.
  frame_->Action(C::mode1)->trigger();
  // Triggering a checkable action flips its check mark, so choosing the current mode would clear
  // it unless the window set it again.
  EXPECT_EQ(checks(), (std::vector<bool>{true, false, false, false, false, false}));
  // The other items show no empty check box: only the current one can be checked.
  for (int m = 0; m < 6; ++m) EXPECT_EQ(frame_->Action(modes[m])->isCheckable(), m == 0) << m;
}

TEST_F(DrawBarTest, AClosedMenuLeavesReadyUnlessThePointerIsOverTheBattlefield) {
  QMenu* file = nullptr;
  for (QAction* a : frame_->menuBar()->actions())
    if (a->text() == Q("&File")) file = a->menu();
  ASSERT_NE(file, nullptr);
  // Opens the File menu from the menu bar, waits until it is really on the screen, closes it and
  // lets the pending events run, so that the pane has settled before it is read. A failed
  // assertion in here leaves the lambda, not the test.
  auto openAndClose = [&] {
    frame_->menuBar()->setActiveAction(file->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    file->hide();
    QApplication::processEvents();
  };
  // The pointer went from a square to the menu and, the menu closed, rests on the panel.
  HoverSquare(3, 4);
  const QString squareText = Pane();
  EXPECT_NE(squareText, Q("Ready"));
  // Moves the pointer onto the panel before the menu opens, so that when it closes the pointer is
  // no longer over the battlefield and the old square's text has to give way.
  QCursor::setPos(Bar()->mapToGlobal(QPoint(5, 5)));
  openAndClose();
  EXPECT_EQ(Pane(), Q("Ready"));
  // Back over the battlefield the square's text stays until the pointer moves.
  QCursor::setPos(View()->viewport()->mapToGlobal(SquareOnScreen(5, 6)));
  // Hovers over the same square the pointer was just placed on, so that the text in the pane and
  // the real pointer position agree while the menu opens and closes.
  HoverSquare(5, 6);
  const QString otherSquare = Pane();
  EXPECT_NE(otherSquare, Q("Ready"));
  openAndClose();
  EXPECT_EQ(Pane(), otherSquare);
}

TEST_F(DrawBarTest, EnteringDrawModeResetsTheToolAndThePanelShowsIt) {
  // Leaves the panel in the state furthest from the start, with the second set showing and Obj's
  // current, so that the return to draw mode has both to undo.
  Button("moreLayers")->click();
  Button("tool3")->click();  // Obj's
  doc_->SetMode(COVDoc::kModeEnding);
  frame_->Action(CMainFrame::Command::mode1)->trigger();
  EXPECT_EQ(doc_->drawLayer, ov::kToolNormal);
  // The label shows that the first set of tools is back as well, since "tool0" would read "Setup
  // A" in the second one.
  EXPECT_EQ(Button("tool0")->text(), Q("Normal"));
  EXPECT_FALSE(Button("tool0")->isEnabled());
  EXPECT_TRUE(Button("tool3")->isEnabled());
  EXPECT_TRUE(Button("toggleGrid")->isEnabled());
}

}  // namespace
