// The template terrain table: one terrain type per tile of the default terrain sheet, named
// after what the tile shows, with movement, cover and sight to match.
#include <array>
#include <string>
#include <utility>

#include "TemplateScenario.h"
#include "model/COVDoc.h"

namespace ov {
namespace {

// Movement modifier list positions: x1, x1.5, x2, x2.5, x3, x3.5, x4, impassable.
enum Move : int { kX1, kX15, kX2, kX25, kX3, kX35, kX4, kNoEntry = CTerrain::kImpassable };

// Slots of the tiles that others turn into when destroyed.
constexpr int kGrassTile = 0, kDryGrassTile = 2, kDirtTile = 4, kShallowTile = 10, kFloorTile = 21,
              kRubbleTile = 34, kSnowTile = 38, kGravelTile = 46, kDeadTreesTile = 64;

// Builds one terrain type. Everything starts as open, indestructible ground that nothing
// triggers on; each call adds one property.
class Terrain {
 public:
  // Until other calls change it, a record has full hits and toughness and no target of its own. A
  // changesTo still below zero at the end is filled in by FillTemplateTerrain.
  explicit Terrain(std::string name) {
    t_.name = std::move(name);
    t_.hits = 100;
    t_.toughness = 100;
  }
  // Takes a position in the modifier list, not the multiplier itself: kX25 is 3 and stands for
  // x2.5. A later call replaces an earlier one, so Reeds, which starts as Shallows with kX2, ends
  // up with kX25.
  Terrain& Move(int index) {
    t_.SetMovementModifierIndex(index);
    return *this;
  }
  // Percent of sight and of fire power lost through the square, and the save it gives.
  Terrain& Cover(int sight, int firePower, int save) {
    // The three fields are bytes, so a value above 255 would wrap silently: 300 would be stored as
    // 44. Each call sets all three, so a second call has to repeat the values it wants to keep.
    t_.visibilityReduction = uint8_t(sight);
    t_.firePowerReduction = uint8_t(firePower);
    t_.save = uint8_t(save);
    return *this;
  }
  // Can be shot to pieces: `hits` and `toughness`, then it becomes `changesTo`.
  Terrain& Breaks(int hits, int toughness, int changesTo) {
    t_.hits = uint8_t(hits);
    t_.toughness = uint8_t(toughness);
    // A slot number on the terrain sheet, which can itself be breakable: Light Forest (8) becomes
    // Dead Trees (64), and those become Dry Grass (2), where the chain ends.
    t_.changesTo = changesTo;
    return *this;
  }
  Terrain& Path(int size) {
    t_.SetPathLeft(size);
    return *this;
  }
  Terrain& Water() {
    // Sets only the flag and leaves movement alone, so each water tile picks its own cost:
    // Shallows adds kX2, Deep Water adds kNoEntry.
    t_.SetWater(true);
    return *this;
  }
  Terrain& Wall() {
    // Overwrites whatever Move and Cover set before it, so changes to a wall's movement or cover
    // must come after this call. Hits and toughness stay at 100 until Breaks lowers them.
    t_.SetMovementModifierIndex(kNoEntry);
    t_.SetBlocksFireAndScans(true);
    t_.visibilityReduction = 100;
    t_.firePowerReduction = 100;
    t_.save = 100;
    return *this;
  }
  Terrain& NoVehicles() {
    // Independent of the movement modifier: a trench bars vehicles and still costs x2 for whatever
    // may enter.
    t_.SetVehiclesBarred(true);
    return *this;
  }
  // Hurts what enters it: chances per unit size 1, 2, 3; every time, not only once.
  Terrain& Dangerous(int strength, int minDamage, int maxDamage, int effect, int ammoType,
                     std::array<int, 3> chances) {
    // The strength, damage and trigger fields below describe the harm, and this flag marks the
    // square as one that does it. The cover values are not touched, so Lava sets those separately.
    t_.SetDangerous(true);
    t_.SetOnlyTriggersOnce(false);
    t_.damageStrength = uint8_t(strength);
    t_.SetDamageMin(minDamage);
    t_.SetDamageMax(maxDamage);
    t_.SetDamageSave(0);
    t_.damageEffect = uint8_t(effect);
    t_.SetAmmoType(ammoType);
    t_.SetDamageArea(1);
    // The array runs from size 1 to size 3. Barbed Wire passes {50, 0, 0}, so it has a chance of
    // 50 against small units and none against medium or large ones.
    t_.triggerChanceSmall = uint8_t(chances[0]);
    t_.triggerChanceMedium = uint8_t(chances[1]);
    t_.triggerChanceLarge = uint8_t(chances[2]);
    return *this;
  }
  Terrain& HidesDead() {
    t_.SetDoesntShowDead(true);
    return *this;
  }
  // The reference is good only as long as this builder lives, so BasicTerrain copies the record
  // out before its table goes away.
  const CTerrain& Record() const { return t_; }

 private:
  CTerrain t_;
};

// Effects of the effect list and ammunition types of the ammo list.
constexpr int kEffectWispySmoke = 2, kEffectRedSplat = 3, kEffectFireBall = 11;
constexpr int kAmmoSmallArms = 1, kAmmoFuel = 5;

// The helpers return by value on purpose. The chained calls give back a reference to a temporary,
// and the return copies the builder before that temporary is destroyed.
Terrain Open(const char* name) { return Terrain(name); }
Terrain Road(const char* name) { return Terrain(name); }
Terrain Shore(const char* name) { return Terrain(name).Move(kX15); }
Terrain Floor(const char* name) { return Terrain(name).NoVehicles(); }
// Entries may chain another Breaks to replace these values: Wall Block ends up with 60 hits and
// toughness 90 but still falls to rubble.
Terrain WallPiece(const char* name) { return Terrain(name).Wall().Breaks(40, 80, kRubbleTile); }
Terrain Shallows(const char* name) { return Terrain(name).Water().Move(kX2); }
Terrain LightForest(const char* name) {
  return Terrain(name).Move(kX15).Cover(25, 15, 15).Breaks(30, 40, kDeadTreesTile).Path(1);
}
Terrain HeavyForest(const char* name) {
  return Terrain(name).Move(kX3).Cover(50, 30, 30).Breaks(50, 50, kDeadTreesTile).Path(2);
}
Terrain Rubble(const char* name) { return Terrain(name).Move(kX2).Cover(10, 20, 30); }
Terrain Lava(const char* name) {
  return Terrain(name)
      .Move(kX3)
      .Cover(20, 0, 0)
      .Dangerous(70, 3, 8, kEffectFireBall, kAmmoFuel, {100, 100, 100})
      .HidesDead();
}

// The basic set, tiles 0-99, in tile order.
std::array<CTerrain, 100> BasicTerrain() {
  // The position in this list is the slot number. The slot constants above, the `like` numbers of
  // the families and the tile numbers in TileFor all rely on it, so inserting or swapping entries
  // shifts their meaning. A wrong count does not compile, because Terrain has no default
  // constructor, but a wrong order goes unnoticed.
  const Terrain tiles[100] = {
      Open("Grass"),
      Open("Long Grass").Cover(10, 5, 5).Path(1),
      Open("Dry Grass"),
      Open("Meadow"),
      Open("Dirt"),
      Open("Sand").Move(kX15),
      Open("Mud").Move(kX2).Path(2),
      Open("Rough Ground").Move(kX15).Cover(0, 10, 10),
      LightForest("Light Forest"),
      HeavyForest("Heavy Forest"),
      Shallows("Shallow Water"),
      Terrain("Deep Water").Water().Move(kNoEntry),
      Road("Road N-S"),
      Road("Road E-W"),
      Road("Road Bend N-E"),
      Road("Road Bend E-S"),
      Road("Road Bend S-W"),
      Road("Road Bend W-N"),
      Road("Crossroads"),
      Road("Bridge N-S").Breaks(60, 70, kShallowTile),
      Road("Bridge E-W").Breaks(60, 70, kShallowTile),
      Floor("Tiled Floor"),
      Floor("Wooden Floor"),
      WallPiece("Wall E-W"),
      WallPiece("Wall N-S"),
      WallPiece("Wall Corner N-E"),
      WallPiece("Wall Corner E-S"),
      WallPiece("Wall Corner S-W"),
      WallPiece("Wall Corner W-N"),
      WallPiece("Wall Block").Breaks(60, 90, kRubbleTile),
      Floor("Window E-W").Move(kX2).Cover(20, 40, 50).Breaks(15, 30, kRubbleTile),
      Floor("Window N-S").Move(kX2).Cover(20, 40, 50).Breaks(15, 30, kRubbleTile),
      Floor("Door E-W").Move(kX15).Cover(30, 20, 20).Breaks(15, 30, kFloorTile),
      Floor("Door N-S").Move(kX15).Cover(30, 20, 20).Breaks(15, 30, kFloorTile),
      Rubble("Rubble"),
      Open("Crater").Move(kX2).Cover(0, 25, 40),
      Open("Boulders").Move(kX25).Cover(15, 30, 35),
      Open("Swamp").Move(kX3).Cover(10, 0, 0).Path(2),
      Open("Snow").Move(kX15).Path(2),
      Open("Ice").Move(kX15),
      Road("Road Junction E-S-W"),
      Road("Road Junction N-S-W"),
      Road("Road Junction N-E-W"),
      Road("Road Junction N-E-S"),
      Road("Cobblestones"),
      Road("Concrete"),
      Road("Gravel"),
      Open("Wheat Field").Move(kX15).Cover(20, 5, 5).Path(2),
      Open("Bushes").Move(kX15).Cover(30, 10, 10).Breaks(20, 20, kGrassTile).Path(1),
      Open("Hedge E-W").Move(kX3).Cover(60, 20, 25).Breaks(20, 30, kGrassTile),
      Shore("Shore (Water N)"),
      Shore("Shore (Water E)"),
      Shore("Shore (Water S)"),
      Shore("Shore (Water W)"),
      Shore("Shore (Water NE)"),
      Shore("Shore (Water SE)"),
      Shore("Shore (Water SW)"),
      Shore("Shore (Water NW)"),
      Lava("Lava"),
      Terrain("Cliff").Move(kNoEntry).Cover(40, 0, 0),
      Open("Smouldering Ground")
          .Cover(10, 0, 0)
          .Dangerous(20, 1, 2, kEffectWispySmoke, kAmmoFuel, {30, 30, 20}),
      Road("Metal Deck"),
      Open("Fence E-W").Move(kX2).Cover(5, 5, 10).Breaks(10, 20, kGrassTile),
      Open("Fence N-S").Move(kX2).Cover(5, 5, 10).Breaks(10, 20, kGrassTile),
      Open("Dead Trees").Move(kX15).Cover(15, 10, 10).Breaks(20, 30, kDryGrassTile),
      Open("Snowy Forest").Move(kX3).Cover(45, 25, 25).Breaks(50, 50, kSnowTile).Path(2),
      Open("Snowy Boulders").Move(kX25).Cover(15, 30, 35),
      Open("Fallen Logs").Move(kX2).Cover(5, 25, 30),
      WallPiece("Wall Crossing"),
      Rubble("Brick Rubble"),
      Shallows("Shallows (Land NE)"),
      Shallows("Shallows (Land SE)"),
      Shallows("Shallows (Land SW)"),
      Shallows("Shallows (Land NW)"),
      Open("Sandbags E-W").Move(kX25).Cover(10, 40, 60).Breaks(30, 50, kDirtTile),
      Open("Sandbags N-S").Move(kX25).Cover(10, 40, 60).Breaks(30, 50, kDirtTile),
      Open("Foxhole").Move(kX2).Cover(0, 40, 60),
      Open("Trench E-W").Move(kX2).Cover(0, 50, 70).NoVehicles(),
      Open("Trench N-S").Move(kX2).Cover(0, 50, 70).NoVehicles(),
      Open("Barbed Wire")
          .Move(kX4)
          .Breaks(10, 20, kGrassTile)
          .Dangerous(10, 1, 1, kEffectRedSplat, kAmmoSmallArms, {50, 0, 0}),
      Road("Dirt Track N-S"),
      Road("Dirt Track E-W"),
      Road("Track Bend N-E"),
      Road("Track Bend E-S"),
      Road("Track Bend S-W"),
      Road("Track Bend W-N"),
      Road("Track Crossing"),
      Open("Tank Traps").Move(kX2).Cover(0, 20, 20).Breaks(60, 80, kGravelTile).NoVehicles(),
      Shallows("Pond"),
      Open("Flower Bed"),
      WallPiece("Wall Junction E-S-W"),
      WallPiece("Wall Junction N-S-W"),
      WallPiece("Wall Junction N-E-W"),
      WallPiece("Wall Junction N-E-S"),
      Floor("Stairs").Move(kX15),
      Floor("Carpet"),
      Shore("Beach (Water N)"),
      Shallows("Reeds").Move(kX25).Cover(30, 10, 10),
      Shallows("Lily Pads"),
      Open("Stepping Stones").Move(kX2).NoVehicles(),
  };
  std::array<CTerrain, 100> out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = tiles[i].Record();
  return out;
}

// Tiles 100-999 come in rows of ten variations of one family; the sheet takes the families in
// this order, one per row from row 10 on, and repeats them with a new colour mood every 24 rows.
struct Family {
  const char* name;
  int like;  // the basic tile whose properties the family shares
};
// The index is the row on the sheet less 10: Crater is 21, so it fills row 31, slots 310 to 319,
// where TileFor finds its grass craters from 315 on. VariantTerrain also tests for families 0, 9
// and 23 by index, so a reordering must be carried over there.
constexpr std::array<Family, 24> kFamilies = {{
    {"Grass", 0},          {"Long Grass", 1},   {"Dry Grass", 2},
    {"Stony Dirt", 4},     {"Dunes", 5},        {"Mud", 6},
    {"Rough Ground", 7},   {"Sparse Trees", 8}, {"Heavy Forest", 9},
    {"Shallow Water", 10}, {"Deep Water", 11},  {"Snow", 38},
    {"Ice", 39},           {"Swamp", 37},       {"Bare Rock", 7},
    {"Gravel", 46},        {"Tiled Floor", 21}, {"Wooden Floor", 22},
    {"Concrete", 45},      {"Burnt Ground", 2}, {"Rubble", 34},
    {"Crater", 35},        {"Lava", 58},        {"Crop Field", 47},
}};
// Each prefix brings its own trailing space. Slots up to 999 give 90 rows for 24 families, so the
// fourth mood covers only the first 18, Grass to Wooden Floor.
constexpr std::array<const char*, 4> kMoods = {"", "Autumn ", "Dark ", "Pale "};

// Needs a slot of 100 or more, since a lower one would give a negative family index. Slot 345 is
// row 34 and v 5, which makes family 0 and mood 1; 5 % 3 is 2, so it becomes "Autumn Meadow 6"
// with the properties of tile 3.
CTerrain VariantTerrain(const std::array<CTerrain, 100>& basic, int slot) {
  const int row = slot / 10;
  const int v = slot % 10;
  const int family = (row - 10) % static_cast<int>(kFamilies.size());
  const int mood =
      ((row - 10) / static_cast<int>(kFamilies.size())) % static_cast<int>(kMoods.size());
  int like = kFamilies[family].like;
  std::string name = kFamilies[family].name;
  // Variations 2, 5 and 8 of a grass row are meadows.
  if (family == 0 && v % 3 == 2) {
    name = "Meadow";
    like = 3;
  } else if (family == 9 && v >= 7) {
    // The last three of a shallow water row carry plants: 7 and 8 are lily pads, 9 is reeds. They
    // take the properties of those basic tiles, so reeds slow movement and give cover.
    name = v == 9 ? "Reeds" : "Lily Pads";
    like = v == 9 ? 97 : 98;
  } else if (family == 23 && v >= 5) {
    name = "Cobblestones";
    like = 44;
  }
  // The copy keeps changesTo as well, so a breakable variation turns into a basic tile whatever
  // its mood: every Sparse Trees slot becomes tile 64.
  CTerrain t = basic[static_cast<std::size_t>(like)];
  t.name = kMoods[static_cast<std::size_t>(mood)] + name + " " + std::to_string(v + 1);
  return t;
}

}  // namespace

void FillTemplateTerrain(COVDoc& doc) {
  // Kept with its negative changesTo values unresolved, because the variations are copied from it.
  // Filling them in here would make slot 100 turn into slot 0 rather than stay itself.
  const std::array<CTerrain, 100> basic = BasicTerrain();
  for (int slot = 0; slot < kTerrainSlots; ++slot) {
    CTerrain t = slot < 100 ? basic[static_cast<std::size_t>(slot)] : VariantTerrain(basic, slot);
    // Terrain without a target of its own points at its own slot, so destroying it leaves the
    // square as it was.
    if (t.changesTo < 0) t.changesTo = slot;
    doc.terrainTypes[static_cast<std::size_t>(slot)] = std::move(t);
  }
}

}  // namespace ov
