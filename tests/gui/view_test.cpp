// The battlefield view: zoom arithmetic, the field image and its overlays, the roster,
// painting at each zoom level, live drawing and the routing of mouse input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "model/COVDoc.h"
#include "model/Zoom.h"
#include "platform/Platform.h"
#include "support/CaseNames.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"
#include "view/FieldInputHandler.h"
#include "view/FieldRenderer.h"
#include "view/UnitGraphic.h"

namespace {

using ov::test::PrintTo;

using ov::FieldRenderer;

// ---------------------------------------------------------------------------------------
// Sheets made here: every terrain tile a colour of its own with a marker pixel at (3, 4);
// unit graphics of sizes 1 to 3, each view a colour of its own.

QRgb TileColour(int n) { return qRgb(n % 256, 40 + n / 256 * 20, 90); }
// A marker cannot be mistaken for a tile's ground: its blue is 20 to 23 for tiles 0 to 999, while
// a tile's is 90. Green and blue together name the tile; number 300 gives green 44 and blue 21.
QRgb TileMarker(int n) { return qRgb(250, n % 256, 20 + n / 256); }

const QRgb kKey = qRgb(10, 20, 30);  // the unit sheet's transparent colour
// Scheme k shows in the green part and base colour j in the red, so each of the 640 pairs has its
// own colour.
QRgb SchemeColour(int k, int j) { return qRgb(60 + 10 * j, 3 * k, 220); }

struct UnitCell {
  int size;
  QPoint at;  // graphic position: orthogonal view here, diagonal view right of it
  QRgb orthogonal;
  QRgb diagonal;
};
// Reddish colours mark the orthogonal views and greenish ones the diagonal, so a pixel tells the
// facing, and the last digits tell the size. Each graphic takes 25 pixels for each step of size,
// twice that across for its two views: size 3 fills x 300 to 449.
const UnitCell kCells[] = {
    {1, {0, 100}, qRgb(200, 10, 10), qRgb(10, 200, 10)},
    {2, {100, 100}, qRgb(201, 11, 11), qRgb(11, 201, 11)},
    {3, {300, 100}, qRgb(202, 12, 12), qRgb(12, 202, 12)},
};

// Lays out 1000 tiles of 25 pixels, 40 to a row and 25 rows. Tile 999 is in column 39 and row 24,
// so it starts at (975, 600).
QImage TerrainSheet() {
  QImage sheet(1000, 625, QImage::Format_RGB32);
  QPainter painter(&sheet);
  for (int n = 0; n < 1000; ++n) {
    const QPoint o(n % 40 * 25, n / 40 * 25);
    painter.fillRect(QRect(o, QSize(25, 25)), QColor(TileColour(n)));
    painter.fillRect(QRect(o + QPoint(3, 4), QSize(1, 1)), QColor(TileMarker(n)));
  }
  return sheet;
}

QImage UnitSheet() {
  QImage sheet(800, 300, QImage::Format_RGB32);
  // Filled with the key colour first, so whatever is not painted afterwards counts as transparent.
  sheet.fill(kKey);
  // The colour table at the top of the sheet: 16 schemes to a row, each 50 pixels wide, with ten
  // colours 5 pixels apart. Colour 3 of scheme 17 lies at (50 + 15 + 2, 10 + 2) = (67, 12). The
  // table ends above y 100, where the graphics start.
  for (int k = 0; k < 64; ++k)
    for (int j = 0; j < 10; ++j)
      sheet.setPixel(k % 16 * 50 + 5 * j + 2, k / 16 * 10 + 2, SchemeColour(k, j));
  QPainter painter(&sheet);
  for (const UnitCell& c : kCells) {
    const int n = 25 * c.size;
    painter.fillRect(QRect(c.at, QSize(n, n)), QColor(c.orthogonal));
    painter.fillRect(QRect(c.at + QPoint(n, 0), QSize(n, n)), QColor(c.diagonal));
    // A transparent pixel and one of base colour 0, which the schemes recolour.
    painter.fillRect(QRect(c.at + QPoint(1, 1), QSize(1, 1)), QColor(kKey));
    painter.fillRect(QRect(c.at + QPoint(2, 2), QSize(1, 1)), QColor(SchemeColour(0, 0)));
  }
  return sheet;
}

class RecordingPlatform : public ov::DialogUi {
 public:
  // Lets the fixture pass this object straight to the document, which takes an ov::Platform.
  operator ov::Platform() { return ov::Platform::Of(*this); }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

// A small document on the sheets above; square (x, y) holds terrain (x + 7y) mod 1000.
class ViewTest : public testing::Test {
 protected:
  ViewTest() : doc(platform, "") {
    // The scheme table lives outside the fixture, so colours left by an earlier test would
    // otherwise show up in this one.
    ov::ResetColourSchemeTable();
    sets.terrainSheet = TerrainSheet();
    sets.unitSheet = UnitSheet();
    // Fills all 80 x 80 squares, though the field starts at 40 x 40, so tests may enlarge it
    // without setting terrain again.
    for (int x = 0; x < 80; ++x)
      for (int y = 0; y < 80; ++y) doc.battlefield.SetTerrain(x, y, Tile(x, y));
    Resize(40, 40);
  }

  // A step right adds 1 and a step down adds 7, so neighbouring squares differ and a tile drawn
  // one square off is noticed. Within 80 x 80 the largest number is 79 + 553 = 632, so the modulo
  // never comes into play there.
  static int Tile(int x, int y) { return (x + 7 * y) % 1000; }
  // The colour of square (x, y)'s tile away from its marker pixel.
  static QRgb Ground(int x, int y) { return TileColour(Tile(x, y)); }

  void Resize(int w, int h) {
    doc.fieldWidth = w;
    doc.fieldHeight = h;
    // The sizes are written directly into the document, so the values derived from them must be
    // computed anew and the image marked stale by hand.
    doc.ComputeSizes();
    doc.fieldImageValid = 0;
  }

  // Sets the mode and tool and rebuilds the image.
  const QImage& Build(int mode, int layer = 0) {
    doc.mode = mode;
    doc.drawLayer = layer;
    doc.ComputeSizes();
    doc.fieldImageValid = 0;
    // Calls the renderer directly, without a widget. The reference returned is to the renderer's
    // own image, so the next Build changes what an earlier result shows; check one picture before
    // asking for the next.
    renderer.Rebuild();
    return renderer.Image();
  }

  // A unit made from template 0 with the graphic of `cell` in both stances.
  CArmy& AddUnit(int slot, const UnitCell& cell, int x, int y) {
    auto unit = std::make_shared<CArmy>(doc.unitTemplates[0], 0);
    // Both stances get the same graphic, so a change of stance shows in nothing but the stance
    // mark. A position of (-1, -1) means the unit is not placed.
    for (int s = 0; s < 2; ++s) {
      unit->SetSize(s, cell.size);
      unit->SetGraphic(s, {cell.at.x(), cell.at.y()});
    }
    unit->fieldX = x;
    unit->fieldY = y;
    doc.armyUnits[size_t(slot)] = unit;
    return *unit;
  }

  // The order of these members matters: the document is built on the platform, and the renderer on
  // the document and the sheets.
  RecordingPlatform platform;
  COVDoc doc;
  CBitmapSets sets;
  FieldRenderer renderer{doc, sets};
};

// Pixels of `image` inside `r` that are nearly black (a letter's strokes).
int DarkPixels(const QImage& image, const QRect& r) {
  // Counts dark pixels because the shape of a letter depends on the font in use. A pixel counts
  // when all three parts are below 90. The test tiles have a blue of exactly 90, so bare ground
  // never counts. The rectangle must lie inside the image.
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90) ++n;
    }
  return n;
}

// Compares the colours as "#rrggbb" names, which leaves alpha out and makes a failure easy to
// read. It ends in a stream, so callers can add text of their own with <<.
#define EXPECT_PIXEL(image, x, y, colour)                                  \
  EXPECT_EQ(QColor((image).pixel((x), (y))).name(), QColor(colour).name()) \
      << "at (" << (x) << ", " << (y) << ")"

// ---------------------------------------------------------------------------------------
// Zoom arithmetic

struct ZoomCase {
  // One row of the zoom table. The zoom level counts from 0, so button "1" is level 0.
  const char* name;
  int zoom;
  int screen;  // a window position, no scrolling
  int field;   // the field pixel it is
};

class ZoomCases : public testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomCases, ScreenToField) {
  const ZoomCase& c = GetParam();
  EXPECT_EQ(ov::ToField(c.zoom, c.screen), c.field);
}

// Each level multiplies by its factor and rounds down: 2, about 4/3, 1 and 1/2. At level 1
// position 75 gives 99.99..., hence 99, and 76 gives 101. At level 3 position -1 gives -0.5 and
// becomes -1; rounding to 0 would turn a point left of the field into its first column.
INSTANTIATE_TEST_SUITE_P(
    View, ZoomCases,
    testing::Values(
        // Button "2": the double 1.3333333 is a little less than four thirds.
        ZoomCase{"zoom2_75_is_99_square3", 1, 75, 99}, ZoomCase{"zoom2_76", 1, 76, 101},
        ZoomCase{"zoom2_18", 1, 18, 23}, ZoomCase{"zoom2_3", 1, 3, 3},
        // Button "1": square 1 starts on screen at 12, and screen 12 is still square 0.
        ZoomCase{"zoom1_12_is_24_square0", 0, 12, 24}, ZoomCase{"zoom1_13", 0, 13, 26},
        ZoomCase{"zoom3_75", 2, 75, 75}, ZoomCase{"zoom4_75", 3, 75, 37},
        ZoomCase{"zoom4_negative_rounds_down", 3, -1, -1}),
    ov::test::CaseName());

TEST(ViewZoom, ScreenSizes) {
  EXPECT_EQ(ov::ToScreen(0, 25), 12);   // square 1 starts at 12 with button "1"
  EXPECT_EQ(ov::ToScreen(1, 100), 75);  // square 4 at 75 with button "2"
  // 25 * 0.75 is 18.75, cut to 18. Squares at this zoom are therefore not all the same width on
  // the screen.
  EXPECT_EQ(ov::ToScreen(1, 25), 18);
  EXPECT_EQ(ov::ToScreen(2, 25), 25);
  EXPECT_EQ(ov::ToScreen(3, 25), 50);
  EXPECT_EQ(ov::ToScreen(0, -1), -1);  // halved towards minus infinity
}

TEST_F(ViewTest, ScrollExtentByModeAndZoom) {
  // In the field modes the extent is 25 pixels a square times the zoom: 40 squares give 1000, and
  // half of that at level 0. The Pick Army modes ignore the zoom and use the roster's 5 * 75 by 25
  // * 95.
  struct Case {
    int mode, zoom, width, height;
  } cases[] = {{ov::kModeDraw, 0, 500, 250},      {ov::kModeDraw, 1, 750, 375},
               {ov::kModeDraw, 2, 1000, 500},     {ov::kModePlaceArmyA, 3, 2000, 1000},
               {ov::kModeEnding, 1, 750, 375},    {ov::kModePickArmyA, 3, 375, 2375},
               {ov::kModePickArmyB, 0, 375, 2375}};
  COVView view(doc, sets);
  view.resize(300, 200);
  Resize(40, 20);
  for (const Case& c : cases) {
    doc.mode = c.mode;
    view.SetZoom(c.zoom);
    EXPECT_EQ(doc.viewWidth, c.width) << c.mode << " " << c.zoom;
    EXPECT_EQ(doc.viewHeight, c.height) << c.mode << " " << c.zoom;
    // A scroll bar covers just what does not fit in the window, and its range is 0 when everything
    // fits.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(),
              std::max(0, c.width - view.viewport()->width()));
    EXPECT_EQ(view.verticalScrollBar()->maximum(),
              std::max(0, c.height - view.viewport()->height()));
  }
}

// ---------------------------------------------------------------------------------------
// The field image

TEST_F(ViewTest, TerrainTilesAndGrid) {
  // By the fixture's rule this square would hold tile 17, so tile 37 proves that the renderer
  // reads the square's own terrain.
  doc.battlefield.SetTerrain(3, 2, 37);
  const QImage& image = Build(ov::kModeDraw, ov::kToolNormal);
  ASSERT_EQ(image.size(), QSize(1000, 1000));
  EXPECT_PIXEL(image, 75 + 3, 50 + 4, TileMarker(37));  // the tile is copied whole
  EXPECT_PIXEL(image, 75 + 10, 50 + 10, TileColour(37));
  // The 26 x 26 frames share their lines; the last column and row have no closing line.
  EXPECT_PIXEL(image, 75, 60, FieldRenderer::kBlack);
  EXPECT_PIXEL(image, 85, 50, FieldRenderer::kBlack);
  EXPECT_PIXEL(image, 100, 60, FieldRenderer::kBlack);
  // Column 39 starts at x 975, so its frame would close at x 1000, one pixel past the image.
  EXPECT_PIXEL(image, 999, 10, Ground(39, 0));
  EXPECT_PIXEL(image, 10, 999, Ground(0, 39));

  doc.gridShown = 0;
  const QImage& plain = Build(ov::kModeDraw, ov::kToolNormal);
  EXPECT_PIXEL(plain, 75, 60, TileColour(37));
}

TEST_F(ViewTest, TerrainOutsideTheSheetIsBlack) {
  // 1000 is the first number past the sheet and -3 lies before it; 999 is the last tile and must
  // still be drawn.
  doc.battlefield.SetTerrain(1, 1, 1000);
  doc.battlefield.SetTerrain(2, 1, -3);
  doc.battlefield.SetTerrain(3, 1, 999);
  doc.gridShown = 0;
  const QImage& image = Build(ov::kModeDraw, ov::kToolNormal);
  EXPECT_PIXEL(image, 30, 30, FieldRenderer::kBlack);
  EXPECT_PIXEL(image, 55, 30, FieldRenderer::kBlack);
  EXPECT_PIXEL(image, 80, 30, TileColour(999));

  // A sheet too small for a tile, or none at all, leaves the background.
  sets.terrainSheet = sets.terrainSheet.copy(0, 0, 1000, 30);
  const QImage& cut = Build(ov::kModeDraw, ov::kToolNormal);
  // The sheet now ends at y 30, while tile 999 starts at y 600.
  EXPECT_PIXEL(cut, 80, 30, FieldRenderer::kBlack);
  sets.terrainSheet = QImage();
  EXPECT_PIXEL(Build(ov::kModeDraw, ov::kToolNormal), 10, 10, FieldRenderer::kBlack);
}

TEST_F(ViewTest, AnyTerrainSheetFormatIsDrawn) {
  // This format takes three bytes a pixel where the test sheet had four, so copying that relied on
  // the old layout would give wrong colours.
  sets.terrainSheet = sets.terrainSheet.convertToFormat(QImage::Format_RGB888);
  doc.gridShown = 0;
  EXPECT_PIXEL(Build(ov::kModeDraw, ov::kToolNormal), 30, 30, Ground(1, 1));
}

struct OverlayCase {
  const char* name;
  int layer;
  // A plain function pointer is enough, because the lambdas in the table capture nothing.
  void (*mark)(CField&, int x, int y);
  QRgb colour;
};

// Takes the parameter through WithParamInterface, because ViewTest already derives from
// testing::Test and TestWithParam would bring in a second one.
class DrawOverlays : public ViewTest, public testing::WithParamInterface<OverlayCase> {};

TEST_P(DrawOverlays, InnerSquareOfMarkedSquaresOnly) {
  const OverlayCase& c = GetParam();
  c.mark(doc.battlefield, 4, 3);
  const QImage& image = Build(ov::kModeDraw, c.layer);
  // Square (4, 3) starts at (100, 75). The overlay fills pixels 2 to 21 of the square in both
  // directions, which leaves a rim of the tile around it; pixels 1 and 22 are checked for that.
  const int p = 100, q = 75;
  EXPECT_PIXEL(image, p + 2, q + 2, c.colour);
  EXPECT_PIXEL(image, p + 21, q + 21, c.colour);
  EXPECT_PIXEL(image, p + 1, q + 10, Ground(4, 3));
  EXPECT_PIXEL(image, p + 22, q + 10, Ground(4, 3));
  EXPECT_PIXEL(image, p + 10, q + 22, Ground(4, 3));
  // No grid with any tool but Normal, and unmarked squares show their tile.
  EXPECT_PIXEL(image, p, q + 10, Ground(4, 3));
  EXPECT_PIXEL(image, p + 27, q + 10, Ground(5, 3));
}

INSTANTIATE_TEST_SUITE_P(
    View, DrawOverlays,
    testing::Values(
        OverlayCase{"Buildings", 1, [](CField& f, int x, int y) { f.SetBuilding(x, y, true); },
                    FieldRenderer::kRed},
        OverlayCase{"SetupA", 5,
                    [](CField& f, int x, int y) { f.SetArea(x, y, CField::kSetupA, true); },
                    FieldRenderer::kBlue},
        OverlayCase{"SetupB", 6,
                    [](CField& f, int x, int y) { f.SetArea(x, y, CField::kSetupB, true); },
                    FieldRenderer::kCyan},
        OverlayCase{"Objects", 8, [](CField& f, int x, int y) { f.SetObjectType(x, y, 3); },
                    FieldRenderer::kMint},
        OverlayCase{"Messages", 9, [](CField& f, int x, int y) { f.SetMessage(x, y, "Hold"); },
                    FieldRenderer::kLime}),
    ov::test::CaseName());

TEST_F(ViewTest, OverlaysBelongToTheirTool) {
  // Two marks on one square, so the colour shows which of them the chosen tool draws.
  doc.battlefield.SetBuilding(4, 3, true);
  doc.battlefield.SetObjectType(4, 3, 3);
  EXPECT_PIXEL(Build(ov::kModeDraw, ov::kToolMessages), 110, 85,
               Ground(4, 3));  // Messages shows no building or object
  EXPECT_PIXEL(Build(ov::kModeDraw, ov::kToolFog), 110, 85, Ground(4, 3));  // Fog
  EXPECT_PIXEL(Build(ov::kModeDraw, ov::kToolBuildings), 110, 85, FieldRenderer::kRed);
}

TEST_F(ViewTest, FogIsADiagonalCrossHatchOverTheTile) {
  doc.battlefield.SetFog(4, 4, true);
  const QImage& image = Build(ov::kModeDraw, ov::kToolFog);
  // Square (4, 4) starts at (100, 100): its diagonal pixels are on the hatch.
  EXPECT_PIXEL(image, 102, 102, FieldRenderer::kTeal);
  EXPECT_PIXEL(image, 110, 110, FieldRenderer::kTeal);
  EXPECT_PIXEL(image, 103, 102, Ground(4, 4));
  EXPECT_PIXEL(image, 100, 100, Ground(4, 4));  // outside the inner square
  // The inner square has 400 pixels and one diagonal line across it has 20. A count between 40 and
  // 200 rules out both a solid fill and a single line, without fixing the exact pattern.
  int teal = 0;
  for (int y = 102; y <= 121; ++y)
    for (int x = 102; x <= 121; ++x) teal += image.pixel(x, y) == FieldRenderer::kTeal;
  EXPECT_GT(teal, 40);
  EXPECT_LT(teal, 200);
}

TEST_F(ViewTest, PortalMarkersWithThePortalTools) {
  doc.battlefield.SetPortal(2, 2, 5, 6);
  for (int layer : {3, 4}) {
    const QImage& image = Build(ov::kModeDraw, layer);
    // The first end starts at (50, 50) and is filled from pixel 3 to 22 of its square. The second
    // end, at (125, 150), is filled from 1 to 20. The two marks are thus shifted against each
    // other by two pixels.
    EXPECT_PIXEL(image, 53, 53, FieldRenderer::kGreen);
    EXPECT_PIXEL(image, 72, 72, FieldRenderer::kGreen);
    EXPECT_PIXEL(image, 52, 52, Ground(2, 2));
    EXPECT_PIXEL(image, 126, 151, FieldRenderer::kRed);
    EXPECT_PIXEL(image, 145, 170, FieldRenderer::kRed);
    EXPECT_PIXEL(image, 146, 171, Ground(5, 6));
    // The 3-pixel line from (65, 65) to (138, 163), here at its middle.
    EXPECT_PIXEL(image, 101, 114, FieldRenderer::kDarkBlue);
  }
  EXPECT_PIXEL(Build(ov::kModeDraw, ov::kToolNormal), 60, 60, Ground(2, 2));
}

TEST_F(ViewTest, WaitingPortalStartKeepsItsMark) {
  // A portal whose second end has not been chosen yet is not on the battlefield. Its start is kept
  // in the document and shown while the second end tool is in use. Square 7 starts at 175, so 185
  // is inside the mark.
  doc.portalStart = {7, 7};
  EXPECT_PIXEL(Build(ov::kModeDraw, ov::kToolPortalSecondEnd), 185, 185, FieldRenderer::kGreen);
  EXPECT_PIXEL(Build(ov::kModeDraw, ov::kToolPortalFirstEnd), 185, 185, Ground(7, 7));
}

TEST_F(ViewTest, PlaceArmySetupFrames) {
  doc.battlefield.SetArea(3, 3, CField::kSetupA, true);
  doc.battlefield.SetArea(5, 3, CField::kSetupB, true);
  // The left edges of the two marked squares and their common top edge. The frames are one pixel
  // wide, at pixels 2 and 21, so pixel 3 already shows the tile again.
  const int pa = 75, pb = 125, q = 75;
  const QImage& a = Build(ov::kModePlaceArmyA);
  EXPECT_PIXEL(a, pa + 2, q + 10, FieldRenderer::kBlue);
  EXPECT_PIXEL(a, pa + 21, q + 10, FieldRenderer::kBlue);
  EXPECT_PIXEL(a, pa + 10, q + 2, FieldRenderer::kBlue);
  EXPECT_PIXEL(a, pa + 3, q + 10, Ground(3, 3));
  EXPECT_PIXEL(a, pa, q + 10, Ground(3, 3));  // no grid
  // While army A is being placed, the setup area of army B stays hidden.
  EXPECT_PIXEL(a, pb + 2, q + 10, Ground(5, 3));
  const QImage& b = Build(ov::kModePlaceArmyB);
  EXPECT_PIXEL(b, pb + 2, q + 10, FieldRenderer::kCyan);
  EXPECT_PIXEL(b, pa + 2, q + 10, Ground(3, 3));
  doc.showSetupArea = 0;
  EXPECT_PIXEL(Build(ov::kModePlaceArmyB), pb + 2, q + 10, Ground(5, 3));
}

struct EndingCase {
  const char* name;
  void (*mark)(CField&, int x, int y);
  QRect rect;  // relative to the square's origin, first to last pixel
  QRgb fill;
};

class EndingMarks : public ViewTest, public testing::WithParamInterface<EndingCase> {};

TEST_P(EndingMarks, FilledLetteredAndFramed) {
  const EndingCase& c = GetParam();
  // Square (2, 1) starts at (50, 25), the origin used below.
  c.mark(doc.battlefield, 2, 1);
  const QImage& image = Build(ov::kModeEnding);
  const QPoint o(50, 25);
  const QRect r = c.rect.translated(o);
  // Sampled one pixel in from the corner, because a mark that starts at the square's own corner
  // has the red frame over its first row and column.
  EXPECT_PIXEL(image, r.left() + 1, r.top() + 1, c.fill);
  EXPECT_PIXEL(image, r.right(), r.bottom(), c.fill);
  EXPECT_GT(DarkPixels(image, r), 0) << "letter";
  EXPECT_PIXEL(image, o.x(), o.y() + 12, FieldRenderer::kRed);
  EXPECT_PIXEL(image, o.x() + 24, o.y() + 12, FieldRenderer::kRed);
  EXPECT_PIXEL(image, o.x() + 12, o.y() + 24, FieldRenderer::kRed);
  // The frame covers pixels 0 to 24, so pixel 25 already belongs to the next square and must be
  // clean.
  EXPECT_PIXEL(image, o.x() + 25, o.y() + 12, Ground(3, 1));
  // Unmarked squares: the tile, no frame.
  EXPECT_PIXEL(image, 100, 37, Ground(4, 1));
}

// The four objective marks sit in the corners and leave pixel 12 free between them. The recover
// mark lies in the middle, from 6 to 17. The two victory point marks are set apart, 3 to 14 and 9
// to 20, so both can be seen when a square has both.
INSTANTIATE_TEST_SUITE_P(
    View, EndingMarks,
    testing::Values(
        EndingCase{"ObjectiveA1",
                   [](CField& f, int x, int y) { f.SetArea(x, y, CField::kObjectiveA1, true); },
                   QRect(QPoint(0, 0), QPoint(11, 11)), FieldRenderer::kBlue},
        EndingCase{"ObjectiveA2",
                   [](CField& f, int x, int y) { f.SetArea(x, y, CField::kObjectiveA2, true); },
                   QRect(QPoint(13, 0), QPoint(23, 11)), FieldRenderer::kBlue},
        EndingCase{"ObjectiveB1",
                   [](CField& f, int x, int y) { f.SetArea(x, y, CField::kObjectiveB1, true); },
                   QRect(QPoint(0, 13), QPoint(11, 23)), FieldRenderer::kCyan},
        EndingCase{"ObjectiveB2",
                   [](CField& f, int x, int y) { f.SetArea(x, y, CField::kObjectiveB2, true); },
                   QRect(QPoint(13, 13), QPoint(23, 23)), FieldRenderer::kCyan},
        EndingCase{"RecoverB", [](CField& f, int x, int y) { f.SetRecoverSides(x, y, 2); },
                   QRect(QPoint(6, 6), QPoint(17, 17)), FieldRenderer::kCyan},
        EndingCase{"VictoryPointsA", [](CField& f, int x, int y) { f.SetVictoryPointsA(x, y, 1); },
                   QRect(QPoint(3, 3), QPoint(14, 14)), FieldRenderer::kMint},
        EndingCase{"VictoryPointsB",
                   [](CField& f, int x, int y) { f.SetVictoryPointsB(x, y, 250); },
                   QRect(QPoint(9, 9), QPoint(20, 20)), FieldRenderer::kMint}),
    ov::test::CaseName());

TEST_F(ViewTest, EndingMarksOverlapInOrder) {
  CField& f = doc.battlefield;
  // All three marks go on one square. Pixel 4 lies in the objective mark (0 to 11) and in mark "A"
  // (3 to 14), so its colour shows which was drawn later.
  f.SetArea(2, 1, CField::kObjectiveA1, true);
  f.SetVictoryPointsA(2, 1, 5);
  f.SetVictoryPointsB(2, 1, 5);
  const QImage& image = Build(ov::kModeEnding);
  EXPECT_PIXEL(image, 50 + 1, 25 + 1, FieldRenderer::kBlue);    // objective 1 alone
  EXPECT_PIXEL(image, 50 + 4, 25 + 4, FieldRenderer::kMint);    // "A" over objective 1
  EXPECT_PIXEL(image, 50 + 20, 25 + 20, FieldRenderer::kMint);  // "B" last
  EXPECT_PIXEL(image, 50, 25, FieldRenderer::kRed);
  EXPECT_PIXEL(image, 50 + 12, 25 + 1, Ground(2, 1));  // between the objective marks
  // In the other modes the ending marks are not shown.
  EXPECT_PIXEL(Build(ov::kModePlaceArmyA), 50 + 1, 25 + 1, Ground(2, 1));
}

// ---------------------------------------------------------------------------------------
// Placed units

TEST_F(ViewTest, PlacedUnitsWithFacingSchemeAndTransparency) {
  // The same graphic is placed twice: once with a scheme and the facing it was made with, once
  // turned to facing 1, which takes the diagonal view.
  CArmy& small = AddUnit(0, kCells[0], 2, 3);
  small.SetColourScheme(5);
  CArmy& diagonal = AddUnit(7, kCells[0], 6, 3);
  diagonal.SetFacing(1);
  const QImage& image = Build(ov::kModePlaceArmyA);
  EXPECT_PIXEL(image, 50 + 10, 75 + 10, kCells[0].orthogonal);
  EXPECT_PIXEL(image, 50 + 1, 75 + 1, Ground(2, 3));  // transparent
  // The graphic has base colour 0 at this pixel, so it must come out as colour 0 of scheme 5.
  EXPECT_PIXEL(image, 50 + 2, 75 + 2, SchemeColour(5, 0));
  EXPECT_PIXEL(image, 150 + 10, 75 + 10, kCells[0].diagonal);
  // Units are drawn only in the Place Army modes.
  EXPECT_PIXEL(Build(ov::kModeDraw, ov::kToolBuildings), 50 + 10, 75 + 10, Ground(2, 3));
  EXPECT_PIXEL(Build(ov::kModeEnding), 50 + 10, 75 + 10, Ground(2, 3));
}

TEST_F(ViewTest, SecondStanceMarksEverySquareOfTheUnit) {
  // A unit of size 2 covers four squares, (4, 4) to (5, 5). Each of them must carry its own letter
  // near its upper left corner, with the graphic still visible at pixel 20.
  CArmy& big = AddUnit(3, kCells[1], 4, 4);
  big.SetCurrentStance(1);
  AddUnit(4, kCells[1], 10, 4);  // first stance: no marks
  const QImage& image = Build(ov::kModePlaceArmyB);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const int p = (4 + i) * 25, q = (4 + j) * 25;
      EXPECT_GT(DarkPixels(image, QRect(QPoint(p + 2, q + 2), QPoint(p + 11, q + 13))), 0)
          << i << "," << j;
      EXPECT_PIXEL(image, p + 20, q + 20, kCells[1].orthogonal);
    }
  // The second unit starts at (250, 100). Its first square is searched at the same place and must
  // hold no letter.
  EXPECT_EQ(DarkPixels(image, QRect(QPoint(252, 102), QPoint(261, 113))), 0);
}

TEST_F(ViewTest, UnitsOffTheFieldOrWithoutGraphicDrawNothing) {
  // If the position -1 were taken as a square, this graphic would cover pixels -25 to 49 and show
  // in the field's corner. Pixel (5, 5) is checked for that below.
  AddUnit(0, kCells[2], -1, -1);
  AddUnit(5, kCells[1], -1, -1).SetCurrentStance(1);  // unplaced, second stance: no marks
  AddUnit(1, kCells[2], 40, 0);                       // just beyond the right edge
  // The graphic would run from 950 to 1024, but the image ends at 999. Its last pixel must still
  // be filled.
  AddUnit(2, kCells[2], 38, 38);  // reaches past the corner: drawn as far as the image goes
  CArmy& unset = AddUnit(3, kCells[0], 0, 10);
  unset.SetGraphic(0, {-1, -1});
  // With no graphic of its own and no template to take one from, the unit is left out and its
  // square shows the ground.
  unset.templateSlot = 200;  // a damaged byte naming no template
  const QImage& image = Build(ov::kModePlaceArmyA);
  EXPECT_PIXEL(image, 5, 5, Ground(0, 0));
  EXPECT_PIXEL(image, 990, 10, Ground(39, 0));
  EXPECT_PIXEL(image, 999, 999, kCells[2].orthogonal);
  EXPECT_PIXEL(image, 10, 260, Ground(0, 10));
  EXPECT_EQ(DarkPixels(image, QRect(QPoint(2, 2), QPoint(11, 13))), 0);
}

TEST_F(ViewTest, UnsetGraphicTakesTheTemplates) {
  doc.unitTemplates[4].SetGraphic(0, {kCells[0].at.x(), kCells[0].at.y()});
  CArmy& unit = AddUnit(0, kCells[2], 1, 1);
  // The size is the unit's own; only the graphic position comes from template 4.
  unit.SetSize(0, 1);
  unit.SetGraphic(0, {-1, -1});
  unit.templateSlot = 4;
  EXPECT_PIXEL(Build(ov::kModePlaceArmyA), 25 + 10, 25 + 10, kCells[0].orthogonal);
  EXPECT_EQ(unit.Graphic(0).x, -1);  // drawing does not change the unit
}

// ---------------------------------------------------------------------------------------
// The roster

TEST_F(ViewTest, RosterInThePickArmyModes) {
  AddUnit(7, kCells[0], -1, -1);    // column 2, row 1
  AddUnit(0, kCells[2], 3, 3);      // size 3 fills the cell's upper 75 x 75
  AddUnit(99, kCells[1], -1, -1);   // the last cell
  AddUnit(124, kCells[0], -1, -1);  // the last slot a side picks, in the 25th row
  for (int mode : {ov::kModePickArmyA, ov::kModePickArmyB}) {
    const QImage& image = Build(mode);
    // Five cells of 75 across and 25 rows of 95 down, enough for slots 0 to 124.
    ASSERT_EQ(image.size(), QSize(375, 2375));
    EXPECT_PIXEL(image, 150, 95, FieldRenderer::kWhite);
    EXPECT_PIXEL(image, 150 + 23, 95 + 23, FieldRenderer::kWhite);  // the graphic starts at 36 - 12
    EXPECT_PIXEL(image, 150 + 30, 95 + 30, kCells[0].orthogonal);
    EXPECT_PIXEL(image, 150 + 48, 95 + 48, kCells[0].orthogonal);
    EXPECT_PIXEL(image, 150 + 49, 95 + 49, FieldRenderer::kWhite);
    EXPECT_PIXEL(image, 10, 10, kCells[2].orthogonal);
    EXPECT_PIXEL(image, 74, 74, kCells[2].orthogonal);
    // Slot 99 is in column 4 and row 19, so its cell starts at (300, 1805). A graphic of size 2 is
    // 50 pixels wide and starts 12 in, which centres it in the 75.
    EXPECT_PIXEL(image, 300 + 12 + 30, 1805 + 12 + 30, kCells[1].orthogonal);
    EXPECT_PIXEL(image, 300 + 30, 2280 + 30, kCells[0].orthogonal);
    EXPECT_PIXEL(image, 10, 80, FieldRenderer::kWhite);  // caption strips start empty
  }
}

TEST_F(ViewTest, RosterCaptionsAndSlotRedraw) {
  AddUnit(7, kCells[0], -1, -1);
  Build(ov::kModePickArmyA);
  const QRect strip = renderer.DrawRosterCaption(7, QStringLiteral("12"));
  // Slot 7 is in column 2 and row 1. The strip lies under the picture area: y = 95 + 75 = 170, and
  // it takes the cell's last 20 pixels.
  EXPECT_EQ(strip, QRect(150, 170, 75, 20));
  const QImage& image = renderer.Image();
  EXPECT_PIXEL(image, 150, 170, FieldRenderer::kMagenta);
  EXPECT_PIXEL(image, 224, 189, FieldRenderer::kMagenta);
  EXPECT_PIXEL(image, 150, 169, FieldRenderer::kWhite);
  EXPECT_GT(DarkPixels(image, strip), 0);
  EXPECT_EQ(DarkPixels(image, QRect(150, 170, 20, 20)), 0);  // centred

  // Drawing an empty caption is allowed and leaves a strip without letters.
  renderer.DrawRosterCaption(8, QString());
  EXPECT_EQ(DarkPixels(renderer.Image(), QRect(225, 170, 75, 20)), 0);

  // Redrawing the slot clears its caption; slots past the roster draw nothing.
  EXPECT_EQ(renderer.DrawRosterSlot(7), QRect(150, 95, 75, 95));
  EXPECT_PIXEL(renderer.Image(), 150, 170, FieldRenderer::kWhite);
  // Slot 110 is in row 22 and column 0, and 22 * 95 = 2090.
  EXPECT_EQ(renderer.DrawRosterSlot(110), QRect(0, 2090, 75, 95));
  EXPECT_EQ(renderer.DrawRosterCaption(124, QStringLiteral("x")), QRect(300, 2355, 75, 20));
  // Slot 124 is the last one, so 125 and -1 lie just outside the roster at either end. An empty
  // rectangle tells the caller that nothing was drawn.
  EXPECT_TRUE(renderer.DrawRosterSlot(125).isEmpty());
  EXPECT_TRUE(renderer.DrawRosterSlot(-1).isEmpty());
  EXPECT_TRUE(renderer.DrawRosterCaption(200, QStringLiteral("x")).isEmpty());
}

TEST_F(ViewTest, ImageFollowsTheModesShape) {
  Build(ov::kModeDraw);
  doc.mode = ov::kModePickArmyA;  // a switch that forgot to mark the image stale
  // The image's size is compared with what the mode needs, so a forgotten stale mark does not
  // leave the field picture in the roster.
  EXPECT_FALSE(renderer.ImageCurrent());
  // The result tells whether a rebuild took place: true here, and false on the second call, when
  // the image is current.
  EXPECT_TRUE(renderer.EnsureImage());
  EXPECT_EQ(renderer.Image().size(), QSize(375, 2375));
  EXPECT_FALSE(renderer.EnsureImage());
  // The roster routines do nothing on the field image, the field routines nothing on the roster.
  EXPECT_TRUE(renderer.DrawSquare(0, 0).isEmpty());
  doc.mode = ov::kModeDraw;
  doc.fieldWidth = 20;  // a size change: the image is rebuilt at the new size
  EXPECT_TRUE(renderer.EnsureImage());
  EXPECT_EQ(renderer.Image().size(), QSize(500, 1000));
  EXPECT_TRUE(renderer.DrawRosterSlot(0).isEmpty());
  // The field is 20 squares wide now, so column 20 is the first one outside, while (19, 39) is the
  // last square.
  EXPECT_TRUE(renderer.DrawSquare(20, 0).isEmpty());
  EXPECT_TRUE(renderer.DrawSquare(0, -1).isEmpty());
  EXPECT_EQ(renderer.DrawSquare(19, 39), QRect(475, 975, 25, 25));
}

TEST_F(ViewTest, DamagedFieldSizesStayInsideThePlanes) {
  doc.fieldWidth = 500;
  doc.fieldHeight = -4;
  Build(ov::kModeDraw);
  // A negative height counts as no rows, which leaves an empty image, and drawing a square on it
  // must do nothing.
  EXPECT_TRUE(renderer.Image().isNull());
  EXPECT_TRUE(renderer.DrawSquare(0, 0).isEmpty());
  doc.fieldHeight = 90;
  // Both 500 and 90 are cut to the 80 squares the battlefield holds, and 80 * 25 = 2000.
  EXPECT_EQ(Build(ov::kModeDraw).size(), QSize(2000, 2000));
}

// ---------------------------------------------------------------------------------------
// Painting the view

class ViewWidgetTest : public ViewTest {
 protected:
  void SetUp() override {
    view = std::make_unique<COVView>(doc, sets);
    view->resize(420, 320);
    view->show();
    view->RefreshView();
  }
  // Makes the widget paint itself into a new picture, so it shows what a full repaint gives and
  // not what earlier drawing left on the screen.
  QImage Screen() { return view->viewport()->grab().toImage(); }
  // The zoom level, with the view scrolled back to the battlefield's corner.
  void ZoomAtOrigin(int zoom) {
    // The scroll bars are reset after the zoom, because changing the zoom moves them to keep the
    // middle of the window in place.
    view->SetZoom(zoom);
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
  }
  std::unique_ptr<COVView> view;
};

TEST_F(ViewWidgetTest, FirstUpdateOnceAtShow) {
  QSignalSpy spy(view.get(), &COVView::firstUpdate);
  COVView second(doc, sets);
  QSignalSpy secondSpy(&second, &COVView::firstUpdate);
  // Shown, hidden and shown again: the signal must come with the first show and not with the
  // second.
  second.show();
  second.hide();
  second.show();
  Screen();
  EXPECT_EQ(secondSpy.count(), 1);
  EXPECT_EQ(spy.count(), 0);  // the first view had its update at its own show
}

TEST_F(ViewWidgetTest, SmallFieldDrawnWholeAtEachZoom) {
  Resize(20, 10);
  doc.gridShown = 0;
  // The points lie close to the border between squares 0 and 1. At level 0 that border is at
  // screen pixel 12, so 13 is in square 1 and 11 in square 0, and the scaled field ends at 20 * 25
  // / 2 = 250.
  struct Case {
    int zoom;
    QPoint inSquare1;  // screen pixels inside square (1, 0)
    QPoint inSquare0;  // and inside square (0, 0)
    QPoint beyond;     // past the scaled battlefield
  } cases[] = {{0, {13, 3}, {11, 3}, {255, 3}},
               {1, {20, 3}, {17, 3}, {380, 3}},
               {2, {26, 3}, {24, 3}, {200, 260}},
               {3, {51, 3}, {49, 3}, {100, 300}}};
  for (const Case& c : cases) {
    ZoomAtOrigin(c.zoom);
    const QImage screen = Screen();
    EXPECT_PIXEL(screen, c.inSquare1.x(), c.inSquare1.y(), Ground(1, 0)) << "zoom " << c.zoom;
    EXPECT_PIXEL(screen, c.inSquare0.x(), c.inSquare0.y(), Ground(0, 0)) << "zoom " << c.zoom;
    EXPECT_NE(QColor(screen.pixel(c.beyond)).name(), QColor(Ground(0, 0)).name())
        << "zoom " << c.zoom;
    EXPECT_EQ(doc.fieldImageValid, 1);
  }
}

TEST_F(ViewWidgetTest, ZoomKeepsTheImage) {
  Screen();
  // An image's cache key changes when its pixels are written, so an equal key after zooming means
  // the picture was scaled from the same image and not rebuilt.
  const qint64 key = view->FieldImage().cacheKey();
  ZoomAtOrigin(3);
  Screen();
  EXPECT_EQ(view->FieldImage().cacheKey(), key);
  EXPECT_EQ(doc.viewWidth, 2000);
  doc.fieldImageValid = 0;
  Screen();
  EXPECT_NE(view->FieldImage().cacheKey(), key);
}

TEST_F(ViewWidgetTest, ScrolledLargeField) {
  Resize(80, 80);
  doc.gridShown = 0;
  view->RefreshView();
  Screen();
  // At this zoom one field pixel is one screen pixel, so scrolling by 500 and 250 brings square
  // (20, 10) to the window's corner.
  view->horizontalScrollBar()->setValue(500);
  view->verticalScrollBar()->setValue(250);
  const QImage screen = Screen();
  EXPECT_PIXEL(screen, 5, 5, Ground(20, 10));
  EXPECT_PIXEL(screen, 30, 5, Ground(21, 10));
}

TEST_F(ViewWidgetTest, RepaintAreaShowsWhatTheWholePictureShows) {
  Screen();
  ZoomAtOrigin(1);
  // Button "2": square 4 (field pixels 100 to 124) fills screen pixels 75 to 93, its grid
  // line first, whichever area is repainted.
  QImage whole(800, 800, QImage::Format_RGB32), part(800, 800, QImage::Format_RGB32);
  whole.fill(Qt::white);
  part.fill(Qt::white);
  {
    QPainter painter(&whole);
    view->renderer().PaintField(painter, QRect(0, 0, 800, 800));
  }
  {
    QPainter painter(&part);
    // Paints a small area that begins exactly at square 4. Scaling that started afresh at the
    // area's edge could pick other field pixels than the full picture does, so the two are
    // compared pixel by pixel.
    view->renderer().PaintField(painter, QRect(75, 0, 20, 20));
  }
  EXPECT_PIXEL(whole, 75, 10, FieldRenderer::kBlack);
  EXPECT_PIXEL(whole, 76, 10, Ground(4, 0));
  // The field ends at 1000 * 0.75 = 750, and past it the image keeps its white.
  EXPECT_PIXEL(whole, 750, 10, QColor(Qt::white).rgb());
  for (int x = 75; x < 95; ++x)
    for (int y = 0; y < 20; ++y) ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y)) << x << ", " << y;
}

// What the screen holds now: the window's backing store, with whatever earlier paints left.
QImage OnScreen(QWidget* widget) {
  // Lets pending paints finish before the screen is read. Nothing is repainted for the occasion,
  // unlike with Screen(), so traces of live drawing in the wrong place stay visible. The one pixel
  // format lets two results be compared directly.
  QCoreApplication::processEvents();
  QWidget* viewport = static_cast<QAbstractScrollArea*>(widget)->viewport();
  return widget->screen()
      ->grabWindow(widget->winId(), viewport->x(), viewport->y(), viewport->width(),
                   viewport->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

class ViewAtEachZoom : public ViewWidgetTest, public testing::WithParamInterface<int> {};

TEST_P(ViewAtEachZoom, EverySquaresGridLineIsSeen) {
  ZoomAtOrigin(GetParam());
  const QImage screen = Screen();
  const int zoom = GetParam();
  // Used as the row for the column lines and as the column for the row lines. It falls between two
  // grid lines, so a black pixel there can come only from the line being tested.
  const int inside = ov::ToScreen(zoom, 25 + 12);  // a row inside squares (x, 1)
  const int shown = std::min(screen.width(), screen.height());
  // Lines are one field pixel wide and could drop out when the picture is made smaller, so each
  // visible one is looked for. The shorter window side limits both directions.
  for (int i = 0; ov::ToScreen(zoom, 25 * i) < shown && i < 40; ++i) {
    EXPECT_PIXEL(screen, ov::ToScreen(zoom, 25 * i), inside, FieldRenderer::kBlack)
        << "column line of square " << i;
    EXPECT_PIXEL(screen, inside, ov::ToScreen(zoom, 25 * i), FieldRenderer::kBlack)
        << "row line of square " << i;
  }
}

TEST_P(ViewAtEachZoom, LiveSquareLooksAsAfterAFullRepaint) {
  ZoomAtOrigin(GetParam());
  OnScreen(view.get());
  // Squares in a row and a column, so every fraction of a screen pixel they start at
  // is met; the new tiles differ from the old everywhere.
  for (int i = 1; i < 9; ++i) {
    doc.battlefield.SetTerrain(i, 2, 900 + i);
    doc.battlefield.SetTerrain(2, i, 950 + i);
    view->DrawSquare(i, 2);
    view->DrawSquare(2, i);
  }
  const QImage live = OnScreen(view.get());
  // Repaints everything from the same data. The live picture was taken before this call, so any
  // pixel that differs was drawn wrongly by DrawSquare.
  view->UpdateAllViews();
  const QImage full = OnScreen(view.get());
  ASSERT_EQ(live.size(), full.size());
  int differing = 0;
  for (int y = 0; y < full.height(); ++y)
    for (int x = 0; x < full.width(); ++x) differing += live.pixel(x, y) != full.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

// Turns the level into the button's number, so level 0 appears as Zoom1 in the test names.
std::string ZoomButtonName(const testing::TestParamInfo<int>& param) {
  return "Zoom" + std::to_string(param.param + 1);
}

INSTANTIATE_TEST_SUITE_P(View, ViewAtEachZoom, testing::Values(0, 1, 2, 3), ZoomButtonName);

TEST_F(ViewWidgetTest, ZoomKeepsTheSquareInTheMiddleOfTheWindow) {
  Resize(80, 80);
  view->RefreshView();
  view->horizontalScrollBar()->setValue(600);
  view->verticalScrollBar()->setValue(500);
  const QPoint middle(view->viewport()->width() / 2, view->viewport()->height() / 2);
  const QPoint square = view->FieldPixelAt(middle) / 25;
  // Each change starts from the scroll position the last one left, so small errors would add up
  // over the four steps.
  for (int zoom : {3, 0, 1, 2}) {
    view->SetZoom(zoom);
    EXPECT_EQ(view->FieldPixelAt(middle) / 25, square) << "zoom " << zoom;
  }
}

TEST_F(ViewWidgetTest, RefreshViewScrollsToOriginOnlyWhenAsked) {
  Resize(80, 80);
  view->RefreshView();
  view->horizontalScrollBar()->setValue(100);
  view->verticalScrollBar()->setValue(120);
  // A plain refresh leaves the scroll position alone.
  view->RefreshView();
  EXPECT_EQ(view->horizontalScrollBar()->value(), 100);
  doc.scrollToOrigin = 1;
  view->RefreshView();
  // The request counts once: the refresh that follows it clears it, so later refreshes do not
  // scroll.
  EXPECT_EQ(doc.scrollToOrigin, 0);
  EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(view->verticalScrollBar()->value(), 0);
}

TEST_F(ViewWidgetTest, LiveSquaresReachImageAndScreen) {
  doc.gridShown = 0;
  Screen();
  doc.battlefield.SetTerrain(4, 0, 500);
  doc.battlefield.SetTerrain(5, 0, 501);
  // The arguments are the first column and row, then how many squares across and down; here
  // squares (4, 0) and (5, 0).
  view->RedrawSquares(4, 0, 2, 1);
  EXPECT_PIXEL(view->FieldImage(), 110, 10, TileColour(500));
  EXPECT_PIXEL(view->FieldImage(), 135, 10, TileColour(501));
  // The squares were drawn into the existing image, so it remains valid and no rebuild follows.
  EXPECT_EQ(doc.fieldImageValid, 1);
  EXPECT_PIXEL(Screen(), 110, 10, TileColour(500));

  // Button "2": the square is copied to (ToScreen(100), 0), ToScreen(25) pixels a side.
  ZoomAtOrigin(1);
  Screen();
  doc.battlefield.SetTerrain(4, 0, 502);
  view->DrawSquare(4, 0);
  const QImage screen = Screen();
  EXPECT_PIXEL(screen, 75, 5, TileColour(502));
  // The square is 18 pixels wide on the screen, so 75 + 18 - 1 = 92 is its last column.
  EXPECT_PIXEL(screen, 92, 5, TileColour(502));

  // Outside the battlefield, or with the image stale, nothing is drawn into the image.
  view->RedrawSquares(-5, -5, 3, 3);
  view->RedrawSquares(39, 39, 10, 10);
  // The largest int as a width: the area has to be cut to the field before the squares are gone
  // through.
  view->RedrawSquares(0, 0, 2147483647, 1);
  doc.fieldImageValid = 0;
  doc.battlefield.SetTerrain(6, 0, 503);
  view->RedrawSquares(6, 0, 1, 1);
  // The image still shows the old tile. A stale image is rebuilt as a whole later on, so drawing
  // into it would be wasted.
  EXPECT_PIXEL(view->FieldImage(), 160, 10, Ground(6, 0));
}

TEST_F(ViewWidgetTest, LivePortalUnitAndRosterDrawing) {
  Screen();
  doc.battlefield.SetPortal(1, 1, 3, 1);
  // Named by its first end, the portal gets both marks: green at square (1, 1) and red at (3, 1).
  view->DrawPortalMarker(1, 1);
  EXPECT_PIXEL(view->FieldImage(), 30, 30, FieldRenderer::kGreen);
  EXPECT_PIXEL(view->FieldImage(), 80, 30, FieldRenderer::kRed);

  AddUnit(2, kCells[1], 6, 6);
  doc.mode = ov::kModePlaceArmyA;
  doc.fieldImageValid = 0;
  Screen();
  // The stance is changed without marking the image stale, so the letter can appear only through
  // the live drawing on the next line.
  doc.armyUnits[2]->SetCurrentStance(1);
  view->DrawPlacedUnit(2);
  const QImage screen = Screen();
  EXPECT_PIXEL(screen, 150 + 20, 150 + 20, kCells[1].orthogonal);
  // The unit covers squares (6, 6) to (7, 7). This is the letter in its last square, which starts
  // at 175.
  EXPECT_GT(DarkPixels(screen, QRect(QPoint(177, 177), QPoint(186, 188))), 0);

  doc.mode = ov::kModePickArmyA;
  doc.fieldImageValid = 0;
  Screen();
  // Added after the roster was painted, so the image does not have the unit until its slot is
  // drawn live.
  AddUnit(6, kCells[0], -1, -1);
  view->DrawRosterSlot(6);
  view->DrawRosterCaption(6, "Ok");
  const QImage roster = Screen();
  EXPECT_PIXEL(roster, 75 + 30, 95 + 30, kCells[0].orthogonal);
  EXPECT_PIXEL(roster, 75, 170, FieldRenderer::kMagenta);
}

TEST_F(ViewWidgetTest, ReloadAfterAScenarioReadShowsMessagesAfterThePaint) {
  QTemporaryDir empty;
  doc.gameFolder = empty.path().toStdString();
  // The flag is picked up by the next paint, which reads the sheets from the new folder. That
  // folder is empty, so the four sheets fail to load.
  doc.reloadPending = 1;
  Screen();
  EXPECT_EQ(doc.reloadPending, 0);
  EXPECT_TRUE(sets.terrainSheet.isNull());
  // The messages wait until the paint is over, because a message box runs its own event loop and
  // must not do that inside a paint event. They arrive with the next round of events, in the order
  // of loading.
  EXPECT_TRUE(platform.messages.empty());
  QCoreApplication::processEvents();
  const std::vector<std::string> expected = {
      "Could not load ZQMTerrain.bmp!", "Could not load ZQMUnits.bmp!",
      "Could not load ZQMWeapons.bmp!", "Could not load ZQMUnitPortraits.bmp!"};
  EXPECT_EQ(platform.messages, expected);
  EXPECT_PIXEL(view->FieldImage(), 10, 10, FieldRenderer::kBlack);
}

// ---------------------------------------------------------------------------------------
// Mouse routing

class Recorder : public ov::FieldInputHandler {
 public:
  void LeftClick(int px, int py) override { Log("L", px, py); }
  void RightClick(int px, int py) override { Log("R", px, py); }
  // The digit is the button that holds the drag: 0 for the left one and 1 for the right.
  void Drag(int px, int py, int button) override { Log(button ? "D1" : "D0", px, py); }
  std::optional<std::string> Hover(int px, int py) override {
    Log("H", px, py);
    // Unset by default, which tells the view to leave the text pane as it is.
    return hoverText;
  }
  void Log(const char* what, int px, int py) {
    events.push_back(std::string(what) + " " + std::to_string(px) + " " + std::to_string(py));
  }
  // Hands over the log and empties it, so each check covers just what happened since the last one.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  std::vector<std::string> events;
  std::optional<std::string> hoverText;
};

class MouseTest : public ViewWidgetTest {
 protected:
  void SetUp() override {
    // The field is enlarged before the base class makes and refreshes the view, so the view starts
    // with the right extent.
    Resize(80, 80);
    ViewWidgetTest::SetUp();
    view->SetInputHandler(&recorder);
  }
  // Sends the event straight to the viewport, so positions outside the window can be tested as
  // well. `button` is the one that changed; `buttons` are those held after the event, from which a
  // lost release can be told.
  void Send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(pos), view->viewport()->mapToGlobal(QPointF(pos)), button,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
  }
  void Press(QPoint pos, Qt::MouseButton b) { Send(QEvent::MouseButtonPress, pos, b, b); }
  void Release(QPoint pos, Qt::MouseButton b) {
    Send(QEvent::MouseButtonRelease, pos, b, Qt::NoButton);
  }
  void Move(QPoint pos, Qt::MouseButtons held) { Send(QEvent::MouseMove, pos, Qt::NoButton, held); }
  using Log = std::vector<std::string>;
  Recorder recorder;
};

TEST_F(MouseTest, FieldPixelsAtZoom2And1) {
  ZoomAtOrigin(1);  // button "2"
  Press({75, 10}, Qt::LeftButton);
  Release({75, 10}, Qt::LeftButton);
  // 75 becomes 99.99..., cut to 99, and 10 becomes 13.
  EXPECT_EQ(recorder.Take(), Log({"L 99 13"}));  // square 3, though square 4 starts at 75

  view->horizontalScrollBar()->setValue(30);
  Press({45, 0}, Qt::RightButton);
  Release({45, 0}, Qt::RightButton);
  // 30 + 45 is 75, which gives 99. Converting the two parts separately would give 39 + 59 = 98.
  EXPECT_EQ(recorder.Take(), Log({"R 99 0"}));  // scroll position first, then ToField
  view->horizontalScrollBar()->setValue(0);

  ZoomAtOrigin(0);  // button "1"
  Press({12, 5}, Qt::LeftButton);
  Release({12, 5}, Qt::LeftButton);
  EXPECT_EQ(recorder.Take(), Log({"L 24 10"}));  // square 0, though square 1 starts at 12
  EXPECT_EQ(view->FieldPixelAt({13, 0}), QPoint(26, 0));
}

TEST_F(MouseTest, CapturePerButtonPressAndDragOnlyWhileCaptured) {
  Move({10, 10}, Qt::NoButton);
  EXPECT_EQ(recorder.Take(), Log({"H 10 10"}));  // hover on every move, no drag

  Press({20, 20}, Qt::LeftButton);
  EXPECT_TRUE(view->HoldsCapture());
  EXPECT_EQ(view->dragButton(), 0);
  Move({30, 20}, Qt::LeftButton);
  Release({30, 20}, Qt::LeftButton);
  EXPECT_FALSE(view->HoldsCapture());
  Move({40, 20}, Qt::NoButton);
  // While the button is held, a move is reported as a hover first and a drag second. The release
  // itself is not passed on, and the last move is a hover alone.
  EXPECT_EQ(recorder.Take(), Log({"L 20 20", "H 30 20", "D0 30 20", "H 40 20"}));

  Press({50, 50}, Qt::RightButton);
  EXPECT_EQ(view->dragButton(), 1);
  Move({60, 50}, Qt::RightButton);
  Release({60, 50}, Qt::RightButton);
  EXPECT_EQ(recorder.Take(), Log({"R 50 50", "H 60 50", "D1 60 50"}));

  // Double-clicks capture like presses; the middle button does nothing.
  Send(QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(view->HoldsCapture());
  Release({5, 5}, Qt::LeftButton);
  Press({5, 5}, Qt::MiddleButton);
  EXPECT_FALSE(view->HoldsCapture());
  Release({5, 5}, Qt::MiddleButton);
  // Just the double-click's left press is in the log; the middle button left nothing.
  EXPECT_EQ(recorder.Take(), Log({"L 5 5"}));

  // Releasing either button ends the capture the other one started.
  Press({5, 5}, Qt::LeftButton);
  // The right button goes up while the left one is still reported as held, and the capture ends
  // all the same.
  Send(QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton, Qt::LeftButton);
  EXPECT_FALSE(view->HoldsCapture());
  Release({5, 5}, Qt::LeftButton);
}

TEST_F(MouseTest, DragsBeyondTheWindowAndLostReleases) {
  ZoomAtOrigin(3);
  Press({20, 20}, Qt::LeftButton);
  Move({-3, 20}, Qt::LeftButton);  // left of the field: no handler sees it
  Move({20, -1}, Qt::LeftButton);
  Move({1000, 20}, Qt::LeftButton);  // beyond the right edge: the handler decides
  // Neither move with a negative coordinate appears. The third one does: 1000 halved is 500, and
  // it still lies on the field, though outside the window.
  EXPECT_EQ(recorder.Take(), Log({"L 10 10", "H 500 10", "D0 500 10"}));

  // A release the view never saw (a dialog took it) ends the capture at the next move.
  Move({30, 30}, Qt::NoButton);
  EXPECT_FALSE(view->HoldsCapture());
  // The same move that ends the capture still counts as a hover but not as a drag.
  EXPECT_EQ(recorder.Take(), Log({"H 15 15"}));
}

TEST_F(MouseTest, HandlersByModeAndHoverText) {
  Recorder ending;
  // Takes the general handler away, so the first press below has nobody to go to and is dropped.
  view->SetInputHandler(nullptr);
  // Sets a handler for one mode alone. It receives the press made after the mode changes, and not
  // the one before.
  view->SetInputHandler(5, &ending);
  Press({10, 10}, Qt::LeftButton);
  Release({10, 10}, Qt::LeftButton);
  doc.mode = ov::kModeEnding;
  Press({11, 10}, Qt::LeftButton);
  Release({11, 10}, Qt::LeftButton);
  EXPECT_EQ(ending.Take(), Log({"L 11 10"}));
  EXPECT_TRUE(recorder.Take().empty());
  view->SetInputHandler(9, &recorder);  // no such mode: ignored

  QSignalSpy spy(view.get(), &COVView::hoverTextChanged);
  Move({10, 10}, Qt::NoButton);
  EXPECT_EQ(spy.count(), 0);  // the handler left the pane alone
  // The letter is the single byte 0xE4 here, as in Latin-1. The signal must deliver it as the
  // Unicode letter, which the UTF-8 text below spells with two bytes.
  ending.hoverText = std::string("Location (0,0) - Tile 0 (Gr\xE4s)");
  Move({11, 10}, Qt::NoButton);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toString(), QString::fromUtf8("Location (0,0) - Tile 0 (Gräs)"));
}

}  // namespace
