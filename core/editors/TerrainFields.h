#pragma once
// The terrain editor's rules: one terrain type as the dialog shows it, how those values go
// into the terrain record with their limits, the changes-to rules, copying the shown values
// onto a range of slots, copying another slot's values, defaults, the import, and the
// tile coordinates for both terrain sheet layouts.

#include <array>
#include <string>

#include "editors/EditorSlots.h"
#include "model/CArchive.h"
#include "model/Geometry.h"
#include "values/Slots.h"

class COVDoc;

namespace ov {

inline constexpr int kLastTerrainSlot = kTerrainSlots - 1;
inline constexpr int kMaxTerrainNameChars = 24;
// "Copy These Stats to Terrains": the step field's range.
inline constexpr int kMaxCopyStep = 100;
inline constexpr int kTerrainTileSize = kSquarePixels;

// The "Effect" list, item n standing for effect n (the weapons' effect numbering).
inline constexpr std::array<const char*, 12> kTerrainEffectItems = {"Produces no end effect",
                                                                    "Produces Heavy, Dark Smoke",
                                                                    "Produces Thin, Wispy Smoke",
                                                                    "Produces Red Splat",
                                                                    "Creates Explosion",
                                                                    "Produces Heavy, White Smoke",
                                                                    "Billows Smoke",
                                                                    "Billows Gas",
                                                                    "Produces Electrical Charge",
                                                                    "Produces Disruptor",
                                                                    "Produces Yellow Splat",
                                                                    "Creates Fire Ball"};
// What storing writes when the "Effect" list shows no item.
inline constexpr int kEffectWithNoItem = 1;

// One value per control of the terrain editor, plain: signed values unbiased, the ammo
// type 1 to 8, lists as item positions (-1 for no item shown), the two entry boxes as
// "can enter".
struct TerrainFields {
  int slot = 0;  // "Terrain Index"
  std::string name;
  int changesTo = 0;            // "Changes to Terrain", always a slot 0..999
  std::string changesToName;    // the read-only box beside it
  std::string coordinatesText;  // "Bitmap Coordinates:  (x,y)-(x+25,y+25)"
  int toughness = 0;
  int save = 0;
  int movementModifier = 0;  // "x1" .. "Impassable": modifier - 1
  int pathLeft = 0;          // "None" .. "Large"
  int hits = 0;
  int visibilityReduction = 0;
  int firePowerReduction = 0;
  int triggerChanceSmall = 0;
  int triggerChanceMedium = 0;
  int triggerChanceLarge = 0;
  bool blocksFireAndScans = false;
  bool water = false;
  bool doesntShowDead = false;
  bool vehiclesCanEnter = true;
  bool nonVehiclesCanEnter = true;
  bool dangerous = false;
  bool hiddenFromGamer = false;
  bool onlyTriggersOnce = false;
  int damageEffect = -1;  // "Effect" position
  int ammoType = 1;       // shown 1-8
  int damageArea = -1;    // "Size (1-3)" position, size - 1
  int damageStrength = 0;
  int damageSave = 0;
  int damageMin = 0;
  int damageMax = 0;
  int stunChance = 0;
  int stunSave = 0;
  int stunDurationMin = 0;
  int stunDurationMax = 0;

  friend bool operator==(const TerrainFields&, const TerrainFields&) = default;
};

// "Bitmap Coordinates:  (x,y)-(x+25,y+25)" for tile `slot`.
std::string TerrainCoordinatesText(int slot, int narrowSheet);

// The name of terrain `slot`, empty outside 0..999.
std::string TerrainName(const COVDoc& doc, int slot);

// Terrain `slot` as the dialog shows it. A changes-to value outside 0..999 (-1: never
// set) shows as the terrain's own slot. A slot outside 0..999 gives a default terrain.
TerrainFields LoadTerrainFields(const COVDoc& doc, int slot);

// Writes `fields` into terrain `slot` with every limit, the name and the changes-to value
// (a shown value outside 0..999 gives the terrain its own slot). Nothing outside 0..999.
void StoreTerrainFields(COVDoc& doc, int slot, const TerrainFields& fields);

// The same with the copy flag of "Copy These Stats to Terrains": the name and every value,
// and the changes-to value only with `includeChangesTo`; a target whose changes-to value
// was never set (-1) then gets its own slot.
void StoreCopiedTerrainFields(COVDoc& doc, int slot, const TerrainFields& fields,
                              bool includeChangesTo);

// "Copy These Stats to Terrains" first "to" last "Step": the shown values into first,
// first + step, ... while not above last; into first alone when the step is 0 or first
// equals last. Nothing when a slot is outside 0..999, first is above last or the step is
// outside 0..100. The number of slots written. Once written, `fields` show the stun
// durations as stored (ShowStoredStunDurations).
int CopyTerrainFieldsToRange(COVDoc& doc, TerrainFields& fields, int first, int last, int step,
                             bool includeChangesTo);

// The stun durations as every store keeps them, each 1..15: what the dialog shows after it
// stored its values.
void ShowStoredStunDurations(TerrainFields& fields);

// "Copy These Stats from Terrain": every value of terrain `source` onto terrain `target`,
// the changes-to value only with `includeChangesTo`; an explosion size of 0 becomes 1.
// False, and nothing copied, for a slot outside 0..999.
bool CopyTerrainStats(COVDoc& doc, int source, int target, bool includeChangesTo);

// The single values the dialog writes straight into the current terrain.
void StoreTerrainChangesTo(COVDoc& doc, int slot, int changesTo);
void StoreTerrainName(COVDoc& doc, int slot, const std::string& name);

// "Set to &Default": the record defaults and the name "EmptyTerrainSlot#<slot>".
// "Set &ALL to Default" does it for every slot.
void DefaultTerrain(COVDoc& doc, int slot);
void DefaultAllTerrain(COVDoc& doc);

// The import group's "Load": with all three fields in 0..999, the document's terrain
// import range is set from them and the terrain file command runs (it asks for the
// file). False when a field is out of range and nothing was asked.
bool ImportTerrain(COVDoc& doc, const ImportFields& fields);

// After the terrain editor closed: the field image is rebuilt at the next paint.
void ShowTerrainEdits(COVDoc& doc);

}  // namespace ov
