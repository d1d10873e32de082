/*
 * Drives the drawing tools of COVDoc with clicks and drags in field pixels, and checks the
 * squares, the document's settings and the calls a fake platform recorded. The fixture holds one
 * platform and one document, and the table-driven suites build on it. Dialog answers are queued on
 * the platform before the click that opens the dialog; without one the dialog counts as cancelled.
 * Tests clear the records between arranging and acting, so that counts and call orders belong to
 * the action alone. A click also sets the point from which the next drag draws its line, which is
 * why several drag tests begin with one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakePlatform.h"
#include "model/COVDoc.h"
#include "modes/DragLine.h"
#include "support/CaseNames.h"
#include "support/StepChecks.h"

namespace {

using ov::test::PrintTo;

using Form = ov::DrawDialogsUi::SquareObjectForm;
using Rect = ov::FakePlatform::SquareRect;

// The field pixel in the middle of square (x, y).
int Px(int x) { return 25 * x + 12; }

class DrawModeTest : public ::testing::Test {
 protected:
  DrawModeTest() : doc(std::make_unique<COVDoc>(platform, "/tmp/ov-draw-test")) {}

  // Every square holds `tile`; records forgotten.
  void FillTerrain(int tile) {
    doc->battlefield.terrain.fill(tile);
    platform.ClearRecords();
  }
  void Click(int x, int y) { doc->DrawClick(Px(x), Px(y)); }
  void RightClick(int x, int y) { doc->EraseClick(Px(x), Px(y)); }

  // Has to stand before `doc`: the constructor hands it to the document, and members are destroyed
  // in reverse order, so the platform outlives the document using it.
  ov::FakePlatform platform;
  std::unique_ptr<COVDoc> doc;
  CField& field() { return doc->battlefield; }
};

// ---- Normal tool: single tiles, blocks and brushes -------------------------------

struct PaintCase {
  const char* name;
  // `drawSize` is the reach of the brush around the clicked square: 0 paints the tile block, 1
  // covers 3 x 3 squares and 2 covers 5 x 5.
  int blockWidth, blockHeight, drawSize, brushTile;
  int x, y;
  std::map<std::pair<int, int>, int> painted;  // every square whose terrain changes
  // Compared as a list, so the order of the redraws counts as well as their number.
  std::vector<Rect> redraws;
};

class DrawPaintTest : public DrawModeTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(DrawPaintTest, PaintsExactlyTheseSquares) {
  const PaintCase& c = GetParam();
  // A tile that none of the cases paints, so a square still holding it was left alone.
  constexpr int kUntouched = 7;
  FillTerrain(kUntouched);
  doc->SetTileBlock(c.blockWidth, c.blockHeight);
  doc->SetDrawSize(c.drawSize);
  doc->brushTile = c.brushTile;

  Click(c.x, c.y);

  // Runs over the whole stored field, which is larger than the 40 x 40 in use, so a tile painted
  // past the edge of the battlefield would be found too.
  for (int x = 0; x < CField::kSide; ++x)
    for (int y = 0; y < CField::kSide; ++y) {
      auto it = c.painted.find({x, y});
      const int expected = it == c.painted.end() ? kUntouched : it->second;
      ASSERT_EQ(field().Terrain(x, y), expected) << "square " << x << "," << y;
    }
  EXPECT_EQ(platform.redrawnSquares, c.redraws);
  EXPECT_EQ(doc->fieldImageValid, 0) << "unchanged: single squares are redrawn live";
  EXPECT_EQ(platform.refreshViewCount, 0);
}

// Built in a loop because the brush touches nine squares. The 3 x 2 block is set as well, yet all
// nine expect tile 95: with a draw size above 0 the block plays no part. The redraws are listed
// column by column, the order in which the brush is expected to run.
PaintCase Brush3x3() {
  PaintCase c{"Brush3x3PaintsTheTileOnNineSquares", 3, 2, 1, 95, 10, 4, {}, {}};
  for (int i = 9; i <= 11; ++i)
    for (int j = 3; j <= 5; ++j) {
      c.painted[{i, j}] = 95;
      c.redraws.push_back({i, j, 1, 1});
    }
  return c;
}

// Tiles lie ten to a row in the table, so a block square takes brush tile + column + 10 * row:
// from 95 the bottom right of a 3 x 2 block is 95 + 2 + 10 = 107. A block is redrawn as one
// rectangle cut to the field, a brush square by square. Tile numbers end at 999: from 988 the last
// square would need 1000 and keeps its terrain, though the redraw still spans the full 3 x 2.
INSTANTIATE_TEST_SUITE_P(
    Normal, DrawPaintTest,
    ::testing::Values(
        PaintCase{"SingleTile", 1, 1, 0, 305, 12, 7, {{{12, 7}, 305}}, {{12, 7, 1, 1}}},
        PaintCase{"Block3x2FromTile95",
                  3,
                  2,
                  0,
                  95,
                  10,
                  4,
                  {{{10, 4}, 95},
                   {{11, 4}, 96},
                   {{12, 4}, 97},
                   {{10, 5}, 105},
                   {{11, 5}, 106},
                   {{12, 5}, 107}},
                  {{10, 4, 3, 2}}},
        Brush3x3(),
        PaintCase{"BlockAtTheRightEdgeKeepsToTheField",
                  3,
                  2,
                  0,
                  95,
                  38,
                  4,
                  {{{38, 4}, 95}, {{39, 4}, 96}, {{38, 5}, 105}, {{39, 5}, 106}},
                  {{38, 4, 2, 2}}},
        PaintCase{
            "BlockAtTheBottomRightCorner", 3, 3, 0, 0, 39, 39, {{{39, 39}, 0}}, {{39, 39, 1, 1}}},
        PaintCase{"BlockPastTile999SkipsThoseSquares",
                  3,
                  2,
                  0,
                  988,
                  0,
                  0,
                  {{{0, 0}, 988}, {{1, 0}, 989}, {{2, 0}, 990}, {{0, 1}, 998}, {{1, 1}, 999}},
                  {{0, 0, 3, 2}}},
        PaintCase{"BrushAtTheCornerKeepsToTheField",
                  1,
                  1,
                  1,
                  3,
                  0,
                  0,
                  {{{0, 0}, 3}, {{0, 1}, 3}, {{1, 0}, 3}, {{1, 1}, 3}},
                  {{0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}}},
        PaintCase{"BrushTileOutsideTheTableIsNotPainted", 1, 1, 0, 1000, 5, 5, {}, {{5, 5, 1, 1}}}),
    ov::test::CaseName());

TEST_F(DrawModeTest, ClicksOutsideTheBattlefieldPixelsDoNothing) {
  FillTerrain(7);
  doc->brushTile = 1;
  doc->SetFieldSize(30, 20);  // 750 x 500 field pixels
  // Changing the size refreshes the view, and the test ends by expecting no calls at all.
  platform.ClearRecords();
  // Valid pixels are 0 to 749 across and 0 to 499 down, so 750 and 500 are the first ones outside.
  for (auto [px, py] : {std::pair{750, 10}, {10, 500}, {-1, 10}, {10, -1}}) {
    doc->DrawClick(px, py);
    doc->EraseClick(px, py);
  }
  // Drags are tried one pixel further out than clicks, because a drag still accepts the edge pixel
  // itself; the next test relies on that.
  doc->DrawDrag(751, 10, 0);
  doc->DrawDrag(10, 501, 1);
  EXPECT_TRUE(platform.calls.empty());
  EXPECT_EQ(field().Terrain(29, 0), 7);
}

// Pixel 1000 falls in column 40, just off the field. The 3 x 3 brush around it covers columns 39
// to 41, of which only 39 exists. Column 38 staying at 7 shows that the brush centre is not pulled
// back to column 39.
TEST_F(DrawModeTest, DragOnTheEdgePixelStillPaintsTheBrushInside) {
  FillTerrain(7);
  doc->brushTile = 1;
  doc->SetDrawSize(1);
  doc->DrawDrag(1000, Px(5), 0);  // one past the last pixel of column 39
  EXPECT_EQ(field().Terrain(39, 5), 1);
  EXPECT_EQ(field().Terrain(38, 5), 7);
}

TEST_F(DrawModeTest, RightClickPicksUpTheTileAndARightDragPaintsIt) {
  FillTerrain(7);
  field().SetTerrain(5, 5, 321);
  doc->brushTile = 2;

  // Picking up replaces brush tile 2 with 321, marks it on the panel and leaves the square's
  // terrain as it was, though the square is still redrawn.
  RightClick(5, 5);
  EXPECT_EQ(doc->brushTile, 321);
  EXPECT_EQ(platform.markedDrawBarTile, 321);
  EXPECT_EQ(field().Terrain(5, 5), 321);
  EXPECT_EQ(platform.redrawnSquares, (std::vector<Rect>{{5, 5, 1, 1}}));

  // The last argument is the button, 0 for left and 1 for right. With the normal tool both buttons
  // paint, here with the tile just picked up.
  doc->DrawDrag(Px(8), Px(2), 1);
  doc->DrawDrag(Px(9), Px(2), 1);
  EXPECT_EQ(field().Terrain(8, 2), 321);
  EXPECT_EQ(field().Terrain(9, 2), 321);
}

// 4000 lies past the last tile, 999. The brush keeps its old tile, and the mark reads -1 because
// no tile was marked.
TEST_F(DrawModeTest, RightClickDoesNotPickUpADamagedTerrainIndex) {
  FillTerrain(7);
  field().SetTerrain(5, 5, 4000);
  doc->brushTile = 2;
  RightClick(5, 5);
  EXPECT_EQ(doc->brushTile, 2);
  EXPECT_EQ(platform.markedDrawBarTile, -1);
}

// A page holds 100 tiles, so tile 321 belongs to page 3 and tile 999 to page 9. When the page
// already fits, as with 399 on page 3, the tile is only marked. When it does not, the page must be
// shown before the mark is set, which the check of the first call makes sure of.
TEST_F(DrawModeTest, PickedUpTileTurnsThePaletteToItsPage) {
  struct Case {
    int page, tile;
    int pageAfter;  // also what the next-page button then goes from
    bool turned;    // the panel was told to show another page
  };
  for (const Case& c : {Case{0, 321, 3, true}, Case{3, 399, 3, false}, Case{9, 5, 0, true},
                        Case{4, 999, 9, true}}) {
    // Comes before FillTerrain, which clears the records; otherwise the page change made here
    // could be taken for the one under test.
    doc->SetTerrainPage(c.page);
    FillTerrain(c.tile);
    ov::test::Arranged(*doc);
    RightClick(5, 5);
    EXPECT_EQ(doc->terrainPage, c.pageAfter) << c.tile;
    EXPECT_EQ(platform.drawBarPage, c.pageAfter) << c.tile;
    EXPECT_EQ(platform.markedDrawBarTile, c.tile);
    ASSERT_FALSE(platform.calls.empty());
    EXPECT_EQ(platform.calls.front(), c.turned ? "ShowDrawBarPage" : "MarkDrawBarTile") << c.tile;
    // Goes on from the page that was turned to, not from the one before the click: after 321 it is
    // page 4, and after 999 it wraps to 0.
    doc->NextTerrainPage();
    EXPECT_EQ(doc->terrainPage, (c.pageAfter + 1) % 10) << c.tile;
  }
}

// Square (4, 4) is one right and one down in the block, so it takes 10 + 1 + 10 = 21.
TEST_F(DrawModeTest, LeftDragPaintsTheBlock) {
  FillTerrain(7);
  doc->SetTileBlock(2, 2);
  doc->brushTile = 10;
  doc->DrawDrag(Px(3), Px(3), 0);
  EXPECT_EQ(field().Terrain(3, 3), 10);
  EXPECT_EQ(field().Terrain(4, 4), 21);
}

// ---- Flag tools ------------------------------------------------------------------

struct FlagCase {
  const char* name;
  int tool;
  // A plain function pointer, which a lambda without captures converts to; it lets one test read
  // four different flags.
  bool (*flag)(const CField&, int, int);
};

class DrawFlagToolTest : public DrawModeTest, public ::testing::WithParamInterface<FlagCase> {
 protected:
  // Counts over the whole stored field, so a flag set outside the battlefield in use would raise
  // the number. Each set flag adds 1.
  int CountSet() {
    int n = 0;
    for (int x = 0; x < CField::kSide; ++x)
      for (int y = 0; y < CField::kSide; ++y) n += GetParam().flag(field(), x, y);
    return n;
  }
};

// Follows one running count of set squares through clicks and drags, so each step depends on what
// the steps before it left behind.
TEST_P(DrawFlagToolTest, ClickSetsRightClickClearsDragFollowsTheButton) {
  const FlagCase& c = GetParam();
  doc->drawLayer = c.tool;
  doc->SetDrawSize(1);

  Click(10, 10);
  EXPECT_EQ(CountSet(), 9);
  EXPECT_TRUE(c.flag(field(), 9, 11));
  EXPECT_EQ(platform.redrawnSquares.size(), 9u);

  Click(0, 0);  // only the four squares inside the field
  EXPECT_EQ(CountSet(), 13);

  // The brush around (10, 11) meets six set squares, rows 10 and 11 of columns 9 to 11, and 13 - 6
  // leaves 7. Row 9 keeps its three, and the corner keeps its four.
  RightClick(10, 11);  // clears rows 10 to 12 of the first brush
  EXPECT_EQ(CountSet(), 7);
  EXPECT_TRUE(c.flag(field(), 10, 9));
  EXPECT_FALSE(c.flag(field(), 10, 10));

  // Without this click the first drag would draw its line from (10, 11) and set far more than nine
  // squares. From here the left drag adds 9 to reach 16, and the right drag takes them away again.
  RightClick(20, 20);  // nothing there to clear; the drags start at this square
  doc->DrawDrag(Px(20), Px(20), 0);
  EXPECT_EQ(CountSet(), 16);
  doc->DrawDrag(Px(20), Px(20), 1);
  EXPECT_EQ(CountSet(), 7);
}

// ---- Drag lines ------------------------------------------------------------------

std::vector<std::pair<int, int>> Squares(const std::vector<CPoint>& points) {
  // Turns the points into pairs, which compare and print in googletest without any help from
  // CPoint.
  std::vector<std::pair<int, int>> out;
  for (const CPoint& p : points) out.emplace_back(p.x, p.y);
  return out;
}

using SquareList = std::vector<std::pair<int, int>>;

// The result runs from the start of the drag to its end, so a drag to the left lists falling
// columns. Two squares in a row share a side, never just a corner, which is why a diagonal takes
// an extra square at each corner it passes through.
TEST(DragLine, EverySquareCrossedOnceInOrder) {
  // Along a row, and back.
  EXPECT_EQ(Squares(ov::SquaresOnLine({Px(2), Px(5)}, {Px(6), Px(5) + 10})),
            (SquareList{{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}));
  EXPECT_EQ(Squares(ov::SquaresOnLine({Px(6), Px(5)}, {Px(4), Px(5)})),
            (SquareList{{6, 5}, {5, 5}, {4, 5}}));
  // One position: its own square.
  EXPECT_EQ(Squares(ov::SquaresOnLine({30, 30}, {40, 45})), (SquareList{{1, 1}}));
  // A shallow slope: from the middle of (0, 0) to the middle of (4, 1) the line crosses
  // into row 1 halfway, between columns 1 and 2 ... at x = 62.5, in column 2.
  EXPECT_EQ(Squares(ov::SquaresOnLine({12, 12}, {112, 37})),
            (SquareList{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {4, 1}}));
  // Exactly through corners: neighbours always share a side.
  EXPECT_EQ(Squares(ov::SquaresOnLine({Px(1), Px(1)}, {Px(3), Px(3)})),
            (SquareList{{1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}}));
  // Up and to the left.
  EXPECT_EQ(Squares(ov::SquaresOnLine({Px(3), Px(2)}, {Px(1), Px(1)})),
            (SquareList{{3, 2}, {2, 2}, {2, 1}, {1, 1}}));
  // Every step of a long steep line goes to a side neighbour, from start to end.
  const std::vector<CPoint> steep = ov::SquaresOnLine({3, 1990}, {999, 7});
  // `front()` and `back()` on an empty vector are undefined, so the test must stop here if nothing
  // came back.
  ASSERT_FALSE(steep.empty());
  EXPECT_EQ(Squares({steep.front(), steep.back()}), (SquareList{{0, 79}, {39, 0}}));
  // Each step changes either the column or the row by one: 39 columns, 79 rows and the starting
  // square make 119.
  EXPECT_EQ(steep.size(), size_t(39 + 79 + 1));
}

TEST_F(DrawModeTest, AFastDragPaintsEverySquareOnItsLineOnce) {
  FillTerrain(7);
  doc->brushTile = 55;
  // Sets the point where the line starts. The drag paints this square again, so columns 2 to 12
  // give 11 redraws rather than 10.
  Click(2, 3);
  platform.ClearRecords();
  doc->DrawDrag(Px(12), Px(3), 0);  // one 250-pixel jump
  for (int x = 2; x <= 12; ++x) EXPECT_EQ(field().Terrain(x, 3), 55) << x;
  EXPECT_EQ(field().Terrain(13, 3), 7);
  EXPECT_EQ(field().Terrain(5, 4), 7);
  EXPECT_EQ(platform.redrawnSquares.size(), 11u);  // each square once

  // With a 3 x 3 brush the brushes along the line join up; each square is drawn once.
  doc->SetDrawSize(1);
  doc->brushTile = 56;
  Click(20, 20);
  platform.ClearRecords();
  // The line has seven squares, and seven separate 3 x 3 brushes would mean 63 redraws. Joined,
  // they cover columns 19 to 27 in three rows, which is 27.
  doc->DrawDrag(Px(26), Px(20), 0);
  for (int x = 19; x <= 27; ++x)
    for (int y = 19; y <= 21; ++y) EXPECT_EQ(field().Terrain(x, y), 56) << x << ", " << y;
  EXPECT_EQ(platform.redrawnSquares.size(), 27u);
}

TEST_F(DrawModeTest, AFastRightDragClearsFlagsAlongItsLine) {
  doc->drawLayer = COVDoc::kToolFog;
  for (int x = 0; x < 10; ++x) field().SetFog(x, 8, true);
  // Clears its own square and starts the line there. Columns 0 and 9 keep their fog because the
  // brush is one square wide and the line covers 1 to 8.
  RightClick(1, 8);
  doc->DrawDrag(Px(8), Px(8), 1);
  for (int x = 1; x <= 8; ++x) EXPECT_FALSE(field().Fog(x, 8)) << x;
  EXPECT_TRUE(field().Fog(0, 8));
  EXPECT_TRUE(field().Fog(9, 8));
}

TEST_F(DrawModeTest, ADragThatLeavesTheFieldStartsAfreshWhenItComesBack) {
  doc->drawLayer = COVDoc::kToolBuildings;
  Click(37, 5);
  // Pixel 1010 lies beyond the 1000 of a field 40 squares wide. If the line went on from (37, 5),
  // the next drag would set the 26 squares of rows 5 to 30; the count of 2 shows it begins anew.
  doc->DrawDrag(1010, Px(5), 0);  // beyond the battlefield: nothing, and the line breaks
  doc->DrawDrag(Px(37), Px(30), 0);
  int set = 0;
  for (int y = 0; y < 40; ++y) set += field().Building(37, y);
  EXPECT_EQ(set, 2);
}

// The object tool opens a dialog per square, so a drag must neither open one nor walk along the
// line. A jump of seven columns therefore redraws a single square.
TEST_F(DrawModeTest, ADragWithTheDialogToolsOnlyRedrawsWhereThePointerIs) {
  doc->drawLayer = COVDoc::kToolObjects;
  doc->DrawDrag(Px(2), Px(2), 0);
  platform.ClearRecords();
  doc->DrawDrag(Px(9), Px(2), 0);
  EXPECT_EQ(platform.redrawnSquares, (std::vector<Rect>{{9, 2, 1, 1}}));
  EXPECT_TRUE(platform.calls.end() ==
              std::find(platform.calls.begin(), platform.calls.end(), "EditSquareObject"));
}

// Buildings and fog have a getter each, while the two setup areas are bits in one area value and
// are read through `HasArea`.
INSTANTIATE_TEST_SUITE_P(
    Flags, DrawFlagToolTest,
    ::testing::Values(
        FlagCase{"Buildings", COVDoc::kToolBuildings,
                 [](const CField& f, int x, int y) { return f.Building(x, y); }},
        FlagCase{"Fog", COVDoc::kToolFog,
                 [](const CField& f, int x, int y) { return f.Fog(x, y); }},
        FlagCase{"SetupA", COVDoc::kToolSetupA,
                 [](const CField& f, int x, int y) { return f.HasArea(x, y, CField::kSetupA); }},
        FlagCase{"SetupB", COVDoc::kToolSetupB,
                 [](const CField& f, int x, int y) { return f.HasArea(x, y, CField::kSetupB); }}),
    ov::test::CaseName());

// The tool must change its own flag and nothing else on the square, both when setting and when
// clearing.
TEST_F(DrawModeTest, FlagToolsLeaveTheTerrainAndTheOtherFlags) {
  FillTerrain(7);
  doc->drawLayer = COVDoc::kToolFog;
  field().SetBuilding(3, 3, true);
  Click(3, 3);
  EXPECT_TRUE(field().Fog(3, 3));
  EXPECT_TRUE(field().Building(3, 3));
  EXPECT_EQ(field().Terrain(3, 3), 7);
  RightClick(3, 3);
  EXPECT_FALSE(field().Fog(3, 3));
  EXPECT_TRUE(field().Building(3, 3));
}

// ---- Portals ----------------------------------------------------------------------

TEST_F(DrawModeTest, PortalIsMadeInTwoClicks) {
  doc->SetDrawTool(COVDoc::kToolPortalFirstEnd);
  platform.ClearRecords();

  // The first click only remembers the square in `portalStart`, moves to the second-end tool and
  // draws a marker; the field has no portal yet.
  Click(2, 3);
  EXPECT_EQ(doc->drawLayer, COVDoc::kToolPortalSecondEnd);
  EXPECT_EQ(doc->portalStart, (CPoint{2, 3}));
  EXPECT_FALSE(field().HasPortal(2, 3));
  EXPECT_EQ(platform.portalMarkers, (std::vector<CPoint>{{2, 3}}));

  // The second click stores the portal on the first square, pointing at the second. It then
  // returns to the first-end tool with `portalStart` at (-1, -1), which stands for no portal
  // waiting. The marker list holds (2, 3) twice because it is drawn again on completion, with no
  // redraw of the squares or the view.
  Click(7, 1);
  EXPECT_EQ(doc->drawLayer, COVDoc::kToolPortalFirstEnd);
  EXPECT_EQ(doc->portalStart, (CPoint{-1, -1}));
  EXPECT_EQ(field().Portal(2, 3), (CPoint{7, 1}));
  EXPECT_EQ(platform.portalMarkers, (std::vector<CPoint>{{2, 3}, {2, 3}}));
  EXPECT_TRUE(platform.redrawnSquares.empty());
  EXPECT_EQ(platform.refreshViewCount, 0);
}

TEST_F(DrawModeTest, PortalMayLeadToItselfOrToAnotherPortal) {
  doc->drawLayer = COVDoc::kToolPortalFirstEnd;
  // A square that already has a portal may be a second end, as the last click shows, though it
  // cannot be a first end.
  field().SetPortal(9, 9, 1, 1);
  Click(4, 4);
  Click(4, 4);
  EXPECT_EQ(field().Portal(4, 4), (CPoint{4, 4}));
  Click(5, 5);
  Click(9, 9);
  EXPECT_EQ(field().Portal(5, 5), (CPoint{9, 9}));
}

// The click has to leave no trace: no waiting start, no change of tool and no call to the
// platform, so the existing portal cannot be overwritten.
TEST_F(DrawModeTest, FirstEndOnASquareWithAPortalIsIgnored) {
  doc->drawLayer = COVDoc::kToolPortalFirstEnd;
  field().SetPortal(2, 3, 7, 1);
  Click(2, 3);
  EXPECT_EQ(doc->drawLayer, COVDoc::kToolPortalFirstEnd);
  EXPECT_EQ(doc->portalStart, (CPoint{-1, -1}));
  EXPECT_TRUE(platform.calls.empty());
}

TEST_F(DrawModeTest, RightClickCancelsTheWaitingPortal) {
  doc->drawLayer = COVDoc::kToolPortalFirstEnd;
  Click(4, 6);
  platform.ClearRecords();

  // The click may be anywhere. What is redrawn is the waiting square (4, 6), to take its marker
  // off the screen, not the square that was clicked.
  RightClick(20, 20);
  EXPECT_EQ(doc->drawLayer, COVDoc::kToolPortalFirstEnd);
  EXPECT_EQ(doc->portalStart, (CPoint{-1, -1}));
  EXPECT_FALSE(field().HasPortal(4, 6));
  EXPECT_EQ(platform.redrawnSquares, (std::vector<Rect>{{4, 6, 1, 1}}));
  EXPECT_TRUE(platform.portalMarkers.empty());
}

TEST_F(DrawModeTest, RemovingAPortalRedrawsItsSpanAndEveryOtherPortal) {
  doc->drawLayer = COVDoc::kToolPortalFirstEnd;
  // Runs from (8, 3) to (2, 1), so its span starts at (2, 1) and is 7 squares wide, columns 2 to
  // 8, and 3 high, rows 1 to 3. That is the first rectangle expected below.
  field().SetPortal(8, 3, 2, 1);
  field().SetPortal(10, 12, 12, 12);
  field().SetPortal(20, 5, 20, 5);
  field().SetPortal(50, 5, 1, 1);  // outside the 40 x 40 in use

  RightClick(8, 3);
  EXPECT_FALSE(field().HasPortal(8, 3));
  EXPECT_EQ(platform.redrawnSquares, (std::vector<Rect>{{2, 1, 7, 3}, {8, 3, 1, 1}}));
  // Rows outside, columns inside.
  EXPECT_EQ(platform.portalMarkers, (std::vector<CPoint>{{20, 5}, {10, 12}}));
  EXPECT_EQ(doc->drawLayer, COVDoc::kToolPortalFirstEnd);

  platform.ClearRecords();
  RightClick(8, 3);  // no portal left there
  EXPECT_TRUE(platform.calls.empty());
}

// Both portal tools work by clicks alone, so neither button may draw, or record a call, while
// dragging.
TEST_F(DrawModeTest, DraggingWithThePortalToolDrawsNothing) {
  doc->drawLayer = COVDoc::kToolPortalFirstEnd;
  doc->DrawDrag(Px(3), Px(3), 0);
  doc->drawLayer = COVDoc::kToolPortalSecondEnd;
  doc->DrawDrag(Px(3), Px(3), 1);
  EXPECT_TRUE(platform.calls.empty());
}

// ---- Fill All ------------------------------------------------------------------------

TEST_F(DrawModeTest, FillAllKeepsObjectsAndMessagesAndClearsTheRest) {
  // Leaves columns 0 to 19 and rows 0 to 9 in use. Columns 3 and 30 then get the same contents,
  // one inside and one outside, to show that filling stops at the edge.
  doc->SetFieldSize(20, 10);
  for (int x : {3, 30}) {  // (30, 5) lies outside the battlefield in use
    field().SetBuilding(x, 5, true);
    field().SetFog(x, 5, true);
    field().SetArea(x, 5, CField::kSetupA | CField::kSetupB | CField::kObjectiveA1, true);
    field().SetPortal(x, 5, 1, 1);
    field().SetObjectType(x, 5, CField::kWeapon);
    field().SetObjectAmount(x, 5, 50);
    field().SetObjectWeapon(x, 5, 3);
    field().SetMessage(x, 5, "hello");
    field().SetTerrain(x, 5, 9);
  }
  doc->drawLayer = COVDoc::kToolSetupA;
  // Needed for the button below: with these layers showing, button 2 fills the field, while with 0
  // it would choose tool 2.
  doc->moreLayers = 1;
  doc->brushTile = 42;
  doc->fieldImageValid = 1;
  ov::test::Arranged(*doc);
  platform.ClearRecords();

  doc->DrawToolButton(2);  // "Fill All"

  EXPECT_FALSE(field().Building(3, 5));
  EXPECT_FALSE(field().Fog(3, 5));
  EXPECT_FALSE(field().HasArea(3, 5, CField::kSetupA));
  EXPECT_FALSE(field().HasArea(3, 5, CField::kSetupB));
  // Only the two setup bits are cleared; the objective, held in the same area value, stays.
  EXPECT_TRUE(field().HasArea(3, 5, CField::kObjectiveA1));
  EXPECT_FALSE(field().HasPortal(3, 5));
  EXPECT_EQ(field().Terrain(3, 5), 42);
  EXPECT_EQ(field().Terrain(19, 9), 42);
  EXPECT_EQ(field().ObjectType(3, 5), CField::kWeapon);
  // The object keeps its type and weapon, but its amount goes from 50 to 1.
  EXPECT_EQ(field().ObjectAmount(3, 5), 1);
  EXPECT_EQ(field().PeekObjectWeapon(3, 5), 3);
  EXPECT_EQ(field().Message(3, 5), "hello");

  EXPECT_TRUE(field().Building(30, 5));
  EXPECT_TRUE(field().HasPortal(30, 5));
  EXPECT_EQ(field().Terrain(30, 5), 9);
  // Column 20 is the first one outside the field and still has the terrain it started with.
  EXPECT_EQ(field().Terrain(20, 0), 0);

  EXPECT_EQ(doc->drawLayer, COVDoc::kToolSetupA);
  EXPECT_EQ(doc->fieldImageValid, 0);
  EXPECT_EQ(platform.refreshViewCount, 1);
}

// Tile 1200 is past the last tile, 999, so filling must not write it into the terrain.
TEST_F(DrawModeTest, FillAllWithADamagedBrushTileKeepsTheTerrain) {
  FillTerrain(7);
  doc->brushTile = 1200;
  doc->FillAll();
  EXPECT_EQ(field().Terrain(0, 0), 7);
}

// ---- Object dialog ---------------------------------------------------------------------

struct StoreCase {
  const char* name;
  Form form;
  // What the square holds after OK. It starts with type 11, amount 99 and weapon 7, so any of
  // these numbers in a row means that byte was left alone.
  int type, amount, weapon;
};

class DrawStoreObjectTest : public DrawModeTest, public ::testing::WithParamInterface<StoreCase> {};

// Gives each field its own number, so the stored amount shows which field it came from: 11 can
// only be ammunition rounds and 33 only weapon rounds. `fill` may be null; otherwise it changes
// single fields afterwards.
Form WithChoice(int choice, void (*fill)(Form&)) {
  Form f;
  f.choice = choice;
  f.ammoType = 2;
  f.ammoRounds = 11;
  f.toughness = 22;
  f.weapon = 4;
  f.weaponRounds = 33;
  f.accuracy = 44;
  f.stealth = 55;
  if (fill) fill(f);
  return f;
}

TEST_P(DrawStoreObjectTest, OkStoresTheChosenObject) {
  const StoreCase& c = GetParam();
  field().SetObjectType(6, 6, CField::kAccuracyBonus);
  field().SetObjectAmount(6, 6, 99);
  field().SetObjectWeapon(6, 6, 7);
  doc->drawLayer = COVDoc::kToolObjects;
  // Queued before the click, which takes it as the dialog's answer.
  platform.squareObjectAnswers.push_back(c.form);

  Click(6, 6);

  EXPECT_EQ(field().ObjectType(6, 6), c.type);
  EXPECT_EQ(field().ObjectAmount(6, 6), c.amount);
  EXPECT_EQ(field().PeekObjectWeapon(6, 6), c.weapon);
  EXPECT_EQ(platform.redrawnSquares, (std::vector<Rect>{{6, 6, 1, 1}}));
}

// The ammunition list counts from 0 and the stored types from 1, so entry 2 becomes type 3 and
// entry 7 becomes type 8; with no entry selected, type 1 is stored. The weapon byte changes only
// for the weapon choice. Unlimited rounds, -1 in the form, are stored as 255, and 0 rounds become
// 1. Choosing no object resets the type and leaves amount and weapon behind.
INSTANTIATE_TEST_SUITE_P(
    Choices, DrawStoreObjectTest,
    ::testing::Values(
        StoreCase{"NoObject", WithChoice(Form::kNoObject, nullptr), 0, 99, 7},
        StoreCase{"Ammunition", WithChoice(Form::kAmmunition, nullptr), 3, 11, 7},
        StoreCase{"AmmunitionOfTheLastType",
                  WithChoice(Form::kAmmunition, [](Form& f) { f.ammoType = 7; }), 8, 11, 7},
        StoreCase{"AmmunitionWithoutAType",
                  WithChoice(Form::kAmmunition, [](Form& f) { f.ammoType = -1; }), 1, 11, 7},
        StoreCase{"Armor", WithChoice(Form::kArmor, nullptr), 9, 22, 7},
        StoreCase{"Weapon", WithChoice(Form::kWeapon, nullptr), 10, 33, 4},
        StoreCase{"UnlimitedWeaponStoredAs255",
                  WithChoice(Form::kWeapon, [](Form& f) { f.weaponRounds = -1; }), 10, 255, 4},
        StoreCase{"WeaponWithNoRoundsStoresOne",
                  WithChoice(Form::kWeapon, [](Form& f) { f.weaponRounds = 0; }), 10, 1, 4},
        StoreCase{"AttackAccuracyBonus", WithChoice(Form::kAccuracy, nullptr), 11, 44, 7},
        StoreCase{"StealthSkillImprovement", WithChoice(Form::kStealth, nullptr), 12, 55, 7},
        StoreCase{"NoChoiceChangesNothing", WithChoice(Form::kNoChoice, nullptr), 11, 99, 7}),
    ov::test::CaseName());

TEST_F(DrawModeTest, CancelledObjectDialogChangesNothingButRedraws) {
  field().SetObjectType(6, 6, CField::kArmor);
  field().SetObjectAmount(6, 6, 40);
  doc->drawLayer = COVDoc::kToolObjects;
  Click(6, 6);  // unscripted: cancelled
  EXPECT_EQ(platform.squareObjectRequests.size(), 1u);
  EXPECT_EQ(field().ObjectType(6, 6), CField::kArmor);
  EXPECT_EQ(field().ObjectAmount(6, 6), 40);
  EXPECT_EQ(platform.redrawnSquares, (std::vector<Rect>{{6, 6, 1, 1}}));
}

// Shared by two suites. The one that stores the form straight back does not read `expected`, so
// its rows leave that empty.
struct OpenCase {
  const char* name;
  int type, amount, weapon;
  Form expected;
};

// The square has a single amount byte, and the dialog shows it in the field of each kind of object
// at once; `shown` therefore fills three of them. Weapon rounds are passed separately because a
// stored 255 opens as -1 there and as 255 elsewhere.
Form Opening(int choice, int ammoType, int weapon, int shown, int weaponRounds, int stealth) {
  Form f;
  f.choice = choice;
  f.ammoType = ammoType;
  f.ammoRounds = f.toughness = f.accuracy = shown;
  f.weapon = weapon;
  f.weaponRounds = weaponRounds;
  f.stealth = stealth;
  return f;
}

class DrawOpenObjectTest : public DrawModeTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(DrawOpenObjectTest, DialogOpensWithTheSquaresObject) {
  const OpenCase& c = GetParam();
  for (int i = 0; i < 5; ++i) doc->weapons[i].name = "Gun " + std::to_string(i);
  // Written straight into the arrays instead of through the setters, so that values outside the
  // normal ranges reach the dialog exactly as given.
  field().objectType[CField::Index(6, 6)] = uint8_t(c.type);
  field().objectAmount[CField::Index(6, 6)] = uint8_t(c.amount);
  field().weaponOfObject[CField::Index(6, 6)] = uint8_t(c.weapon);

  const ov::DrawDialogsUi::SquareObjectDialog dialog = doc->SquareObjectDialogAt(6, 6);

  EXPECT_EQ(dialog.form, c.expected);
  EXPECT_EQ(dialog.weaponCount, 5);
  EXPECT_EQ(dialog.weaponNames[4], "Gun 4");
  EXPECT_EQ(dialog.ammoTypeNames, doc->ammoTypeNames);
}

// The reverse of storing: type 4 opens as ammunition entry 3. Squares without ammunition open with
// entry 1 selected, except for an unknown type such as 13, which selects neither a choice nor an
// entry. Amounts and weapon numbers out of range are shown as stored, not corrected.
INSTANTIATE_TEST_SUITE_P(
    Squares, DrawOpenObjectTest,
    ::testing::Values(
        OpenCase{"NoObject", 0, 1, 2, Opening(Form::kNoObject, 1, 2, 1, 1, 1)},
        OpenCase{"AmmunitionOfType3", 4, 120, 2, Opening(Form::kAmmunition, 3, 2, 120, 120, 120)},
        OpenCase{"Armor", 9, 30, 0, Opening(Form::kArmor, 1, 0, 30, 30, 30)},
        OpenCase{"UnlimitedWeaponShowsMinusOne", 10, 255, 3,
                 Opening(Form::kWeapon, 1, 3, 255, -1, 255)},
        OpenCase{"AccuracyAboveItsRange", 11, 251, 1,
                 Opening(Form::kAccuracy, 1, 1, 251, 251, 251)},
        OpenCase{"Stealth", 12, 60, 1, Opening(Form::kStealth, 1, 1, 60, 60, 60)},
        OpenCase{"UnknownTypeSelectsNothing", 13, 5, 1, Opening(Form::kNoChoice, -1, 1, 5, 5, 5)},
        OpenCase{"DamagedAmountShowsZero", 9, 0, 1, Opening(Form::kArmor, 1, 1, 0, 0, 0)},
        OpenCase{"WeaponPastTheListKeepsItsSlot", 10, 5, 7, Opening(Form::kWeapon, 1, 7, 5, 5, 5)},
        OpenCase{"DamagedWeaponByteAsStored", 10, 5, 230, Opening(Form::kWeapon, 1, 230, 5, 5, 5)}),
    ov::test::CaseName());

TEST_F(DrawModeTest, AWeaponTheListDoesNotReachIsAnEntryOfItsOwn) {
  for (int i = 0; i < 5; ++i) doc->weapons[i].name = "Gun " + std::to_string(i);
  // Only slots 0 to 4 have names here, so 230 is on no list entry and the dialog has to name it
  // separately.
  field().weaponOfObject[CField::Index(6, 6)] = 230;
  EXPECT_EQ(doc->SquareObjectDialogAt(6, 6).outsideWeaponName, "Weapon #230");
  EXPECT_EQ(field().weaponOfObject[CField::Index(6, 6)], 230);  // opening changes nothing
  field().weaponOfObject[CField::Index(6, 6)] = 4;
  EXPECT_EQ(doc->SquareObjectDialogAt(6, 6).outsideWeaponName, "");
}

// "OK" on the dialog as it opened stores the bytes the square held, damaged ones included.
class DrawUntouchedObjectTest : public DrawModeTest,
                                public ::testing::WithParamInterface<OpenCase> {};

// Opening and storing must cancel out for damaged bytes too. A weapon with 0 rounds keeps its 0
// here, although 0 rounds entered over a different object are stored as 1 in the earlier suite.
TEST_P(DrawUntouchedObjectTest, StoresTheSameBytes) {
  const OpenCase& c = GetParam();
  for (int i = 0; i < 5; ++i) doc->weapons[i].name = "Gun " + std::to_string(i);
  const size_t k = CField::Index(6, 6);
  field().objectType[k] = uint8_t(c.type);
  field().objectAmount[k] = uint8_t(c.amount);
  field().weaponOfObject[k] = uint8_t(c.weapon);
  doc->StoreSquareObject(6, 6, doc->SquareObjectDialogAt(6, 6).form);
  EXPECT_EQ(field().objectType[k], c.type);
  EXPECT_EQ(field().objectAmount[k], c.amount);
  EXPECT_EQ(field().weaponOfObject[k], c.weapon);
}

INSTANTIATE_TEST_SUITE_P(Squares, DrawUntouchedObjectTest,
                         ::testing::Values(OpenCase{"AmmunitionOf0", 3, 0, 2, {}},
                                           OpenCase{"AmmunitionOf255", 8, 255, 2, {}},
                                           OpenCase{"ArmorOf251", 9, 251, 0, {}},
                                           OpenCase{"WeaponRoundsOf254", 10, 254, 3, {}},
                                           OpenCase{"WeaponRoundsOf0", 10, 0, 3, {}},
                                           OpenCase{"WeaponPastTheList", 10, 20, 150, {}},
                                           OpenCase{"DamagedWeaponByte", 10, 20, 230, {}},
                                           OpenCase{"AccuracyOf0", 11, 0, 1, {}},
                                           OpenCase{"StealthOf180", 12, 180, 1, {}},
                                           OpenCase{"NoObjectWithAmount0", 0, 0, 9, {}},
                                           OpenCase{"DamagedType", 200, 0, 255, {}}),
                         ov::test::CaseName());

TEST_F(DrawModeTest, WeaponListEndsAtTheFirstEmptySlot) {
  // A new document has no named weapon, so the list ends at slot 0.
  EXPECT_EQ(doc->SquareObjectDialogAt(0, 0).weaponCount, 0);  // "EmptyWeaponSlot#0"
  for (int i = 0; i < ov::kWeaponSlots; ++i) doc->weapons[i].name = "W" + std::to_string(i);
  // The list stops at this slot even though the ones after it have names, which gives 150. Once
  // the slot is renamed, all 200 count again.
  doc->weapons[150].name = "Empty";
  EXPECT_EQ(doc->SquareObjectDialogAt(0, 0).weaponCount, 150);
  doc->weapons[150].name = "W";
  EXPECT_EQ(doc->SquareObjectDialogAt(0, 0).weaponCount, 200);
}

TEST_F(DrawModeTest, BrushOpensTheObjectDialogOnceForEverySquare) {
  doc->drawLayer = COVDoc::kToolObjects;
  doc->SetDrawSize(2);
  Form armor;
  armor.choice = Form::kArmor;
  armor.toughness = 15;
  // One answer for each of the 5 x 5 squares, since a dialog without an answer counts as cancelled
  // and would store no armor.
  for (int i = 0; i < 25; ++i) platform.squareObjectAnswers.push_back(armor);

  Click(10, 10);
  EXPECT_EQ(platform.squareObjectRequests.size(), 25u);
  for (int x = 8; x <= 12; ++x)
    for (int y = 8; y <= 12; ++y) EXPECT_EQ(field().ObjectType(x, y), CField::kArmor);
  EXPECT_EQ(field().ObjectType(13, 10), CField::kNoObject);
  // Columns outside, rows inside; each square redrawn after its dialog.
  EXPECT_EQ(platform.redrawnSquares.front(), (Rect{8, 8, 1, 1}));
  EXPECT_EQ(platform.redrawnSquares[1], (Rect{8, 9, 1, 1}));
  // The first dialog is followed by its own redraw before the second opens, so the user sees each
  // object as it is stored.
  EXPECT_EQ(platform.calls[0], "EditSquareObject");
  EXPECT_EQ(platform.calls[1], "RedrawSquares");

  platform.ClearRecords();
  Click(0, 0);  // nine of the 25 squares lie on the field
  EXPECT_EQ(platform.squareObjectRequests.size(), 9u);
}

TEST_F(DrawModeTest, ObjectsAreErasedByTheRightButtonAndOnlyRedrawnByADrag) {
  doc->drawLayer = COVDoc::kToolObjects;
  doc->SetDrawSize(1);
  for (int x = 4; x <= 6; ++x) field().SetObjectType(x, 5, CField::kArmor);

  // Each drag redraws the nine squares of the brush, 18 in all, without opening a dialog or
  // erasing anything. Only the right click below clears the objects.
  doc->DrawDrag(Px(5), Px(5), 0);
  doc->DrawDrag(Px(5), Px(5), 1);
  EXPECT_TRUE(platform.squareObjectRequests.empty());
  EXPECT_EQ(field().ObjectType(5, 5), CField::kArmor);
  EXPECT_EQ(platform.redrawnSquares.size(), 18u);

  RightClick(5, 5);
  for (int x = 4; x <= 6; ++x) EXPECT_EQ(field().ObjectType(x, 5), CField::kNoObject);
}

// ---- Message dialog ---------------------------------------------------------------------

TEST_F(DrawModeTest, MessageDialogStoresReplacesAndRemoves) {
  doc->drawLayer = COVDoc::kToolMessages;
  field().SetMessage(3, 3, "old");
  // Taken one per click, in this order: a new text, a cancel, an empty text that removes the
  // message, and 300 characters, of which 250 are kept. A cancel and an empty text must stay
  // distinct, as only the second changes the square.
  platform.fieldMessageAnswers = {std::string("Watch out"), std::nullopt, std::string(),
                                  std::string(300, 'x')};

  Click(3, 3);
  EXPECT_EQ(platform.fieldMessageRequests.back(), "old");
  EXPECT_EQ(field().Message(3, 3), "Watch out");
  Click(3, 3);  // cancelled
  EXPECT_EQ(field().Message(3, 3), "Watch out");
  Click(3, 3);
  EXPECT_EQ(field().Message(3, 3), "");
  Click(3, 3);  // a platform that lets more through is cut to the limit
  EXPECT_EQ(field().Message(3, 3), std::string(250, 'x'));
  EXPECT_EQ(platform.redrawnSquares.size(), 4u);
}

TEST_F(DrawModeTest, MessagesAreNotErasedNorAskedForWhileDragging) {
  doc->drawLayer = COVDoc::kToolMessages;
  field().SetMessage(3, 3, "stay");
  // Unlike with the object tool, the right button does not erase here; this click and the drag
  // each redraw one square and change nothing.
  RightClick(3, 3);
  doc->DrawDrag(Px(3), Px(3), 0);
  EXPECT_EQ(field().Message(3, 3), "stay");
  EXPECT_TRUE(platform.fieldMessageRequests.empty());
  EXPECT_EQ(platform.redrawnSquares.size(), 2u);
}

// ---- Battlefield size --------------------------------------------------------------------

struct SizeCase {
  const char* name;
  int width, height;
  bool accepted;
};

class DrawFieldSizeTest : public DrawModeTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(DrawFieldSizeTest, BoundsAre20To80By10To80) {
  const SizeCase& c = GetParam();
  // Set by hand so that the outcome can be told apart: an accepted size resets it to 0, and a
  // refused one leaves 1 along with the 40 x 40 field.
  doc->fieldImageValid = 1;
  EXPECT_EQ(doc->SetFieldSize(c.width, c.height), c.accepted);
  EXPECT_EQ(doc->fieldWidth, c.accepted ? c.width : 40);
  EXPECT_EQ(doc->fieldHeight, c.accepted ? c.height : 40);
  EXPECT_EQ(doc->fieldPixelWidth, 25 * doc->fieldWidth);
  EXPECT_EQ(doc->fieldPixelHeight, 25 * doc->fieldHeight);
  EXPECT_EQ(doc->viewWidth, 25 * doc->fieldWidth);
  EXPECT_EQ(doc->fieldImageValid, c.accepted ? 0 : 1);
  EXPECT_EQ(platform.refreshViewCount, c.accepted ? 1 : 0);
}

// The refused sizes miss a limit by exactly one: 19 and 81 across, 9 and 81 down.
INSTANTIATE_TEST_SUITE_P(Sizes, DrawFieldSizeTest,
                         ::testing::Values(SizeCase{"Smallest20x10", 20, 10, true},
                                           SizeCase{"TooNarrow19x20", 19, 20, false},
                                           SizeCase{"Largest80x80", 80, 80, true},
                                           SizeCase{"TooWide81x40", 81, 40, false},
                                           SizeCase{"TooLow40x9", 40, 9, false},
                                           SizeCase{"TooHigh40x81", 40, 81, false},
                                           SizeCase{"Square20x20", 20, 20, true}),
                         ov::test::CaseName());

TEST_F(DrawModeTest, FieldSizeDialogChangesTheSizeAndKeepsTheSquares) {
  // Lies outside the 30 x 25 field chosen below. The value must survive the smaller size and be
  // there again when the field goes back to 40 x 40.
  field().SetTerrain(35, 35, 500);
  // One answer for each of the four dialogs below, in order; the empty one is a cancel.
  platform.fieldSizeAnswers = {std::nullopt, ov::DrawDialogsUi::FieldSize{30, 25},
                               ov::DrawDialogsUi::FieldSize{30, 25},
                               ov::DrawDialogsUi::FieldSize{40, 40}};

  doc->OnFieldSize();  // cancelled
  EXPECT_EQ(platform.fieldSizeRequests.back(), (ov::DrawDialogsUi::FieldSize{40, 40}));
  EXPECT_EQ(doc->fieldWidth, 40);

  doc->OnFieldSize();
  EXPECT_EQ(doc->fieldWidth, 30);
  EXPECT_EQ(doc->fieldHeight, 25);
  EXPECT_EQ(platform.refreshViewCount, 1);

  doc->OnFieldSize();  // unchanged: nothing runs
  EXPECT_EQ(platform.fieldSizeRequests.back(), (ov::DrawDialogsUi::FieldSize{30, 25}));
  EXPECT_EQ(platform.refreshViewCount, 1);

  doc->OnFieldSize();
  EXPECT_EQ(field().Terrain(35, 35), 500);
}

// ---- Panel ------------------------------------------------------------------------------

struct ButtonCase {
  const char* name;
  int moreLayers, drawLayer;
  // Indexed by button number, like the tools in the next field.
  std::array<bool, 5> enabled;
  std::array<int, 5> toolAfterPress;  // -1: "Fill All", the tool stays
};

class DrawToolButtonTest : public DrawModeTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DrawToolButtonTest, EnablingAndTools) {
  const ButtonCase& c = GetParam();
  for (int b = 0; b < 5; ++b) {
    // Set afresh for each button, because the press in the round before may have changed the tool.
    doc->moreLayers = c.moreLayers;
    doc->drawLayer = c.drawLayer;
    EXPECT_EQ(doc->DrawToolButtonEnabled(b), c.enabled[b]) << "button " << b;
    platform.ClearRecords();
    doc->fieldImageValid = 1;
    // Pressed even when it is disabled: it then chooses the tool that is already active, and still
    // invalidates the image and refreshes the view.
    doc->DrawToolButton(b);
    EXPECT_EQ(doc->drawLayer, c.toolAfterPress[b] == -1 ? c.drawLayer : c.toolAfterPress[b]);
    EXPECT_EQ(doc->fieldImageValid, 0);
    EXPECT_EQ(platform.refreshViewCount, 1);
    EXPECT_EQ(doc->moreLayers, c.moreLayers);
  }
  // The buttons are 0 to 4, so 5 must read as disabled.
  EXPECT_FALSE(doc->DrawToolButtonEnabled(5));
}

// `moreLayers` switches the five buttons between two sets: tools 0, 1, 2, 3, 9 and tools 5, 6,
// fill, 8, 9. The button of the active tool is the disabled one. If the active tool is not in the
// set showing, like tool 2 in the second set, all are enabled; the same goes for the portal's
// second end, tool 4, which no button chooses.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DrawToolButtonTest,
    ::testing::Values(
        ButtonCase{
            "NormalToolDisablesNormal", 0, 0, {false, true, true, true, true}, {0, 1, 2, 3, 9}},
        ButtonCase{
            "PortalToolDisablesPortals", 0, 3, {true, true, true, false, true}, {0, 1, 2, 3, 9}},
        // A portal waiting for its second end: "Portals" still works.
        ButtonCase{
            "PortalSecondEndKeepsPortals", 0, 4, {true, true, true, true, true}, {0, 1, 2, 3, 9}},
        ButtonCase{
            "MessageToolDisablesMessages", 0, 9, {true, true, true, true, false}, {0, 1, 2, 3, 9}},
        ButtonCase{
            "MoreSetupADisablesSetupA", 1, 5, {false, true, true, true, true}, {5, 6, -1, 8, 9}},
        ButtonCase{
            "MoreWithAPlainToolEnablesAll", 1, 2, {true, true, true, true, true}, {5, 6, -1, 8, 9}},
        ButtonCase{
            "MoreObjectsDisablesObjects", 1, 8, {true, true, true, false, true}, {5, 6, -1, 8, 9}}),
    ov::test::CaseName());

TEST_F(DrawModeTest, PanelSettings) {
  // Block sides are held between 1 and 10, so 0 becomes 1 and 11 becomes 10.
  doc->SetTileBlock(0, 11);
  EXPECT_EQ(doc->blockWidth, 1);
  EXPECT_EQ(doc->blockHeight, 10);
  doc->SetTileBlock(3, 2);
  EXPECT_EQ(doc->blockWidth, 3);
  EXPECT_EQ(doc->blockHeight, 2);

  doc->SetDrawSize(3);
  EXPECT_EQ(doc->drawSize, 3);

  doc->SetDrawTool(COVDoc::kToolFog);
  doc->SetDrawTool(7);  // there is no tool 7
  EXPECT_EQ(doc->drawLayer, COVDoc::kToolFog);
  doc->SetDrawTool(COVDoc::kToolNormal);
  platform.ClearRecords();

  doc->ToggleMoreLayers();
  EXPECT_EQ(doc->moreLayers, 1);
  EXPECT_TRUE(platform.calls.empty()) << "More... changes nothing else";
  doc->ToggleMoreLayers();
  EXPECT_EQ(doc->moreLayers, 0);

  doc->fieldImageValid = 1;
  // The grid is on at the start, so one toggle turns it off, and the field image has to be rebuilt
  // without it.
  doc->ToggleFieldGrid();
  EXPECT_EQ(doc->gridShown, 0);
  EXPECT_EQ(doc->fieldImageValid, 0);
  EXPECT_EQ(platform.refreshViewCount, 1);
  // The grid can be toggled with the normal tool but not with the fog tool.
  EXPECT_TRUE(doc->FieldGridToggleEnabled());
  doc->drawLayer = COVDoc::kToolFog;
  EXPECT_FALSE(doc->FieldGridToggleEnabled());

  doc->SelectBrushTile(437);
  EXPECT_EQ(doc->brushTile, 437);
  EXPECT_EQ(platform.markedDrawBarTile, 437);
}

TEST_F(DrawModeTest, PageButtonsWrapAround) {
  struct Step {
    // A pointer to a member function, so that one table can mix presses of both page buttons.
    void (COVDoc::*press)();
    int page;
  };
  // The steps build on each other from page 0: back wraps to 9, forward wraps to 0, then 1, then
  // back to 0.
  const Step steps[] = {{&COVDoc::PreviousTerrainPage, 9},
                        {&COVDoc::NextTerrainPage, 0},
                        {&COVDoc::NextTerrainPage, 1},
                        {&COVDoc::PreviousTerrainPage, 0}};
  for (const Step& s : steps) {
    (doc.get()->*s.press)();
    EXPECT_EQ(doc->terrainPage, s.page);
    EXPECT_EQ(platform.drawBarPage, s.page);
  }
  doc->SetTerrainPage(9);
  doc->NextTerrainPage();
  EXPECT_EQ(doc->terrainPage, 0);
  doc->SetTerrainPage(4);
  EXPECT_EQ(platform.drawBarPage, 4);
}

}  // namespace
