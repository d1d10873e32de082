// The art checks: every picture the scenario draws must lie on its bitmap sheet, or it
// draws black.

#include <filesystem>
#include <map>

#include "checks/CheckSupport.h"
#include "files/FileAccess.h"
#include "files/SheetHeader.h"
#include "model/COVDoc.h"
#include "modes/TerrainPalette.h"
#include "modes/ViewRules.h"

namespace ov {
namespace {

// The side of one battlefield square on the sheets, in pixels.
constexpr int kSquare = 25;

// Any failure, be it an unreadable file, a bad header or too many pixels, gives a default
// SheetSize, whose loaded flag callers test. Only the size is kept, not the picture.
SheetSize ReadSheetSize(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (ReadFileBytes(path, bytes) != OpenResult::ok) return {};
  const BitmapHeader h = CheckBitmapHeader(bytes.data(), bytes.size());
  // A bitmap with a negative height stores its rows from the top down; the size is the same. The
  // height is widened before the sign is turned, because the lowest 32-bit value has no positive
  // counterpart.
  const int64_t rows = h.height < 0 ? -int64_t{h.height} : h.height;
  if (!h.valid || int64_t{h.width} * rows > kMaxSheetPixels) return {};
  return {true, h.width, static_cast<int>(rows)};
}

// Whether the w x h block at (x, y) lies on the sheet.
bool OnSheet(const SheetSize& sheet, int64_t x, int64_t y, int64_t w, int64_t h) {
  // Touching the edge is allowed: on a sheet 100 wide, a block of 25 fits at x 75 but not at 76.
  // The 64-bit values keep x + w from overflowing for wild coordinates.
  return x >= 0 && y >= 0 && x + w <= sheet.width && y + h <= sheet.height;
}

std::string SizeText(const SheetSize& s) {
  return std::to_string(s.width) + " x " + std::to_string(s.height);
}

// Ties a member of ArtSheets to its file name, so that loading and reporting can walk one table
// instead of repeating themselves for each sheet.
struct SheetName {
  SheetSize ArtSheets::*sheet;
  const char* file;
};
constexpr SheetName kSheets[] = {
    {&ArtSheets::terrain, "ZQMTerrain.bmp"},
    {&ArtSheets::units, "ZQMUnits.bmp"},
    {&ArtSheets::weapons, "ZQMWeapons.bmp"},
    {&ArtSheets::portraits, "ZQMUnitPortraits.bmp"},
};

// Squares are gathered by tile first and reported afterwards, so a missing tile used on 40 squares
// gives one problem with a count of 40.
void CheckTerrainTiles(const CheckInput& in, const SheetSize& sheet, Problems& out) {
  const COVDoc& d = in.doc;
  // Where a tile lies depends on the layout of the sheet, so this is worked out once from its size
  // and passed to each lookup.
  const int narrow = NarrowTerrainSheet(sheet.width, sheet.height);
  struct Use {
    int squares = 0, x = 0, y = 0;
  };
  // One problem per tile, at the first square that shows it.
  std::map<int, Use> missing;
  const int w = FieldColumns(d), h = FieldRows(d);
  // Columns are the outer loop, so the first square reported is the one with the lowest x, then
  // the lowest y.
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const int tile = d.battlefield.Terrain(x, y);
      const SheetPoint at = TerrainTileOrigin(tile, narrow);
      if (OnSheet(sheet, at.x, at.y, kSquare, kSquare)) continue;
      // The first access creates the entry with zero squares, which is what lets the test below
      // recognise the first use.
      Use& use = missing[tile];
      if (use.squares++ == 0) {
        use.x = x;
        use.y = y;
      }
    }
  // The map is ordered by key, so problems come out by rising tile number.
  for (const auto& [tile, use] : missing)
    out.push_back(SquareProblem("art", Severity::warning, use.x, use.y,
                                "Terrain tile " + std::to_string(tile) +
                                    " has no picture in ZQMTerrain.bmp (" + SizeText(sheet) +
                                    "): " + std::to_string(use.squares) +
                                    (use.squares == 1 ? " square draws" : " squares draw") +
                                    " black, the first at " + SquareText(use.x, use.y)));
}

// Both stances of each unit are checked, whichever it is in. A sheet that did not load is skipped,
// since CheckArt has already reported it once.
void CheckUnitPictures(const CheckInput& in, const ArtSheets& art, Problems& out) {
  for (int side = 0; side < 2; ++side) {
    if (!in.armies[side]) continue;
    const ArmySlots& army = *in.armies[side];
    for (int slot = 0; slot < kArmySlots; ++slot) {
      const CArmy* u = army[slot].get();
      if (!u) continue;
      for (int stance = 0; stance < CUnitStats::kStances; ++stance) {
        const char* which = stance == 0 ? "first" : "second";
        // Two views lie side by side, so a unit of size 2 needs a block 100 wide and 50 high. A
        // size of zero or less has no block to test.
        const int n = u->Size(stance) * kSquare;
        const CPoint g = ArmyUnitGraphic(*u, stance, in.doc.unitTemplates);
        // The orthogonal view and the diagonal one beside it.
        if (art.units.loaded && n > 0 && !OnSheet(art.units, g.x, g.y, 2 * n, n))
          out.push_back(UnitProblem("art", Severity::warning, side, slot, *u,
                                    std::string("has its ") + which + " stance's graphic at " +
                                        SquareText(g.x, g.y) + ", outside ZQMUnits.bmp (" +
                                        SizeText(art.units) + "): it draws black"));
        // A portrait at (-1, -1) is one never set, which the game does not show.
        const CPoint p = u->Portrait(stance);
        if (art.portraits.loaded && !(p.x == -1 && p.y == -1) &&
            !OnSheet(art.portraits, p.x, p.y, 1, 1))
          out.push_back(UnitProblem("art", Severity::warning, side, slot, *u,
                                    std::string("has its ") + which + " stance's portrait at " +
                                        SquareText(p.x, p.y) + ", outside ZQMUnitPortraits.bmp (" +
                                        SizeText(art.portraits) + ")"));
      }
    }
  }
}

}  // namespace

// Each sheet falls back on its own: one missing from the working folder is taken from the original
// files while the others still come from the working folder. If both reads fail, the entry stays
// unloaded.
ArtSheets ReadArtSheets(const std::string& gameFolder, const std::string& workingFolder) {
  namespace fs = std::filesystem;
  ArtSheets art;
  for (const SheetName& s : kSheets) {
    SheetSize size = ReadSheetSize(
        (fs::path(gameFolder) / WorkingFolderOrOriginal(workingFolder) / s.file).string());
    if (!size.loaded)
      size = ReadSheetSize((fs::path(gameFolder) / kOriginalFilesFolder / s.file).string());
    // The member is reached through the pointer in the table; .* binds less tightly than the dot,
    // so this reads art.*(s.sheet).
    art.*s.sheet = size;
  }
  return art;
}

void CheckArt(const CheckInput& in, Problems& out) {
  // Without sheet sizes in the options there is nothing to compare with, and the check stays
  // silent.
  if (!in.options.art || in.options.contents == CheckedContents::army) return;
  const ArtSheets& art = *in.options.art;
  const bool scenario = in.options.contents == CheckedContents::scenario;
  for (const SheetName& s : kSheets) {
    // A battlefield without armies needs only the terrain sheet, so the others are not missed
    // there.
    if ((art.*s.sheet).loaded || (!scenario && s.sheet != &ArtSheets::terrain)) continue;
    out.push_back(PlainProblem("art", Severity::warning,
                               std::string(s.file) + " could not be loaded from the working "
                                                     "folder or OriginalFiles: its pictures "
                                                     "draw black"));
  }
  // An unloaded terrain sheet would make each tile in use look missing; the one problem above
  // stands for them all.
  if (art.terrain.loaded) CheckTerrainTiles(in, art.terrain, out);
  if (scenario) CheckUnitPictures(in, art, out);
}

}  // namespace ov
