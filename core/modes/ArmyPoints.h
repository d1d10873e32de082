#pragma once
// An army's points: the Pick Army panel counts every unit, the Place Army panel the units
// on the field and those riding in transports. Both show "ERROR" beyond -10000..10000.

#include "values/Slots.h"

namespace ov {

long long ArmyPoints(const ArmySlots& army);
long long PlacedArmyPoints(const ArmySlots& army);

}  // namespace ov
