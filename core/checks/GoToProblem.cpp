// From a problem in the Problems panel to the unit it names.

#include "checks/Checks.h"
#include "model/COVDoc.h"

namespace ov {

std::optional<CPoint> GoToProblemUnit(COVDoc& doc, int side, int slot) {
  if (side < 0 || side > 1 || slot < 0 || slot >= kArmySlots) return std::nullopt;
  // The mode is switched before armyUnits is read, so that the slot is looked up in the named
  // side's army.
  doc.SetMode(side == 0 ? kModePlaceArmyA : kModePlaceArmyB);
  const CArmy* u = doc.armyUnits[slot].get();
  if (!u) return std::nullopt;
  doc.selectedUnit = u->Unplaced() ? slot : -1;
  doc.placeArmyBar().SelectPlaceArmyBarUnit(slot, u->Facing());
  const auto square = [](const CArmy& unit) -> std::optional<CPoint> {
    if (!CField::Contains(unit.fieldX, unit.fieldY)) return std::nullopt;
    return unit.FieldPosition();
  };
  // Only one step is followed: the transport's own square is marked. A unit that names itself as
  // carrier, or whose carrier slot is empty, is shown by its own square instead.
  if (const int c = u->Carrier(); c != -1 && c != slot && doc.armyUnits[c])
    return square(*doc.armyUnits[c]);
  return square(*u);
}

}  // namespace ov
