/*
 * Turns page and tile numbers into what the palette shows, bringing out-of-range input to a valid
 * page, an empty text or an off-sheet point instead of failing.
 */
#include "modes/TerrainPalette.h"

#include <algorithm>

#include "model/COVDoc.h"
#include "model/Geometry.h"
#include "reports/NumberText.h"

namespace ov {

static_assert(kPalettePages == COVDoc::kTerrainPages);
static_assert(kPalettePages * kTilesPerPage == kTerrainSlots);

int ClampPalettePage(int page) { return std::clamp(page, 0, kPalettePages - 1); }

int PreviousPalettePage(int page) {
  return page <= 0 || page >= kPalettePages ? kPalettePages - 1 : page - 1;
}

int NextPalettePage(int page) { return page < 0 || page >= kPalettePages - 1 ? 0 : page + 1; }

std::string PaletteTileText(const COVDoc& doc, int tile) {
  if (tile < 0 || tile >= int(doc.terrainTypes.size())) return {};
  return "Tile " + NumberText(tile) + ": " + doc.terrainTypes[size_t(tile)].name;
}

int NarrowTerrainSheet(int width, int height) { return width == 250 && height == 2500 ? 1 : 0; }

int TerrainTilesPerRow(int narrowSheet) { return narrowSheet == 1 ? 10 : 40; }

SheetPoint TerrainTileOrigin(int tile, int narrowSheet) {
  constexpr int kTile = kSquarePixels;
  if (tile < 0 || tile >= kTerrainSlots) return {-kTile, -kTile};
  const int perRow = TerrainTilesPerRow(narrowSheet);
  // Tiles run left to right, then down. With 25-pixel squares, tile 57 is at (175, 125) on the
  // narrow sheet, column 7 of row 5, and at (425, 25) on the wide one.
  return {tile % perRow * kTile, tile / perRow * kTile};
}

}  // namespace ov
