#pragma once
// What the scenario, battlefield and army files share beyond the records themselves.

#include <cstdint>

#include "model/CArchive.h"
#include "values/Slots.h"

namespace ov {

// A battlefield side as stored: refused unless it fits the 80 x 80 grid.
int32_t ReadFieldSide(CArchive& ar);

// Writes the count and the army's units in slot order, closed up and at most
// `maxUnits` of them; a transport link names its transport's stored position (or
// none, when the transport is not written). Returns the count written.
int StoreArmyUnits(CArchive& ar, const ArmySlots& slots, int maxUnits, int indexOffset);

}  // namespace ov
