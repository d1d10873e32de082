// Place Army mode: where a unit may stand, the clicks on the battlefield, and the panel's
// unit selection, facings and setup-area toggle.
//
// Every unit of the working army is in one of three states: unplaced (no position, no
// carrier, placed flag clear), on the field (position set, placed flag set) or riding in a
// transport (no position, carrier set, placed flag set). The placed flag these rules read
// and write is the first stance's, the one Pick Army shows as "Active" or "Reserve".

#include <algorithm>
#include <cctype>
#include <string>

#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "modes/ViewRules.h"

namespace {

bool InFieldPixels(const COVDoc& doc, int px, int py) {
  return px >= 0 && py >= 0 && px < doc.fieldPixelWidth && py < doc.fieldPixelHeight;
}

CArmy* UnitIn(COVDoc& doc, int slot) {
  return slot >= 0 && slot < ov::kArmySlots ? doc.armyUnits[slot].get() : nullptr;
}
const CArmy* UnitIn(const COVDoc& doc, int slot) {
  return slot >= 0 && slot < ov::kArmySlots ? doc.armyUnits[slot].get() : nullptr;
}

bool NameSaysWindow(const std::string& name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return lower.find("window") != std::string::npos;
}

// Whether a unit other than `self` covers square (x, y). UnitAt gives the first slot
// only, which may be `self` itself in a stance tried out over a neighbour in a later slot.
bool CoveredByOther(const COVDoc& doc, int x, int y, int self) {
  for (int slot = 0; slot < ov::kArmySlots; ++slot) {
    const CArmy* u = doc.armyUnits[slot].get();
    if (slot == self || !u || u->fieldX == -1 || u->fieldY == -1) continue;
    const int s = u->Footprint();
    if (x >= u->fieldX && x < u->fieldX + s && y >= u->fieldY && y < u->fieldY + s) return true;
  }
  return false;
}

// Whether `unit`, in its current stance, may stand on terrain type `t`, rules 3 to 8.
bool MayStandOn(const CArmy& unit, const CTerrain& t) {
  const bool vehicle = unit.IsVehicle();
  const bool boat = unit.IsBoat();
  if (vehicle && !t.VehiclesCanEnter()) return false;
  if (!vehicle && !t.NonVehiclesCanEnter()) return false;
  if (t.MovementModifierIndex() == CTerrain::kImpassable && !(boat && t.Water())) return false;
  if (t.Water() && !unit.CanEnterWater()) return false;
  if ((vehicle || unit.Size() >= 2) && NameSaysWindow(t.name)) return false;
  if (boat && !t.Water()) return false;
  return true;
}

}  // namespace

bool COVDoc::CanPlace(int unit, int x, int y, int self) const {
  const CArmy* u = UnitIn(*this, unit);
  if (!u) return false;
  const int s = u->Footprint();
  for (int i = x; i < x + s; ++i)
    for (int j = y; j < y + s; ++j) {
      if (!ov::InField(*this, i, j)) return false;
      if (CoveredByOther(*this, i, j, self)) return false;
      // A damaged terrain index names no terrain type, and nothing stands on it.
      const int tile = battlefield.Terrain(i, j);
      if (tile < 0 || tile >= ov::kTerrainSlots) return false;
      if (!MayStandOn(*u, terrainTypes[tile])) return false;
    }
  return true;
}

void COVDoc::PlaceClick(int px, int py) {
  if (!InFieldPixels(*this, px, py)) return;
  const int x = px / 25, y = py / 25;
  const int o = UnitAt(x, y);

  if (o == -1) {
    CArmy* u = UnitIn(*this, selectedUnit);
    if (!u) return;
    u->SetCurrentStance(0);
    if (!CanPlace(selectedUnit, x, y, -1)) {
      u->SetCurrentStance(1);
      // Refused in both stances: the unit waits, in its second stance.
      if (!CanPlace(selectedUnit, x, y, -1)) return;
    }
    u->fieldX = x;
    u->fieldY = y;
    u->SetPlaced(0, true);
    view().DrawPlacedUnit(selectedUnit);
    NextUnit();
    RefreshPlacedPointsText();
    return;
  }

  CArmy& unit = *armyUnits[o];
  if (unit.IsTransport()) return TransportClick(o);

  if (unit.CurrentStance() == 0) {
    unit.SetCurrentStance(1);
    if (CanPlace(o, unit.fieldX, unit.fieldY, o)) {
      const int old = unit.Size(0);
      view().RedrawSquares(unit.fieldX, unit.fieldY, old, old);
      view().DrawPlacedUnit(o);
      return;
    }
    unit.SetCurrentStance(0);
  }
  TakeOffField(o);
}

void COVDoc::TakeOffField(int slot) {
  CArmy* u = UnitIn(*this, slot);
  if (!u || u->fieldX == -1) return;
  const int s = u->Footprint();
  view().RedrawSquares(u->fieldX, u->fieldY, s, s);
  u->fieldX = -1;
  u->fieldY = -1;
  u->SetPlaced(0, false);
  if (selectedUnit == -1) NextUnit();
  RefreshPlacedPointsText();
}

void COVDoc::PlaceRightClick(int px, int py) {
  if (!InFieldPixels(*this, px, py)) return;
  const int o = UnitAt(px / 25, py / 25);
  if (o != -1) EditUnitSettings(o);
}

void COVDoc::NextUnit() {
  ov::EditCommand command(*this, "Next Unit");
  const int start = selectedUnit < 0 || selectedUnit >= ov::kArmySlots - 1 ? 0 : selectedUnit + 1;
  selectedUnit = -1;
  for (int k = 0; k < ov::kArmySlots; ++k) {
    const int slot = (start + k) % ov::kArmySlots;
    CArmy* u = armyUnits[slot].get();
    if (!u || !u->Unplaced()) continue;
    selectedUnit = slot;
    u->SetCurrentStance(0);
    u->SetFacing(currentFacing);
    break;
  }
  placeArmyBar().SelectPlaceArmyBarUnit(selectedUnit, currentFacing);
  RefreshPlacedPointsText();
}

void COVDoc::PreviousUnit() {
  ov::EditCommand command(*this, "Previous Unit");
  const int start =
      selectedUnit <= 0 || selectedUnit >= ov::kArmySlots ? ov::kArmySlots - 1 : selectedUnit - 1;
  selectedUnit = -1;
  for (int k = 0; k < ov::kArmySlots; ++k) {
    const int slot = (start - k + ov::kArmySlots) % ov::kArmySlots;
    CArmy* u = armyUnits[slot].get();
    if (!u || !u->Unplaced()) continue;
    selectedUnit = slot;
    u->SetFacing(currentFacing);
    break;
  }
  placeArmyBar().SelectPlaceArmyBarUnit(selectedUnit, currentFacing);
}

void COVDoc::SetPlaceFacing(int facing) {
  ov::EditCommand command(*this, "Facing");
  currentFacing = facing & CArmy::kFacingMask;
  CArmy* u = UnitIn(*this, selectedUnit);
  if (!u) return;
  u->SetFacing(currentFacing);
  placeArmyBar().SelectPlaceArmyBarUnit(selectedUnit, u->Facing());
}

void COVDoc::ToggleShowSetupArea() {
  ov::EditCommand command(*this, "Show Setup Area");
  showSetupArea = showSetupArea == 1 ? 0 : 1;
  fieldImageValid = 0;
  view().UpdateAllViews();
}
