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

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>
#include <string>

#include "files/SheetHeader.h"
#include "model/Geometry.h"

// Loads the bitmap file at `path` into `target` as a Format_RGB32 image of the file's width
// and height. False, with `target` unchanged, when the file cannot be opened or is not a
// readable bitmap (no "BM", cut short, damaged header, unsupported form, too large).
bool LoadSheet(QImage& target, const QString& path);
// The same for the file's bytes, already in memory.
bool LoadSheetFromBytes(QImage& target, QByteArray bytes);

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
  int TerrainTilesPerRow() const;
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
