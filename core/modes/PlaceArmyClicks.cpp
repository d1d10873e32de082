// Place Army mode: where a unit may stand, the clicks on the battlefield, and the panel's
// unit selection, facings and setup-area toggle.
//
// Every unit of the working army is in one of three states: unplaced (no position, no
// carrier, placed flag clear), on the field (position set, placed flag set) or riding in a
// transport (no position, carrier set, placed flag set). The placed flag these rules read
// and write is the first stance's, the one Pick Army shows as "Active" or "Reserve".

#include <string>

#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "model/Geometry.h"
#include "modes/CommandNames.h"
#include "modes/Placement.h"

namespace {

bool InFieldPixels(const COVDoc& doc, int px, int py) {
  return px >= 0 && py >= 0 && px < doc.fieldPixelWidth && py < doc.fieldPixelHeight;
}

CArmy* UnitIn(COVDoc& doc, int slot) {
  return slot >= 0 && slot < ov::kArmySlots ? doc.armyUnits[slot].get() : nullptr;
}

}  // namespace

bool COVDoc::CanPlace(int unit, int x, int y, int self) const {
  return ov::CheckPlacement(ov::GroundOf(*this), armyUnits, unit, x, y, self).rule ==
         ov::PlacementRule::fits;
}

void COVDoc::PlaceClick(int px, int py) {
  ov::EditCommand command(*this, ov::FieldCommandName(*this, 0));
  if (!InFieldPixels(*this, px, py)) return;
  const int x = px / ov::kSquarePixels, y = py / ov::kSquarePixels;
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
  ov::EditCommand command(*this, "Place Unit");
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
  ov::EditCommand command(*this, ov::FieldCommandName(*this, 1));
  if (!InFieldPixels(*this, px, py)) return;
  const int o = UnitAt(px / ov::kSquarePixels, py / ov::kSquarePixels);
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
