// The generator's roles found in a terrain table by names and flags, and their settings text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "generate/Generator.h"
#include "model/COVDoc.h"
#include "platform/Platform.h"

namespace {

using ov::TerrainRole;

// The terrain table of the bundled template scenario.
std::vector<CTerrain> BundledTerrain() {
  // The folder comes from the environment. EXPECT records a missing variable but goes on, so the
  // code below falls back to "." instead of building a string from a null pointer.
  const char* folder = std::getenv("OV_GAME_FOLDER");
  EXPECT_NE(folder, nullptr) << "OV_GAME_FOLDER names the built game folder";
  ov::Platform platform;
  COVDoc doc(platform, folder ? folder : ".");
  EXPECT_TRUE(doc.ReadScenario(std::string(folder ? folder : ".") + "/TemplateScenario.zqm"));
  // Returned by value: the table outlives the local document and platform.
  return doc.terrainTypes;
}

// The first tile of a role is its main tile. A role without tiles gives "(none)", which avoids
// front() on an empty vector and makes the failure message readable.
std::string NameOf(const std::vector<CTerrain>& table, const ov::TerrainRoles& roles,
                   TerrainRole role) {
  return roles.of(role).empty() ? "(none)" : table[size_t(roles.of(role).front())].name;
}

TEST(TerrainRolesTest, BundledTerrainGivesEveryRoleATileThatFitsAnySquare) {
  const std::vector<CTerrain> table = BundledTerrain();
  const ov::TerrainRoles roles = ov::FindTerrainRoles(table);
  // Pairs each listed role with the name of its main tile; further tiles of the role are variety
  // and are checked separately below.
  const std::pair<TerrainRole, const char*> mainTiles[] = {
      {TerrainRole::Open, "Grass"},
      {TerrainRole::Field, "Wheat Field"},
      {TerrainRole::Wood, "Heavy Forest"},
      {TerrainRole::DeepWater, "Deep Water"},
      {TerrainRole::ShallowWater, "Shallow Water"},
      {TerrainRole::Shore, "Sand"},
      {TerrainRole::Road, "Road N-S"},
      {TerrainRole::Path, "Dirt"},
      {TerrainRole::Bridge, "Bridge N-S"},
      {TerrainRole::Ford, "Stepping Stones"},
      {TerrainRole::Floor, "Tiled Floor"},
      {TerrainRole::Wall, "Wall Block"},
      {TerrainRole::Window, "Window N-S"},
      {TerrainRole::Door, "Door N-S"},
      {TerrainRole::Rubble, "Rubble"},
  };
  for (const auto& [role, name] : mainTiles)
    EXPECT_EQ(NameOf(table, roles, role), name) << ov::TerrainRoleName(role);

  // Variety comes from the numbered variations of the main tile only: no autumn grass, no
  // long grass, no meadow among the grass.
  const std::vector<int32_t>& open = roles.of(TerrainRole::Open);
  // At least three variations beside the main tile, so the loop below has something to check.
  ASSERT_GT(open.size(), 3u);
  // Starts at 1 because the main tile "Grass" has no trailing space. rfind with position 0 tests
  // for a prefix: "Grass 2" gives 0, while "Long Grass 1" gives npos.
  for (size_t i = 1; i < open.size(); ++i)
    EXPECT_EQ(table[size_t(open[i])].name.rfind("Grass ", 0), 0u) << table[size_t(open[i])].name;
  EXPECT_GT(roles.of(TerrainRole::DeepWater).size(), 1u);
  EXPECT_EQ(roles.of(TerrainRole::Road).size(), 1u) << "a bend is no variety of a straight road";
}

// Leaves the rest of the terrain at its defaults, so a case without further setters is decided by
// its name.
CTerrain Named(const char* name) {
  CTerrain t;
  t.name = name;
  return t;
}

// Puts one terrain at a time beside a grass tile and checks which roles take it. The name suggests
// a role and the flags can confirm, change or refuse it.
TEST(TerrainRolesTest, NamesAndFlagsDecideADesignersRoles) {
  CTerrain brickWall = Named("Brick Wall");
  // What makes this a wall is that nobody can pass; "Wall Painting" has the word but not the
  // modifier.
  brickWall.SetMovementModifierIndex(CTerrain::kImpassable);
  CTerrain paintedWall = Named("Wall Painting");  // anyone walks over it: no wall
  CTerrain lake = Named("Lake");
  // Lake and Marsh are both water, and the movement modifier tells them apart: impassable water is
  // deep, water that can be crossed is shallow.
  lake.SetWater(true);
  lake.SetMovementModifierIndex(CTerrain::kImpassable);
  CTerrain marsh = Named("Marsh");
  marsh.SetWater(true);
  marsh.SetMovementModifierIndex(4);
  CTerrain burningRoad = Named("Burning Road");
  // A dangerous tile gets no role, although its name says road.
  burningRoad.SetDangerous(true);
  CTerrain muddyLane = Named("Muddy Lane");
  // A way that vehicles cannot use is a path.
  muddyLane.SetVehiclesBarred(true);
  CTerrain tankRoad = Named("Tank Road");  // a road where nobody on foot goes is no road
  tankRoad.SetNonVehiclesBarred(true);

  struct Case {
    CTerrain terrain;
    // No value means that the tile must appear in no role at all.
    std::optional<TerrainRole> role;
  };
  // Several names hold words of two roles or hide one inside a longer word: "Wooden Floor" is a
  // floor and no wood, "Door in Wall" a door, "River Bank" a shore, while "Crossroads" and
  // "Sandbags" match neither road nor shore.
  const Case cases[] = {
      {brickWall, TerrainRole::Wall},
      {paintedWall, std::nullopt},
      {lake, TerrainRole::DeepWater},
      {marsh, TerrainRole::ShallowWater},
      {burningRoad, std::nullopt},
      {muddyLane, TerrainRole::Path},
      {tankRoad, std::nullopt},
      {Named("Oak Woods"), TerrainRole::Wood},
      {Named("Wooden Floor"), TerrainRole::Floor},
      {Named("Door in Wall"), TerrainRole::Door},
      {Named("Barley Crops"), TerrainRole::Field},
      {Named("Crossroads"), std::nullopt},
      {Named("Sandbags"), std::nullopt},
      {Named("River Bank"), TerrainRole::Shore},
      {Named("Ruins"), TerrainRole::Rubble},
      {Named(""), std::nullopt},
      {Named("EmptyTerrainSlot#7"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terrain.name);
    // Beside a grass tile, so flat ground of any name is not taken as the open ground.
    const ov::TerrainRoles roles = ov::FindTerrainRoles({Named("Grass"), c.terrain});
    // Runs over all roles, so a tile that lands in a second role as well is caught.
    for (int r = 0; r < ov::kTerrainRoles; ++r) {
      const std::vector<int32_t>& tiles = roles.tiles[size_t(r)];
      // c.role is tested first, because reading an empty optional is undefined.
      const bool expected = c.role && int(*c.role) == r;
      // The tested terrain has index 1, after the grass at 0. Counting also finds an index entered
      // twice.
      EXPECT_EQ(std::count(tiles.begin(), tiles.end(), 1), expected ? 1 : 0)
          << ov::TerrainRoleName(TerrainRole(r));
    }
  }
}

TEST(TerrainRolesTest, MainTileIsThePlainOneAndVarietyItsNumberedVariations) {
  // The order is deliberate. The bend and the east-west road stand before "Road N-S" at index 2,
  // and both numbered grasses before the plain one at 6, so taking the first match would fail.
  const std::vector<CTerrain> table = {
      Named("Road Bend N-E"), Named("Road E-W"), Named("Road N-S"), Named("Meadow"),
      Named("Grass 2"),       Named("Grass 1"),  Named("Grass"),    Named("Long Grass 1")};
  const ov::TerrainRoles roles = ov::FindTerrainRoles(table);
  EXPECT_EQ(roles.of(TerrainRole::Road), (std::vector<int32_t>{2}));
  // The main tile comes first, then its variations in table order, not by their number: "Grass 2"
  // at 4 precedes "Grass 1" at 5. Meadow and "Long Grass 1" stay out.
  EXPECT_EQ(roles.of(TerrainRole::Open), (std::vector<int32_t>{6, 4, 5}));
  // A straight road turns into its partner, N-S into E-W and back; a tile without one, like the
  // bend, returns itself.
  EXPECT_EQ(ov::TurnedTile(table, 2), 1);
  EXPECT_EQ(ov::TurnedTile(table, 1), 2);
  EXPECT_EQ(ov::TurnedTile(table, 0), 0);
  // The given tile leads, followed by the rest of its family in table order, the unnumbered
  // "Grass" included. A tile without variations gives just itself.
  EXPECT_EQ(ov::TileAndVariations(table, 5), (std::vector<int32_t>{5, 4, 6}));
  EXPECT_EQ(ov::TileAndVariations(table, 1), (std::vector<int32_t>{1}));
}

TEST(TerrainRolesTest, FlatGroundOfAnyNameIsOpenWhenNoNameSaysSo) {
  CTerrain swamp = Named("Swamp");
  // The slower movement keeps the swamp from counting as flat ground, although it comes first in
  // the table.
  swamp.SetMovementModifierIndex(4);
  const ov::TerrainRoles roles = ov::FindTerrainRoles({swamp, Named("Tundra"), Named("Steppe 1")});
  // Of the two flat tiles one is chosen, index 2, and Tundra is not added as variety.
  EXPECT_EQ(roles.of(TerrainRole::Open), (std::vector<int32_t>{2}));
  EXPECT_EQ(ov::FindTerrainRoles({swamp, Named("Tundra")}).of(TerrainRole::Open),
            (std::vector<int32_t>{1}));
}

TEST(TerrainRolesTest, SettingsTextRoundTripsAndRefusesWhatIsNoTable) {
  const ov::TerrainRoles found = ov::FindTerrainRoles(BundledTerrain());
  // The text must bring back the same tiles in the same order, since the first one is the main
  // tile.
  EXPECT_EQ(ov::RolesFromText(ov::RolesText(found)), found);
  ov::TerrainRoles sparse;
  // 999 is the highest tile number accepted; 1000 is among the refused texts below.
  sparse.of(TerrainRole::Road) = {12, 999};
  EXPECT_EQ(ov::RolesFromText(ov::RolesText(sparse)), sparse);
  ov::TerrainRoles onlyRoad;
  onlyRoad.of(TerrainRole::Road) = {12};
  EXPECT_EQ(ov::RolesFromText("road=12"), onlyRoad) << "a role not named has no tile";
  // One bad part refuses the whole text. Among the causes: numbers outside 0 to 999, a gap between
  // commas, a role given twice, a role that does not exist, and a letter after the number.
  for (const char* bad : {"", "junk", "road=1000", "road=-1", "road=1,,2", "road=1;road=2",
                          "river=3", "road=12x", "road=99999"})
    EXPECT_EQ(ov::RolesFromText(bad), std::nullopt) << bad;
}

}  // namespace
