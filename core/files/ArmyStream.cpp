/*
 * Checks a stored battlefield side and writes an army with its empty slots closed up, which means
 * carrier links must change from slot numbers to stored positions.
 */
#include "files/ArmyStream.h"

#include "model/CArmy.h"
#include "model/CField.h"

namespace ov {

int32_t ReadFieldSide(CArchive& ar) {
  const std::size_t at = ar.Position();
  const int32_t v = ar.ReadInt();
  if (v < 1 || v > CField::kSide) throw FormatError(at, "a battlefield size outside 1 to 80");
  return v;
}

int StoreArmyUnits(CArchive& ar, const ArmySlots& slots, int maxUnits, int indexOffset) {
  std::array<int, kArmySlots> storedIndex;
  int count = 0;
  // Filled slots 0, 2 and 5 get 0, 1 and 2; the rest get -1. Numbering finishes before any unit is
  // written, since a carrier may sit in a later slot.
  for (int i = 0; i < kArmySlots; ++i) storedIndex[i] = slots[i] && count < maxUnits ? count++ : -1;
  ar.WriteInt(count);
  for (int i = 0; i < kArmySlots; ++i) {
    if (storedIndex[i] < 0) continue;
    // The carrier is named by its place among the units stored.
    const int c = slots[i]->Carrier();
    const int stored = c >= 0 && c < kArmySlots ? storedIndex[c] : -1;
    slots[i]->Store(ar, indexOffset, stored >= 0 ? uint8_t(stored) : CArmy::kNoCarrier);
  }
  return count;
}

}  // namespace ov
