/*
 * Stateless helpers that bring zoom levels and stored field sizes into range before use, and fill
 * in defaults for the folder name and terrain changes.
 */
#include "modes/ViewRules.h"

#include <algorithm>

#include "model/COVDoc.h"
#include "model/Zoom.h"

namespace ov {

int ClampZoom(int zoom) { return std::clamp(zoom, 0, 3); }

// The window's middle is converted to a field pixel at the old zoom and back at the new one, then
// half the page comes off; near the field's start the result stops at 0.
int ScrollKeepingCentre(int oldZoom, int newZoom, int scroll, int page) {
  const int half = std::max(page, 0) / 2;
  const int centre = ToField(ClampZoom(oldZoom), std::max(scroll, 0) + half);
  return std::max(0, ToScreen(ClampZoom(newZoom), centre) - half);
}

int FieldColumns(const COVDoc& doc) { return std::clamp<int>(doc.fieldWidth, 0, CField::kSide); }

int FieldRows(const COVDoc& doc) { return std::clamp<int>(doc.fieldHeight, 0, CField::kSide); }

bool InField(const COVDoc& doc, int x, int y) {
  return x >= 0 && y >= 0 && x < FieldColumns(doc) && y < FieldRows(doc);
}

std::string WorkingFolderOrOriginal(const std::string& name) {
  return name.empty() ? std::string(kOriginalFilesFolder) : name;
}

void TerrainChangesToThemselves(COVDoc& doc) {
  for (int i = 0; i < int(doc.terrainTypes.size()); ++i) doc.terrainTypes[size_t(i)].changesTo = i;
}

}  // namespace ov
