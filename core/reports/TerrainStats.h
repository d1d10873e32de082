#pragma once
// The terrain report: one block for each of the 1000 terrain slots.

#include <string>

class COVDoc;
class CTerrain;

namespace ov {

// The whole report, CR LF after every line.
std::string TerrainStatsText(const COVDoc& doc);
// The block of terrain slot `slot`.
void AppendTerrainBlock(std::string& report, const COVDoc& doc, int slot, const CTerrain& terrain);

}  // namespace ov
