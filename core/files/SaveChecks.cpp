/*
 * Lists what is still missing from the two armies as entries of side, placement flag and message.
 * An empty list means both checks passed for both sides.
 */
#include "files/SaveChecks.h"

#include "model/CArmy.h"

namespace ov {

std::vector<SaveCheckFailure> SaveCheckFailures(const ArmySlots& sideA, const ArmySlots& sideB) {
  // The checks look at the first 50 slots only.
  constexpr int kCheckedSlots = 50;
  auto picked = [](const ArmySlots& s) {
    for (int i = 0; i < kCheckedSlots; ++i)
      if (s[i]) return true;
    return false;
  };
  // A unit with fieldX at -1 counts as not placed; one placed unit is enough for the side.
  auto placed = [](const ArmySlots& s) {
    for (int i = 0; i < kCheckedSlots; ++i)
      if (s[i] && s[i]->fieldX != -1) return true;
    return false;
  };
  std::vector<SaveCheckFailure> out;
  // An empty side fails both checks and gets two entries. Picking failures come before placing
  // failures, and side A before side B.
  if (!picked(sideA)) out.push_back({0, false, "Army A has not been picked."});
  if (!picked(sideB)) out.push_back({1, false, "Army B has not been picked."});
  if (!placed(sideA)) out.push_back({0, true, "Army A has not been placed."});
  if (!placed(sideB)) out.push_back({1, true, "Army B has not been placed."});
  return out;
}

}  // namespace ov
