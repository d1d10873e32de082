// Place Army mode: the panel's tables and which units are still to be placed.

#include "model/COVDoc.h"
#include "modes/ArmyPoints.h"
#include "reports/NumberText.h"

void COVDoc::RefreshPlaceArmyPanel() {
  ov::PlaceArmyBarUi::Table sizes, templates, schemes;
  for (int i = 0; i < ov::kArmyFileUnits; ++i) {
    const auto& u = armyUnits[i];
    sizes[i] = u ? static_cast<uint8_t>(u->Footprint()) : 255;
    templates[i] = u ? u->templateSlot : 255;
    schemes[i] = u ? static_cast<uint8_t>(u->ColourScheme()) : 255;
  }
  selectedUnit = -1;
  for (auto& u : armyUnits)
    if (u && !FitsOnField(*u)) {
      u->fieldX = -1;
      u->fieldY = -1;
    }
  selectedUnit = FirstUnplacedUnit();
  currentFacing = 0;
  placeArmyBar().SetPlaceArmyBarTables(sizes, templates, schemes);
  placeArmyBar().SelectPlaceArmyBarUnit(selectedUnit, currentFacing);
}

bool COVDoc::FitsOnField(const CArmy& unit) const {
  // A unit of more than one square whose corner is still inside a smaller battlefield may
  // reach over its edge: it no longer fits either.
  const int n = unit.Footprint();
  return unit.fieldX >= 0 && unit.fieldY >= 0 && unit.fieldX <= fieldWidth - n &&
         unit.fieldY <= fieldHeight - n;
}

int COVDoc::FirstUnplacedUnit() const {
  for (int i = 0; i < ov::kArmySlots; ++i) {
    const auto& u = armyUnits[i];
    if (u && u->Unplaced()) return i;
  }
  return -1;
}

long long ov::PlacedArmyPoints(const ArmySlots& army) {
  long long total = 0;
  for (const auto& u : army)
    if (u && (u->fieldX != -1 || u->Carrier() != -1)) total += u->points;
  return total;
}

std::string COVDoc::PlacedPoints() const { return ov::NumberText(ov::PlacedArmyPoints(armyUnits)); }

void COVDoc::RefreshPlacedPointsText() {
  placeArmyBar().SetArmyPointsText("Army Points: " + PlacedPoints());
}
