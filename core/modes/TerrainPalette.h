#pragma once
// The Draw panel's tile palette: ten pages of 10 x 10 terrain tiles, the pages its two
// "Goto Page" buttons step to, the status text of a tile, and where a tile sits on the
// terrain sheet.

#include <string>

class COVDoc;

namespace ov {

inline constexpr int kPaletteColumns = 10;
inline constexpr int kPaletteRows = 10;
inline constexpr int kPalettePages = 10;
inline constexpr int kTilesPerPage = kPaletteColumns * kPaletteRows;

// The page shown for `page`, kept within 0..9.
int ClampPalettePage(int page);
// The left "Goto Page": one page back; page 0, or a page off the palette, wraps to 9.
int PreviousPalettePage(int page);
// The right "Goto Page": one page on; page 9, or a page off the palette, wraps to 0.
int NextPalettePage(int page);

// The message-pane text for the tile under the pointer, "Tile N: name"; empty for an index
// that is no terrain type.
std::string PaletteTileText(const COVDoc& doc, int tile);

// The narrow terrain sheet is exactly 250 x 2500 pixels: 1 for it, else 0.
int NarrowTerrainSheet(int width, int height);
// Terrain tiles per sheet row: 10 on a narrow sheet, else 40.
int TerrainTilesPerRow(int narrowSheet);

// A pixel position on a sheet.
struct SheetPoint {
  int x = 0, y = 0;
};
// Top-left corner of terrain tile `tile` (0-999) on the sheet; for any other index a point
// whose 25 x 25 square lies off the sheet.
SheetPoint TerrainTileOrigin(int tile, int narrowSheet);

}  // namespace ov
