#pragma once
// The battlefield generator: a landscape painted by role from a seed. The roles are found
// in the terrain table (TerrainRoles), the landscape is made from options (Landscape), and
// the document command replaces the battlefield with it as one step.
//
// The same seed, options and roles give the same squares on every machine: the generator
// draws from its own fixed random sequence, never from the standard library's
// distributions, whose results differ between implementations.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/CField.h"
#include "model/CTerrain.h"

class COVDoc;

namespace ov {

// What a square is for in the landscape; the generator paints roles, the role table
// turns them into terrain slots.
enum class TerrainRole : uint8_t {
  Open,          // grass and other plain ground both sides may cross
  Field,         // crops and other cover that slows
  Wood,          // trees
  DeepWater,     // water nobody enters
  ShallowWater,  // water that may be waded
  Shore,         // the ground along water
  Road,
  Path,
  Bridge,  // a road's crossing over deep water
  Ford,    // a path's crossing through water
  Floor,   // inside a house
  Wall,
  Window,
  Door,
  Rubble,
};
inline constexpr int kTerrainRoles = 15;

// The role's name as the generator dialog and ovtool show it ("Deep water").
const char* TerrainRoleName(TerrainRole role);

// The terrain slots of each role; the first of a role's slots is its main tile, the others
// give variety. An empty list leaves the role out of the landscape.
struct TerrainRoles {
  std::array<std::vector<int32_t>, kTerrainRoles> tiles;
  const std::vector<int32_t>& of(TerrainRole role) const { return tiles[size_t(role)]; }
  std::vector<int32_t>& of(TerrainRole role) { return tiles[size_t(role)]; }
  friend bool operator==(const TerrainRoles&, const TerrainRoles&) = default;
};

// Whether a slot holds a terrain of its own: named, and not an empty slot
// ("EmptyTerrainSlot#12"). Only these are given a role.
bool IsNamedTerrainSlot(const CTerrain& terrain);

// The roles found in a terrain table from its flags and names.
TerrainRoles FindTerrainRoles(const std::vector<CTerrain>& terrainTypes);

// A role's tiles when the designer picks `slot` as its main tile: the slot, then its
// numbered variations when it is a plain tile ("Grass", then "Grass 1", "Grass 2").
std::vector<int32_t> TileAndVariations(const std::vector<CTerrain>& terrainTypes, int32_t slot);

// The same tile turned a quarter: the slot whose name has "E-W" for "N-S" or the other way
// round ("Road N-S" and "Road E-W"), or `slot` itself when the table has no such tile.
int32_t TurnedTile(const std::vector<CTerrain>& terrainTypes, int32_t slot);

// The role table as one line of text for a setting, and back; nullopt for text that is not
// such a table or names a slot outside the terrain table.
std::string RolesText(const TerrainRoles& roles);
std::optional<TerrainRoles> RolesFromText(const std::string& text);

enum class WaterKind : uint8_t { None, River, Lake, Coast };

struct GeneratorOptions {
  // The most roads and villages the generator lays; more are taken as these.
  static constexpr int kMaxRoads = 8;
  static constexpr int kMaxVillages = 10;
  uint32_t seed = 1;
  int width = 80;  // in the Field Size dialog's limits
  int height = 80;
  WaterKind water = WaterKind::River;
  int roads = 2;           // roads between the field's edges
  int woodsPercent = 15;   // share of the land
  int fieldsPercent = 10;  // woods and fields together at most 100
  int villages = 2;
  bool setupAreas = true;   // both sides' setup areas on opposite edges
  bool objectives = false;  // objective areas and victory points in the villages
  friend bool operator==(const GeneratorOptions&, const GeneratorOptions&) = default;
};

// What the generator made: the squares (every plane of the part in use), the size, and a
// line for each thing it left out ("The terrain table has no water tile: no water.").
struct Landscape {
  CField field;
  int width = 0;
  int height = 0;
  std::vector<std::string> notes;
};

Landscape GenerateLandscape(const GeneratorOptions& options, const TerrainRoles& roles,
                            const std::vector<CTerrain>& terrainTypes);

// "Generate Battlefield": the document's battlefield and size become the landscape's, as
// one step; the armies and tables stay, and units left off a smaller field are taken off
// as Field Size does.
void GenerateBattlefield(COVDoc& doc, const Landscape& landscape);

// A seed for "New Seed" and for ovtool without --seed.
uint32_t NewSeed();

}  // namespace ov
