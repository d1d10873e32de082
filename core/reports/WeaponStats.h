#pragma once
// The weapons report: one block for each of the 200 weapon slots.

#include <string>

class COVDoc;
class CWeapons;

namespace ov {

// The whole report, CR LF after every line.
std::string WeaponStatsText(const COVDoc& doc);
// The block of weapon slot `slot`.
void AppendWeaponBlock(std::string& report, const COVDoc& doc, int slot, const CWeapons& weapon);

}  // namespace ov
