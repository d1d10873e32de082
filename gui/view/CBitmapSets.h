#pragma once
// The four bitmap sets: the sheets every game graphic is cut from.
//
// Sheet layouts (pixels, origin top-left):
// - terrain "ZQMTerrain.bmp": 25 x 25 tiles, tile n at column n mod P, row n div P, where
//   P is 10 for a narrow sheet of exactly 250 x 2500 pixels and 40 otherwise;
// - units "ZQMUnits.bmp": see view/UnitGraphic.h;
// - weapons "ZQMWeapons.bmp": 50 x 50 icons at the positions the weapon records give;
// - portraits "ZQMUnitPortraits.bmp": loaded, not drawn from.
//
// Each sheet is read from <game folder>/<working folder>/<file>, or else from
// <game folder>/OriginalFiles/<file>; a sheet found in neither stays empty and the user is
// told "Could not load <file>!".

#include <QImage>
#include <QPoint>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "model/Geometry.h"

namespace ov {

// What the start of a bitmap file says about its layout, checked against the bytes present.
struct BitmapHeader {
  bool valid = false;
  const char* problem = "";  // why the file is refused, when not valid
  bool coreForm = false;     // 12-byte OS/2 core header (else a Windows header)
  uint32_t headerSize = 0;   // bytes of the information header
  int32_t width = 0;
  int32_t height = 0;  // negative: rows stored top-down (Windows form only)
  int bitCount = 0;
  uint32_t compression = 0;    // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
  uint32_t colourEntries = 0;  // colour-table entries
  uint32_t entrySize = 0;      // bytes per colour-table entry: 4 (Windows) or 3 (core)
  uint32_t maskBytes = 0;      // bit-field masks between a 40-byte header and the table
  uint64_t pixelOffset = 0;    // where the pixel array starts, from the start of the file
  uint64_t pixelBytes = 0;     // its length: the rows of an uncompressed image (anything after
                               // them is not read), the rest of the file for a compressed one
};

// Reads and checks the headers of a whole bitmap file held in memory. Pure: no I/O, safe on
// any bytes. The pixel array is taken to start directly after the information header, the
// bit-field masks and the colour table; the file header's own pixel-offset field is not used.
BitmapHeader CheckBitmapHeader(const uint8_t* data, std::size_t size);

// The largest sheet accepted, in pixels (a 32-bit image of 256 MiB).
inline constexpr int64_t kMaxSheetPixels = int64_t{1} << 26;

}  // namespace ov

// Loads the bitmap file at `path` into `target` as a Format_RGB32 image of the file's width
// and height. False, with `target` unchanged, when the file cannot be opened or is not a
// readable bitmap (no "BM", cut short, damaged header, unsupported form, too large).
bool LoadSheet(QImage& target, const QString& path);

class CBitmapSets {
 public:
  // Receives each message the user is to see (the GUI shows it in an "OV" message box).
  using MessageFunction = std::function<void(const std::string&)>;

  enum Sheet { terrain, units, weapons, portraits, sheetCount };

  static constexpr int tileSize = ov::kSquarePixels;
  static constexpr int weaponIconSize = 50;

  // The file name of a sheet, e.g. "ZQMTerrain.bmp".
  static const char* FileName(Sheet sheet);
  // <gameFolder>/<folder>/<file>; the game folder is in the platform's file-name encoding,
  // the folder name is single-byte file text.
  static QString SheetPath(const std::string& gameFolder, const std::string& folder, Sheet sheet);

  // Loads the four sheets in the order terrain, units, weapons, portraits, each from the
  // working folder or else from "OriginalFiles" (tried even when that is the working
  // folder). A sheet found in neither is left empty and its "Could not load ...!" message
  // is sent before the next sheet is tried. `narrowTerrainSheet` is recomputed only when
  // the terrain sheet loads.
  void LoadAll(const std::string& gameFolder, const std::string& workingFolderName,
               const MessageFunction& message);

  // The sheets' part of the first-view initialisation: an empty working folder name
  // becomes "OriginalFiles", then the sheets load.
  void LoadForFirstView(const std::string& gameFolder, std::string& workingFolderName,
                        const MessageFunction& message);

  // The reload after a working-folder change or a scenario read: releases the sheets,
  // loads them again and resets the colour-scheme table, so unit colours come from the
  // new unit sheet at the next unit drawing. The caller then hands `narrowTerrainSheet`
  // to the Draw panel and marks the field image stale.
  void Reload(const std::string& gameFolder, const std::string& workingFolderName,
              const MessageFunction& message);

  // Empties all four sheets; `narrowTerrainSheet` keeps its value.
  void Release();

  const QImage& Image(Sheet sheet) const;

  // Terrain tiles per sheet row: 10 on a narrow sheet, else 40.
  int TerrainTilesPerRow() const { return narrowTerrainSheet == 1 ? 10 : 40; }
  // Top-left corner of terrain tile `tile` (0-999) in the terrain sheet; for any other
  // index a point whose 25 x 25 square lies off the sheet.
  QPoint TerrainTileOrigin(int tile) const;

  QImage terrainSheet;
  QImage unitSheet;
  QImage weaponSheet;
  QImage portraitSheet;
  // 1 when the terrain sheet is exactly 250 x 2500 pixels, else 0.
  int narrowTerrainSheet = 0;

 private:
  QImage& ImageRef(Sheet sheet);
};
