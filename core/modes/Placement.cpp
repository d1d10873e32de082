// The placement rules of Place Army mode, asked square by square of a unit's footprint.

#include "modes/Placement.h"

#include <algorithm>
#include <cctype>

#include "model/CArmy.h"
#include "model/COVDoc.h"
#include "modes/ViewRules.h"

namespace ov {
namespace {

// The window rule rests on the terrain's name alone: "Broken Windows" matches in any mix of case,
// so renaming a terrain type can change where units may stand.
bool NameSaysWindow(const std::string& name) {
  std::string lower(name);
  // The lambda takes unsigned char because std::tolower is undefined for the negative values a
  // plain char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return lower.find("window") != std::string::npos;
}

// The first rule of 3 to 8 that `unit`, in its current stance, breaks on terrain type `t`.
PlacementRule TerrainRule(const CArmy& unit, const CTerrain& t) {
  const bool vehicle = unit.IsVehicle();
  const bool boat = unit.IsBoat();
  if (vehicle && !t.VehiclesCanEnter()) return PlacementRule::vehiclesBarred;
  if (!vehicle && !t.NonVehiclesCanEnter()) return PlacementRule::nonVehiclesBarred;
  // A boat gets past impassable water here, but the next check still asks whether it can enter
  // water.
  if (t.MovementModifierIndex() == CTerrain::kImpassable && !(boat && t.Water()))
    return PlacementRule::impassable;
  if (t.Water() && !unit.CanEnterWater()) return PlacementRule::water;
  if ((vehicle || unit.Size() >= 2) && NameSaysWindow(t.name)) return PlacementRule::window;
  if (boat && !t.Water()) return PlacementRule::boatOffWater;
  return PlacementRule::fits;
}

}  // namespace

// The result holds references into the document, so it must not outlive it. Width and height
// arrive already clamped to the stored field.
PlacementGround GroundOf(const COVDoc& doc) {
  return {doc.battlefield, doc.terrainTypes, FieldColumns(doc), FieldRows(doc)};
}

int OtherUnitAt(const ArmySlots& army, int x, int y, int self) {
  // UnitAt gives the first slot only, which may be `self` itself in a stance tried out over
  // a neighbour in a later slot.
  for (int slot = 0; slot < kArmySlots; ++slot) {
    const CArmy* u = army[slot].get();
    if (slot == self || !u || u->fieldX == -1 || u->fieldY == -1) continue;
    const int s = u->Footprint();
    // The far edges are excluded: a footprint of 2 at (3, 4) covers columns 3 and 4 and rows 4 and
    // 5.
    if (x >= u->fieldX && x < u->fieldX + s && y >= u->fieldY && y < u->fieldY + s) return slot;
  }
  return -1;
}

// The stance is read from the unit, not passed in, so a caller trying another stance sets it first
// and puts it back on refusal, as ChangeTransportStance does.
PlacementResult CheckPlacement(const PlacementGround& ground, const ArmySlots& army, int unit,
                               int x, int y, int self) {
  const CArmy* u = unit >= 0 && unit < kArmySlots ? army[unit].get() : nullptr;
  if (!u) return {PlacementRule::offField, x, y};
  const int s = u->Footprint();
  // Squares are walked column by column and the first failure ends the search, so the result names
  // the earliest bad square, not the lowest-numbered rule broken anywhere under the unit.
  for (int i = x; i < x + s; ++i)
    for (int j = y; j < y + s; ++j) {
      // Bounds come before the terrain lookup, so only squares in use are looked up. On a field 40
      // wide, a footprint of 2 at column 39 fails once i reaches 40.
      if (i < 0 || j < 0 || i >= ground.width || j >= ground.height)
        return {PlacementRule::offField, i, j};
      if (const int other = OtherUnitAt(army, i, j, self); other != -1)
        return {PlacementRule::occupied, i, j, other};
      // A damaged terrain index names no terrain type, and nothing stands on it.
      const int tile = ground.field.Terrain(i, j);
      if (tile < 0 || tile >= int(ground.terrainTypes.size()))
        return {PlacementRule::noTerrainType, i, j};
      if (const PlacementRule rule = TerrainRule(*u, ground.terrainTypes[tile]);
          rule != PlacementRule::fits)
        return {rule, i, j};
    }
  return {};
}

std::string PlacementRuleText(PlacementRule rule, const std::string& terrainName) {
  switch (rule) {
    case PlacementRule::fits:
      return "it fits";
    case PlacementRule::offField:
      return "part of it lies off the battlefield";
    case PlacementRule::occupied:
      return "another unit stands there";
    case PlacementRule::noTerrainType:
      return "the square's terrain index names no terrain type";
    case PlacementRule::vehiclesBarred:
      return "vehicles may not enter " + terrainName;
    case PlacementRule::nonVehiclesBarred:
      return "only vehicles may enter " + terrainName;
    case PlacementRule::impassable:
      return terrainName + " is impassable (only a boat may stand on impassable water)";
    case PlacementRule::water:
      return terrainName + " is water and the unit cannot enter water";
    case PlacementRule::window:
      return "vehicles and units bigger than one square may not stand on " + terrainName;
    case PlacementRule::boatOffWater:
      return "a boat may stand only on water, and " + terrainName + " is not water";
  }
  // Reached only by a value outside the listed rules.
  return {};
}

}  // namespace ov
