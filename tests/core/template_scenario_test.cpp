// The default template scenario the build writes into the game folder, read back through the
// document's scenario reader: the tables it promises a new user are there and make sense.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "model/COVDoc.h"
#include "platform/Platform.h"

namespace {

// Reads one scenario file from the folder named by OV_GAME_FOLDER and checks the resulting
// document table by table: terrain, weapons, unit templates, battlefield, armies and rule
// settings. The fixture does the read once for the whole suite and keeps the document in static
// members. Before each test body it asserts that the read succeeded, and the bodies then see the
// document through a const reference, so their order does not matter. Unused slots are recognised
// by their name: the helper below returns false when the name begins with the given prefix.
bool Named(const std::string& name, const char* emptyPrefix) {
  return name.rfind(emptyPrefix, 0) != 0;
}
// A backward search from position 0 can only match at the very start, so the rest of the name is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

class TemplateScenarioTest : public ::testing::Test {
 protected:
  // Runs once before the first test. A failed ASSERT only leaves this function, so doc_ stays null
  // and read_ stays false; SetUp relies on that to stop the tests.
  static void SetUpTestSuite() {
    const char* folder = std::getenv("OV_GAME_FOLDER");
    ASSERT_NE(folder, nullptr) << "OV_GAME_FOLDER names the built game folder";
    // platform_ is a static member, so it is still alive when TearDownTestSuite deletes the
    // document.
    doc_ = new COVDoc(platform_, folder);
    path_ = std::string(folder) + "/TemplateScenario.zqm";
    read_ = doc_->ReadScenario(path_);
  }
  // Deleting a null pointer does nothing, so this also works when the setup returned before
  // creating the document.
  static void TearDownTestSuite() {
    delete doc_;
    doc_ = nullptr;
  }
  // A fatal failure in SetUp keeps googletest from running the test body, so no body reaches Doc()
  // while doc_ is null.
  void SetUp() override { ASSERT_TRUE(read_) << "cannot read " << path_; }

  static const COVDoc& Doc() { return *doc_; }
  // The slot of the terrain type, weapon or template of that name, or -1.
  static int Terrain(const std::string& name) {
    for (int i = 0; i < ov::kTerrainSlots; ++i)
      if (doc_->terrainTypes[i].name == name) return i;
    return -1;
  }
  // Compares whole names with case. If two slots share a name, the lower one is returned.
  static int Weapon(const std::string& name) {
    for (int i = 0; i < ov::kWeaponSlots; ++i)
      if (doc_->weapons[i].name == name) return i;
    return -1;
  }

  static ov::Platform platform_;
  // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
  static COVDoc* doc_;
  static std::string path_;
  // Becomes true only when ReadScenario reports success.
  static bool read_;
};

ov::Platform TemplateScenarioTest::platform_;
COVDoc* TemplateScenarioTest::doc_ = nullptr;
std::string TemplateScenarioTest::path_;
bool TemplateScenarioTest::read_ = false;

TEST_F(TemplateScenarioTest, EveryTerrainTypeIsNamedAndTurnsIntoAType) {
  for (int i = 0; i < ov::kTerrainSlots; ++i) {
    const CTerrain& t = Doc().terrainTypes[i];
    SCOPED_TRACE(i);
    EXPECT_TRUE(Named(t.name, "EmptyTerrainSlot"));
    EXPECT_LE(t.name.size(), 24u) << t.name;  // what the terrain editor accepts
    // An unset value of -1 fails here: every type has to lead to a real slot, its own or another.
    EXPECT_GE(t.changesTo, 0);
    EXPECT_LT(t.changesTo, ov::kTerrainSlots);
  }
}

TEST_F(TemplateScenarioTest, TerrainTypesHaveThePropertiesOfTheirTiles) {
  // Tile numbers are those of the default terrain sheet.
  struct Case {
    // Also the index into terrainTypes, so tile 58 is looked up as terrainTypes[58].
    int tile;
    const char* name;
  };
  // Only the first element spells out Case. The loop deduces the list type from it, and the braced
  // pairs after it convert to that type.
  for (const Case& c : {Case{0, "Grass"},
                        {8, "Light Forest"},
                        {9, "Heavy Forest"},
                        {10, "Shallow Water"},
                        {11, "Deep Water"},
                        {13, "Road E-W"},
                        {20, "Bridge E-W"},
                        {21, "Tiled Floor"},
                        {23, "Wall E-W"},
                        {30, "Window E-W"},
                        {32, "Door E-W"},
                        {58, "Lava"}})
    EXPECT_EQ(Doc().terrainTypes[c.tile].name, c.name) << c.tile;

  // Both kinds count as water; what separates them is that only the deep one is impassable.
  const CTerrain& shallow = Doc().terrainTypes[10];
  EXPECT_TRUE(shallow.Water());
  EXPECT_NE(shallow.MovementModifierIndex(), CTerrain::kImpassable);
  const CTerrain& deep = Doc().terrainTypes[11];
  EXPECT_TRUE(deep.Water());
  EXPECT_EQ(deep.MovementModifierIndex(), CTerrain::kImpassable);

  const CTerrain& light = Doc().terrainTypes[8];
  const CTerrain& heavy = Doc().terrainTypes[9];
  // With light above 0 and heavy above light, both forests are known to reduce visibility.
  EXPECT_GT(light.visibilityReduction, 0);
  EXPECT_GT(heavy.visibilityReduction, light.visibilityReduction);
  EXPECT_GT(heavy.MovementModifierIndex(), light.MovementModifierIndex());
  EXPECT_TRUE(Doc().terrainTypes[58].Dangerous());
  EXPECT_FALSE(Doc().terrainTypes[0].Dangerous());
  EXPECT_FALSE(Doc().terrainTypes[0].Water());
  EXPECT_TRUE(Doc().terrainTypes[21].VehiclesBarred());  // no driving into houses
}

// Finds the members of a family by name, not by slot. The ifs are independent, so a name that fits
// several families must meet the rules of each.
TEST_F(TemplateScenarioTest, TerrainFamiliesShareTheirRules) {
  // Without these counts the loop would pass even if no name matched a family.
  int walls = 0, windows = 0, roads = 0;
  for (int i = 0; i < ov::kTerrainSlots; ++i) {
    const CTerrain& t = Doc().terrainTypes[i];
    SCOPED_TRACE(t.name);
    if (StartsWith(t.name, "Wall ")) {
      ++walls;
      EXPECT_EQ(t.MovementModifierIndex(), CTerrain::kImpassable);
      EXPECT_TRUE(t.BlocksFireAndScans());
    }
    if (Contains(t.name, "Window")) {
      ++windows;
      // The opposite of a wall for fire and for those on foot; only vehicles are kept out.
      EXPECT_NE(t.MovementModifierIndex(), CTerrain::kImpassable);
      EXPECT_FALSE(t.BlocksFireAndScans());
      EXPECT_TRUE(t.VehiclesBarred());
    }
    // Crossroads needs its own comparison because it does not start with the road prefix.
    if (StartsWith(t.name, "Road ") || t.name == "Crossroads") {
      ++roads;
      EXPECT_EQ(t.MovementModifierIndex(), 0);
      EXPECT_EQ(t.visibilityReduction, 0);
      EXPECT_EQ(t.firePowerReduction, 0);
      EXPECT_FALSE(t.Water() || t.Dangerous() || t.BlocksFireAndScans() || t.VehiclesBarred() ||
                   t.NonVehiclesBarred());
    }
    if (Contains(t.name, "Water") && !Contains(t.name, "(Water")) {  // banks are land
      EXPECT_TRUE(t.Water());
      // Deep water is impassable, which leaves it to boats.
      EXPECT_EQ(t.MovementModifierIndex() == CTerrain::kImpassable, Contains(t.name, "Deep"));
    }
    if (Contains(t.name, "Forest")) {
      EXPECT_GT(t.visibilityReduction, 0);
    }
  }
  EXPECT_GE(walls, 11);  // straight, corners, junctions, crossing, block
  EXPECT_EQ(windows, 2);
  EXPECT_EQ(roads, 11);  // two straights, four bends, four junctions, the crossroads
}

TEST_F(TemplateScenarioTest, WeaponsAreNamedSensiblyAndShowTheirIcons) {
  int named = 0;
  for (int i = 0; i < ov::kWeaponSlots; ++i) {
    const CWeapons& w = Doc().weapons[i];
    // Stands before the skip below, so unused slots must hold their default icon too.
    EXPECT_EQ(w.IconPosition(), CWeapons::DefaultIconPosition(i)) << i;
    if (!Named(w.name, "EmptyWeaponSlot")) continue;
    ++named;
    SCOPED_TRACE(w.name);
    EXPECT_LE(w.name.size(), 24u);
    EXPECT_GE(w.damageStrength, 1);
    EXPECT_LE(w.damageStrength, 100);
    EXPECT_GE(w.maxRange, 1);
    // Together with the next line this orders the three ranges, short to long to maximum. Equal
    // values are allowed.
    EXPECT_LE(w.shortRange, w.longRange);
    EXPECT_LE(w.longRange, w.maxRange);
    EXPECT_LE(w.MinDamagePerSquare(), w.MaxDamagePerSquare());
    EXPECT_GE(w.minShotsPerFiring, 1);
    EXPECT_LE(w.minShotsPerFiring, w.maxShotsPerFiring);
    EXPECT_GE(w.ammo, 1);
    EXPECT_LE(w.ammo, 500);
    EXPECT_LT(w.shotType, ov::kShotDescriptions);
    EXPECT_LT(w.shotEffect, ov::kEffectDescriptions);
    EXPECT_LT(w.ammoType, ov::kAmmoTypes);
    EXPECT_GE(w.explosionArea, 1);
    EXPECT_LE(w.explosionArea, 3);
    EXPECT_LE(w.StunTurnsMin(), w.StunTurnsMax());
  }
  // Guards against a table of mostly unused slots, which the loop would skip without a failure.
  EXPECT_GE(named, 20);
  for (const char* name : {"Rifle", "Machine Gun", "Rocket Launcher", "Flamer", "Frag Grenade",
                           "Howitzer", "Pistol", "Sniper Rifle", "Tank Cannon", "Laser Rifle"})
    EXPECT_GE(Weapon(name), 0) << name;
}

TEST_F(TemplateScenarioTest, LasersComeInAllThreeColours) {
  std::set<int> colours, shots;
  for (const CWeapons& w : Doc().weapons) {
    if (!Named(w.name, "EmptyWeaponSlot") || !w.IsLaserShot()) continue;
    EXPECT_TRUE(Contains(w.name, "Laser") || Contains(w.name, "Beam")) << w.name;
    colours.insert(w.LaserColor());
    shots.insert(w.shotType);
  }
  // Set equality asks for each colour at least once and for no other value.
  EXPECT_EQ(colours, (std::set<int>{CWeapons::kRed, CWeapons::kYellow, CWeapons::kGreen}));
  // Four shot types over three colours means at least two of them share a colour.
  EXPECT_EQ(shots, (std::set<int>{4, 7, 8, 10}));
}

TEST_F(TemplateScenarioTest, TemplatesUseTheirOwnPicturesAndNamedWeapons) {
  for (int i = 0; i < ov::kTemplateSlots; ++i) {
    const CUnit& u = Doc().unitTemplates[i];
    SCOPED_TRACE(u.name[0]);
    EXPECT_TRUE(Named(u.name[0], "EmptyForcesSlot"));
    EXPECT_LE(u.name[0].size(), 30u);
    EXPECT_LE(u.name[1].size(), 30u);
    EXPECT_EQ(u.CurrentStance(), 0);
    // The pictures lie in rows of ten, 150 apart across and 75 apart down, starting at 40.
    // Template 23 is column 3 of row 2, so its picture is at (450, 190).
    EXPECT_EQ(u.Graphic(0), (CPoint{(i % 10) * 150, (i / 10) * 75 + 40}));
    EXPECT_GE(u.Portrait(0).x, 0);
    EXPECT_EQ(u.Portrait(0), u.Portrait(1));
    EXPECT_GE(u.points, 1);
    EXPECT_GE(u.wounds, 1);
    EXPECT_EQ(u.Size(0), u.Size(1));
    int armed = 0;
    // Both stances are searched, and a single weapon in either one is enough for the check after
    // the loops.
    for (int s = 0; s < 2; ++s)
      for (int k = 0; k < CUnit::kWeaponSlots; ++k) {
        const int w = u.Weapon(s, k);
        // A negative number is an empty weapon slot and must not be used as an index.
        if (w < 0) continue;
        ++armed;
        EXPECT_TRUE(Named(Doc().weapons[w].name, "EmptyWeaponSlot")) << "slot " << k;
        // Squares are numbered from 0 within the unit's own area, so a unit of size 3 has
        // placements below 9.
        EXPECT_LT(u.Placement(s, k), u.Size(s) * u.Size(s));
      }
    EXPECT_GT(armed, 0);
    if (u.CanChangeStance(0)) {
      // A real second stance: its own name and picture, reached by paying movement points.
      EXPECT_NE(u.name[1], u.name[0]);
      EXPECT_NE(u.Graphic(1), u.Graphic(0));
      EXPECT_GT(u.StanceChangePoints(0), 0);
      EXPECT_LT(u.movement[1], u.movement[0]);
    } else {
      // Without a stance change the second stance must mirror the first, picture included.
      EXPECT_TRUE(u.StancesIdentical());
      EXPECT_EQ(u.Graphic(1), u.Graphic(0));
    }
  }
}

TEST_F(TemplateScenarioTest, TheRosterHasTheUnitsItPromises) {
  // Returns the first template that satisfies the predicate, or null. The cast is needed because
  // both return statements must deduce the same pointer type.
  auto find = [&](auto pred) {
    for (const CUnit& u : Doc().unitTemplates)
      if (pred(u)) return &u;
    return static_cast<const CUnit*>(nullptr);
  };
  const CUnit* sniper = find([](const CUnit& u) {
    return Contains(u.name[0], "Sniper") && Contains(u.name[1], "Prone") && u.CanChangeStance(0);
  });
  // Fatal, because the pointer is dereferenced next.
  ASSERT_NE(sniper, nullptr);
  EXPECT_LT(sniper->stealth[1], sniper->stealth[0]);  // harder to see lying down
  EXPECT_FALSE(sniper->IsVehicle());

  const CUnit* transport = find([](const CUnit& u) {
    return u.IsTransport() && u.TransportCapacity() == 4 && u.Size(0) == 2;
  });
  ASSERT_NE(transport, nullptr);
  EXPECT_TRUE(transport->IsVehicle());

  const CUnit* walker =
      find([](const CUnit& u) { return Contains(u.name[0], "Walker") && u.Size(0) == 3; });
  ASSERT_NE(walker, nullptr);
  EXPECT_TRUE(walker->IsVehicle());

  // A boat can only go where there is water, so it must be allowed into it.
  const CUnit* boat = find([](const CUnit& u) { return u.IsBoat(0); });
  ASSERT_NE(boat, nullptr);
  EXPECT_TRUE(boat->CanEnterWater(0) && boat->IsBoat(1) && boat->CanEnterWater(1));

  const CUnit* deployed =
      find([](const CUnit& u) { return Contains(u.name[1], "Deployed") && u.movement[1] == 0; });
  ASSERT_NE(deployed, nullptr);
  bool heavyWeapon = false;
  // Looks at the second stance only. The test for 0 or more comes first so that an empty slot
  // never indexes the weapon table.
  for (int k = 0; k < CUnit::kWeaponSlots; ++k)
    heavyWeapon = heavyWeapon || (deployed->Weapon(1, k) >= 0 &&
                                  Doc().weapons[deployed->Weapon(1, k)].CannotAttackIfMoved());
  EXPECT_TRUE(heavyWeapon) << "a deployed stance sets up a weapon that cannot fire on the move";

  for (const char* name : {"Rifleman", "Scout", "Light Tank", "Heavy Tank", "Hover Tank"})
    EXPECT_NE(find([&](const CUnit& u) { return u.name[0] == name; }), nullptr) << name;
  const CUnit* heavy = find([](const CUnit& u) { return u.name[0] == "Heavy Tank"; });
  const CUnit* light = find([](const CUnit& u) { return u.name[0] == "Light Tank"; });
  // The loop above only records a missing name and goes on, so the pointers need a fatal check
  // before use.
  ASSERT_TRUE(heavy && light);
  EXPECT_GT(heavy->Size(0), light->Size(0));
  EXPECT_GT(heavy->AverageToughness(0), light->AverageToughness(0));
  EXPECT_GT(heavy->points, light->points);
}

TEST_F(TemplateScenarioTest, TheBattlefieldIsALandscapeOfNamedTerrain) {
  EXPECT_EQ(Doc().fieldWidth, 40);
  EXPECT_EQ(Doc().fieldHeight, 40);
  std::set<int> tiles;
  int water = 0, walls = 0, bridges = 0, roads = 0, buildings = 0;
  for (int x = 0; x < Doc().fieldWidth; ++x)
    for (int y = 0; y < Doc().fieldHeight; ++y) {
      const int t = Doc().battlefield.Terrain(x, y);
      // Fatal, because the number indexes terrainTypes below.
      ASSERT_GE(t, 0);
      ASSERT_LT(t, ov::kTerrainSlots);
      tiles.insert(t);
      const CTerrain& terrain = Doc().terrainTypes[t];
      EXPECT_TRUE(Named(terrain.name, "EmptyTerrainSlot"));
      // A true result adds 1, so these sums count squares, out of 1600 on a 40 by 40 field.
      water += terrain.Water();
      walls += StartsWith(terrain.name, "Wall ");
      bridges += StartsWith(terrain.name, "Bridge");
      roads += StartsWith(terrain.name, "Road ");
      buildings += Doc().battlefield.Building(x, y);
      EXPECT_FALSE(Doc().battlefield.HasPortal(x, y));
      EXPECT_EQ(Doc().battlefield.areaFlags[CField::Index(x, y)], 0);
    }
  EXPECT_GE(tiles.size(), 20u);
  EXPECT_GT(water, 100);
  EXPECT_GT(walls, 40);
  EXPECT_GT(roads, 40);
  EXPECT_GT(bridges, 0);
  EXPECT_GT(buildings, 0);
}

TEST_F(TemplateScenarioTest, ArmiesAreEmptyAndRulesAndEndingAreTheDefaults) {
  for (int i = 0; i < ov::kArmySlots; ++i) {
    EXPECT_EQ(Doc().armyUnitsA[i], nullptr);
    EXPECT_EQ(Doc().armyUnitsB[i], nullptr);
  }
  // A default-constructed settings object is the reference. Comparing by index covers every
  // setting in the table without naming it here.
  const ov::RuleSettings defaults;
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i)
    EXPECT_EQ(ov::IntSetting(Doc(), i), ov::IntSetting(defaults, i))
        << ov::IntSettingInfos()[i].name;
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i)
    EXPECT_EQ(ov::TextSetting(Doc(), i), ov::TextSetting(defaults, i))
        << ov::TextSettingInfos()[i].name;
  ov::Platform platform;
  // No scenario is read into this document, so it supplies the ending values a new document starts
  // with.
  const COVDoc fresh(platform, "");
  EXPECT_EQ(Doc().EndingValues(), fresh.EndingValues());
}

}  // namespace
