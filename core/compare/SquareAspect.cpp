/*
 * Supplies the table by which a square's stored bytes are compared and printed. Each entry pairs a
 * function that reads one meaning from a square as a number with one that later turns that number
 * into text, so the two must agree on how the value is packed. Several entries read the same
 * plane, because one byte can hold several meanings.
 */
#include "compare/SquareAspect.h"

#include "model/CField.h"

namespace ov {
namespace {

std::string Number(int32_t v) { return std::to_string(v); }
std::string YesNo(int32_t on) { return on ? "yes" : "no"; }

// Gives 0 or 1, not the bit's own value. As a template argument the bit needs no capture, so each
// instance fits the plain function pointer in SquareAspect.
template <uint8_t Bit>
int32_t AreaBit(const CField& f, int i) {
  return (f.areaFlags[i] & Bit) != 0;
}

// Both portal coordinates in one value: x in the low byte, y above it.
int32_t Portal(const CField& f, int i) {
  // The mask drops the flag bit, which the fog and building entries read. Target (3,4) packs to 3
  // + 4 * 256 = 1027.
  const int32_t x = f.fogPortalX[i] & CField::kPortalMask;
  const int32_t y = f.buildingPortalY[i] & CField::kPortalMask;
  return x | y << 8;
}

std::string PortalText(int32_t v) {
  // Undoes the packing of Portal: 1027 gives 3 and 4, printed as "(3,4)".
  const int tx = v & 0xFF, ty = v >> 8;
  return tx == CField::kNoPortal || ty == CField::kNoPortal ? std::string("none")
                                                            : ListedSquare(tx, ty);
}

std::string RecoverText(int32_t sides) {
  static const std::array<std::string, 4> names = {"none", "A", "B", "both"};
  // The two bits work as a set: 1 is A, 2 is B, 3 both. The mask keeps the index inside the four
  // names.
  return names[static_cast<std::size_t>(sides & 3)];
}

// A change stores its position in this table, so the order is both the listing's order and the
// meaning of that index.
const std::array<SquareAspect, kSquareAspectCount> kAspects = {{
    {"terrain", "terrain", [](const CField& f, int i) { return f.terrain[i]; }, Number, true},
    {"fog", "fogPortalX",
     [](const CField& f, int i) { return int32_t{(f.fogPortalX[i] & CField::kFlagBit) != 0}; },
     YesNo, true},
    {"building", "buildingPortalY",
     [](const CField& f, int i) { return int32_t{(f.buildingPortalY[i] & CField::kFlagBit) != 0}; },
     YesNo, true},
    {"portal", "fogPortalX", Portal, PortalText, false},
    {"setupA", "areaFlags", AreaBit<CField::kSetupA>, YesNo, true},
    {"setupB", "areaFlags", AreaBit<CField::kSetupB>, YesNo, true},
    {"objectiveA1", "areaFlags", AreaBit<CField::kObjectiveA1>, YesNo, true},
    {"objectiveA2", "areaFlags", AreaBit<CField::kObjectiveA2>, YesNo, true},
    {"objectiveB1", "areaFlags", AreaBit<CField::kObjectiveB1>, YesNo, true},
    {"objectiveB2", "areaFlags", AreaBit<CField::kObjectiveB2>, YesNo, true},
    {"recover", "areaFlags", [](const CField& f, int i) { return int32_t{f.areaFlags[i] >> 6}; },
     RecoverText, true},
    {"victoryPointsA", "victoryPointsA",
     [](const CField& f, int i) { return int32_t{f.victoryPointsA[i]}; }, Number, true},
    {"victoryPointsB", "victoryPointsB",
     [](const CField& f, int i) { return int32_t{f.victoryPointsB[i]}; }, Number, true},
    {"objectType", "objectType", [](const CField& f, int i) { return int32_t{f.objectType[i]}; },
     Number, true},
    {"objectAmount", "objectAmount",
     [](const CField& f, int i) { return int32_t{f.objectAmount[i]}; }, Number, true},
    {"weaponOfObject", "weaponOfObject",
     [](const CField& f, int i) { return int32_t{f.weaponOfObject[i]}; }, Number, true},
}};

}  // namespace

const std::array<SquareAspect, kSquareAspectCount>& SquareAspects() { return kAspects; }

std::string ListedSquare(int x, int y) {
  std::string text = "(";
  text += std::to_string(x);
  text += ',';
  text += std::to_string(y);
  text += ')';
  return text;
}

}  // namespace ov
