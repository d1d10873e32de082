#pragma once
// Where a unit of an army may stand, and what a transport carries: the rules Place Army
// mode follows, as plain functions on an army and a battlefield, so the scenario checks
// can ask them of either side without making it the working army.

#include <cstdint>
#include <string>
#include <vector>

#include "model/CField.h"
#include "model/CTerrain.h"
#include "values/Slots.h"

class COVDoc;

namespace ov {

// The ground units stand on: the battlefield, the part of it in use and the terrain types.
struct PlacementGround {
  const CField& field;
  const std::vector<CTerrain>& terrainTypes;
  int width;
  int height;
};
// The document's battlefield and terrain types.
PlacementGround GroundOf(const COVDoc& doc);

// The placement rules in the order they are asked; `fits` when every square passes.
enum class PlacementRule {
  fits,
  offField,           // a square outside the battlefield in use
  occupied,           // another unit of the army covers a square
  noTerrainType,      // a damaged terrain index that names no terrain type
  vehiclesBarred,     // a vehicle on terrain without "Vehicles Can Enter"
  nonVehiclesBarred,  // a unit that is no vehicle on terrain without "Non-vehicles Can Enter"
  impassable,         // "Impassable" terrain that is not water under a boat
  water,              // "Water" terrain under a unit that cannot enter water
  window,             // a "window" terrain under a vehicle or a unit of size 2 or 3
  boatOffWater,       // a boat on terrain that is not "Water"
};

// The first rule a square of the unit's footprint breaks, and that square.
struct PlacementResult {
  PlacementRule rule = PlacementRule::fits;
  int x = -1, y = -1;
  int occupiedBy = -1;  // the slot covering the square, for `occupied`
};

// Whether unit `unit` of `army`, in its current stance, may have its top-left square at
// (x, y): every square inside the battlefield, free (or covered by `self`, -1 for none) and
// of terrain the unit may stand on. An empty slot breaks `offField`.
PlacementResult CheckPlacement(const PlacementGround& ground, const ArmySlots& army, int unit,
                               int x, int y, int self);

// The rule in the designer's words, the terrain type's name where it matters: "Vehicles
// may not enter Trees".
std::string PlacementRuleText(PlacementRule rule, const std::string& terrainName);

// The first slot other than `self` whose unit on the field covers square (x, y), or -1.
int OtherUnitAt(const ArmySlots& army, int x, int y, int self);

// The units of `army` riding in the transport in `slot`, counted from their links (a link
// of a unit to itself carries nothing).
int TransportLoadOf(const ArmySlots& army, int slot);

// Riders a transport of `army` can no longer take, once its capacity is lowered below what it
// carries or it is no transport any more, go back to the reserve as when a transport is
// emptied; those in the lowest slots stay aboard. Each transport that lost riders has its
// load count written back. True when any unit was unloaded.
bool UnloadBeyondCapacity(ArmySlots& army);

}  // namespace ov
