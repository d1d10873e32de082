// The small rules the widgets call instead of deciding for themselves: zoom range, squares in
// the battlefield, the working folder a blank name means, the first view's terrain changes,
// and the Draw panel's palette pages, tile texts and sheet layout.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "FakePlatform.h"
#include "model/COVDoc.h"
#include "model/Zoom.h"
#include "modes/TerrainPalette.h"
#include "modes/ViewRules.h"
#include "support/CaseNames.h"

namespace {

using ov::test::PrintTo;

// Calls free functions with plain numbers or a small document and checks them mostly at the edges:
// the last valid value, the first one beyond it, and negative input. Two groups are table-driven:
// a struct holds the name, the input and the expected result of a row, and one test body reads it
// through GetParam and runs once per row. Tests that need a document build their own on a
// FakePlatform, which has to be declared first because the document takes it.
struct PageCase {
  const char* name;
  int page, previous, next;
};

// Adds nothing of its own; it only ties the row type to the test below.
class PalettePageTest : public testing::TestWithParam<PageCase> {};

// The palette has pages 0 to 9, and stepping past either end wraps around. A page outside the
// range also lands on a valid one: from -1 and from 10 alike, back gives 9 and on gives 0.
TEST_P(PalettePageTest, GotoPageStepsAndWraps) {
  const PageCase& c = GetParam();
  EXPECT_EQ(ov::PreviousPalettePage(c.page), c.previous);
  EXPECT_EQ(ov::NextPalettePage(c.page), c.next);
}

INSTANTIATE_TEST_SUITE_P(Pages, PalettePageTest,
                         testing::Values(PageCase{"FirstWrapsBack", 0, 9, 1},
                                         PageCase{"Middle", 4, 3, 5},
                                         PageCase{"LastWrapsOn", 9, 8, 0},
                                         PageCase{"BelowTheRange", -1, 9, 0},
                                         PageCase{"AboveTheRange", 10, 9, 0}),
                         ov::test::CaseName());

// Showing a page does not wrap as stepping does: 12 stops at the last page, 9.
TEST(PalettePage, ShownPageStaysOnThePalette) {
  EXPECT_EQ(ov::ClampPalettePage(-3), 0);
  EXPECT_EQ(ov::ClampPalettePage(7), 7);
  EXPECT_EQ(ov::ClampPalettePage(12), 9);
}

// The two steps build on each other: back from 0 wraps to 9, and on from there returns to 0.
TEST(PalettePage, DocumentCommandsFollowTheSameSteps) {
  ov::FakePlatform platform;
  COVDoc doc(platform, "");
  doc.SetTerrainPage(0);
  doc.PreviousTerrainPage();
  EXPECT_EQ(doc.terrainPage, 9);
  doc.NextTerrainPage();
  EXPECT_EQ(doc.terrainPage, 0);
}

TEST(PaletteTileText, NamesTheTileOrNothingOffTheTable) {
  ov::FakePlatform platform;
  COVDoc doc(platform, "");
  doc.terrainTypes[305].name = "Marsh";
  EXPECT_EQ(ov::PaletteTileText(doc, 305), "Tile 305: Marsh");
  EXPECT_EQ(ov::PaletteTileText(doc, -1), "");
  // The number of slots is itself the first tile number past the end.
  EXPECT_EQ(ov::PaletteTileText(doc, ov::kTerrainSlots), "");
}

// Both sizes have to match exactly; a single extra pixel row already makes the sheet a wide one.
TEST(TerrainSheetLayout, OnlyExactly250By2500IsNarrow) {
  EXPECT_EQ(ov::NarrowTerrainSheet(250, 2500), 1);
  EXPECT_EQ(ov::NarrowTerrainSheet(250, 2501), 0);
  EXPECT_EQ(ov::NarrowTerrainSheet(1000, 625), 0);
  EXPECT_EQ(ov::TerrainTilesPerRow(1), 10);
  EXPECT_EQ(ov::TerrainTilesPerRow(0), 40);
  // Only 1 selects the narrow layout. Other values such as 7 fall back to 40 tiles per row.
  EXPECT_EQ(ov::TerrainTilesPerRow(7), 40);
}

// Tiles are 25 pixels square. With 40 in a row tile 37 is in column 37, at 37 * 25 = 925; with 10
// in a row it is in row 3, column 7, at (175,75). Tiles off the table give (-25,-25), outside the
// sheet.
TEST(TerrainSheetLayout, TileOriginsInBothLayoutsAndOffTheTable) {
  const auto origin = [](int tile, int narrow) {
    const ov::SheetPoint p = ov::TerrainTileOrigin(tile, narrow);
    return std::pair(p.x, p.y);
  };
  EXPECT_EQ(origin(37, 0), std::pair(925, 0));
  EXPECT_EQ(origin(37, 1), std::pair(175, 75));
  EXPECT_EQ(origin(999, 0), std::pair(975, 600));
  EXPECT_EQ(origin(999, 1), std::pair(225, 2475));
  EXPECT_EQ(origin(-1, 0), std::pair(-25, -25));
  EXPECT_EQ(origin(ov::kTerrainSlots, 1), std::pair(-25, -25));
}

// The levels are 0 to 3, and anything outside stops at the nearer end.
TEST(ViewRules, ZoomStaysWithinTheFourLevels) {
  EXPECT_EQ(ov::ClampZoom(-1), 0);
  EXPECT_EQ(ov::ClampZoom(2), 2);
  EXPECT_EQ(ov::ClampZoom(4), 3);
}

// Every screen pixel shows a field pixel of the square whose screen span holds it, and each
// square's first screen pixel shows its frame line, at every zoom level.
TEST(ViewRules, EverySquareShowsItsFrameLineAtEveryZoom) {
  for (int zoom = 0; zoom < 4; ++zoom) {
    SCOPED_TRACE(testing::Message() << "zoom " << zoom);
    for (int i = 0; i < 80; ++i) {
      // The end is the next square's start, so the screen spans of neighbouring squares neither
      // overlap nor leave a gap.
      const int start = ov::ToScreen(zoom, 25 * i), end = ov::ToScreen(zoom, 25 * i + 25);
      EXPECT_EQ(ov::ShownFieldPixel(zoom, start), 25 * i) << "square " << i;
      for (int s = start; s < end; ++s) {
        const int shown = ov::ShownFieldPixel(zoom, s);
        ASSERT_GE(shown, 25 * i) << "screen " << s;
        ASSERT_LT(shown, 25 * i + 25) << "screen " << s;
        // Moving right on the screen must never move back in the field, also across the border
        // between two squares.
        ASSERT_LE(ov::ShownFieldPixel(zoom, s - 1), shown) << "screen " << s;
      }
      EXPECT_EQ(ov::FirstShownPixel(zoom, 25 * i), start);
    }
  }
  // Field pixels 100 to 124 (square 4) at zoom "2" fill screen pixels 75 to 93.
  EXPECT_EQ(ov::FirstShownPixel(1, 100), 75);
  // 125 * 3 / 4 is 93.75 and rounds down to 93, where square 5 begins.
  EXPECT_EQ(ov::FirstShownPixel(1, 125), 93);
  // 92 * 4 / 3 is 122.67 and reads as 123, so this direction rounds up. Rounding down would let a
  // square's first screen pixel show the square before it.
  EXPECT_EQ(ov::ShownFieldPixel(1, 92), 123);
}

TEST(ViewRules, ZoomKeepsTheCentreOfTheWindow) {
  // A 400 pixels wide window at zoom "3" scrolled to 300 has field pixel 500 in its middle.
  EXPECT_EQ(ov::ScrollKeepingCentre(2, 3, 300, 400), 800);  // 1000 - 200
  // Level 2 is full size, 0 half, 1 three quarters and 3 double. Half of the middle pixel 500 is
  // 250, less half the window's 400.
  EXPECT_EQ(ov::ScrollKeepingCentre(2, 0, 300, 400), 50);   // 250 - 200
  EXPECT_EQ(ov::ScrollKeepingCentre(2, 1, 300, 400), 175);  // 375 - 200
  // The way back from the first check: 800 + 200 is screen pixel 1000 at double size, which is
  // field pixel 500 again.
  EXPECT_EQ(ov::ScrollKeepingCentre(3, 2, 800, 400), 300);
  // Near the origin the window cannot scroll before the field.
  EXPECT_EQ(ov::ScrollKeepingCentre(2, 0, 0, 400), 0);
}

struct SquareCase {
  const char* name;
  int fieldWidth, fieldHeight, x, y;
  bool inField;
};

class InFieldTest : public testing::TestWithParam<SquareCase> {};

// Columns run from 0 to the width less one, and rows likewise, so 40 is already outside a width of
// 40. A width of 200 still does not admit column 80, because the stored grid sets a limit too.
TEST_P(InFieldTest, OnlySquaresOfTheBattlefieldInUse) {
  const SquareCase& c = GetParam();
  ov::FakePlatform platform;
  COVDoc doc(platform, "");
  doc.fieldWidth = c.fieldWidth;
  doc.fieldHeight = c.fieldHeight;
  EXPECT_EQ(ov::InField(doc, c.x, c.y), c.inField);
}

INSTANTIATE_TEST_SUITE_P(Squares, InFieldTest,
                         testing::Values(SquareCase{"Corner", 40, 30, 0, 0, true},
                                         SquareCase{"LastSquare", 40, 30, 39, 29, true},
                                         SquareCase{"PastTheWidth", 40, 30, 40, 0, false},
                                         SquareCase{"PastTheHeight", 40, 30, 0, 30, false},
                                         SquareCase{"NegativeColumn", 40, 30, -1, 5, false},
                                         SquareCase{"NegativeRow", 40, 30, 5, -1, false},
                                         // A damaged size never reaches past the stored grid.
                                         SquareCase{"BeyondTheStoredGrid", 200, 200, 80, 0, false},
                                         SquareCase{"NegativeSize", -5, 30, 0, 0, false}),
                         ov::test::CaseName());

TEST(ViewRules, BlankWorkingFolderMeansOriginalFiles) {
  EXPECT_EQ(ov::WorkingFolderOrOriginal(""), "OriginalFiles");
  EXPECT_EQ(ov::WorkingFolderOrOriginal("Mine"), "Mine");
}

TEST(ViewRules, FirstViewTerrainChangesIntoItself) {
  ov::FakePlatform platform;
  COVDoc doc(platform, "");
  // These two entries start with other values, one of them negative, to show that existing entries
  // are overwritten. The loop also checks two entries the test left alone.
  doc.terrainTypes[3].changesTo = 700;
  doc.terrainTypes[999].changesTo = -1;
  ov::TerrainChangesToThemselves(doc);
  for (int i : {0, 3, 500, 999}) EXPECT_EQ(doc.terrainTypes[size_t(i)].changesTo, i);
}

}  // namespace
