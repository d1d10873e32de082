// The battlefield generator on the bundled terrain: the same seed gives the same squares,
// the landscape keeps its promises (water crossed, land joined, setup areas that hold an
// army), and a scenario made from it, with both armies placed, passes the checks.
#include "generate/Generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <queue>
#include <string>
#include <vector>

#include "DocFiles.h"
#include "FakePlatform.h"
#include "checks/Checks.h"
#include "generate/RoleTiles.h"
#include "model/COVDoc.h"
#include "model/Geometry.h"

namespace {

using R = ov::TerrainRole;

class GeneratorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* folder = std::getenv("OV_GAME_FOLDER");
    ASSERT_NE(folder, nullptr) << "OV_GAME_FOLDER names the built game folder";
    folder_ = folder;
    doc_ = new COVDoc(platform_, folder_);
    read_ = doc_->ReadScenario(folder_ + "/TemplateScenario.zqm");
  }
  static void TearDownTestSuite() {
    delete doc_;
    doc_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(read_); }

  static const std::vector<CTerrain>& Terrain() { return doc_->terrainTypes; }

  // The roles found in the bundled terrain.
  static ov::TerrainRoles Roles() { return ov::FindTerrainRoles(Terrain()); }

  static ov::Landscape Make(const ov::GeneratorOptions& o) {
    return ov::GenerateLandscape(o, Roles(), Terrain());
  }

  static const CTerrain& At(const ov::Landscape& l, int x, int y) {
    return Terrain()[size_t(l.field.Terrain(x, y))];
  }
  // What a 1 x 1 unit on foot may enter.
  static bool Enterable(const CTerrain& t) {
    return t.NonVehiclesCanEnter() && t.MovementModifierIndex() != CTerrain::kImpassable;
  }

  // How many squares of the field in use are reachable from the first enterable one, on
  // foot, by steps left, right, up and down; and how many are enterable at all.
  static std::pair<int, int> Reachable(const ov::Landscape& l) {
    std::vector<char> seen(size_t(l.width * l.height), 0);
    int enterable = 0, reached = 0;
    std::queue<std::pair<int, int>> q;
    for (int x = 0; x < l.width; ++x)
      for (int y = 0; y < l.height; ++y)
        if (Enterable(At(l, x, y))) {
          if (enterable++ == 0) {
            q.push({x, y});
            seen[size_t(x * l.height + y)] = 1;
          }
        }
    while (!q.empty()) {
      auto [x, y] = q.front();
      q.pop();
      ++reached;
      const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int d = 0; d < 4; ++d) {
        const int nx = x + dx[d], ny = y + dy[d];
        if (nx < 0 || ny < 0 || nx >= l.width || ny >= l.height) continue;
        if (seen[size_t(nx * l.height + ny)] || !Enterable(At(l, nx, ny))) continue;
        seen[size_t(nx * l.height + ny)] = 1;
        q.push({nx, ny});
      }
    }
    return {reached, enterable};
  }

  // Dry squares with water on two opposite sides: the squares of a bridge or a ford.
  static int Crossings(const ov::Landscape& l) {
    auto water = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < l.width && y < l.height && At(l, x, y).Water();
    };
    int n = 0;
    for (int x = 0; x < l.width; ++x)
      for (int y = 0; y < l.height; ++y)
        if (!water(x, y) && Enterable(At(l, x, y)) &&
            ((water(x - 1, y) && water(x + 1, y)) || (water(x, y - 1) && water(x, y + 1))))
          ++n;
    return n;
  }

  static ov::FakePlatform platform_;
  static COVDoc* doc_;
  static std::string folder_;
  static bool read_;
};

ov::FakePlatform GeneratorTest::platform_;
COVDoc* GeneratorTest::doc_ = nullptr;
std::string GeneratorTest::folder_;
bool GeneratorTest::read_ = false;

TEST_F(GeneratorTest, TheSeedAloneDecidesTheSquares) {
  ov::GeneratorOptions o;
  o.seed = 4242;
  o.objectives = true;
  const ov::Landscape a = Make(o), b = Make(o);
  EXPECT_TRUE(a.field == b.field);
  EXPECT_EQ(a.notes, b.notes);
  for (uint32_t other : {4243u, 1u, 0u}) {
    o.seed = other;
    EXPECT_FALSE(Make(o).field == a.field) << "seed " << other;
  }
}

// The squares of one seed, summed up as a number taken from a build of this version: any
// machine and compiler that gives another number makes other battlefields from the same seed.
// A change to the landscape changes the number too; the new one is printed.
TEST_F(GeneratorTest, OneSeedGivesTheSameSquaresOnEveryMachine) {
  ov::GeneratorOptions o;
  o.seed = 4242;
  o.objectives = true;
  o.water = ov::WaterKind::River;
  const ov::Landscape l = Make(o);
  uint64_t hash = 1469598103934665603ull;  // FNV-1a over each square's terrain and areas
  auto add = [&hash](uint64_t v) {
    for (int i = 0; i < 4; ++i) hash = (hash ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
  };
  for (int x = 0; x < l.width; ++x)
    for (int y = 0; y < l.height; ++y) {
      add(uint32_t(l.field.Terrain(x, y)));
      add(l.field.areaFlags[size_t(CField::Index(x, y))]);
    }
  EXPECT_EQ(hash, 6534675272996115000u) << "the landscape of seed 4242 is now " << hash;
}

// The landscape's promises, on a table of sizes and options, each with every kind of water
// and a few seeds.
struct Case {
  const char* name;
  int width, height;
  int roads, villages, woods, fields;
  bool objectives;
};

TEST_F(GeneratorTest, LandIsJoinedWaterCrossedAndSetupAreasHoldAnArmy) {
  const Case cases[] = {
      {"the defaults", 80, 80, 2, 2, 15, 10, false},
      {"no roads or villages", 60, 40, 0, 0, 20, 0, true},
      {"villages off the roads", 80, 50, 1, 5, 30, 20, true},
      {"crowded", 50, 70, 8, 10, 40, 30, true},
      {"thick woods", 40, 40, 1, 1, 74, 26, false},
      {"narrow", 20, 80, 6, 3, 74, 26, true},
      {"flat", 80, 10, 2, 2, 15, 10, true},
  };
  const ov::WaterKind waters[] = {ov::WaterKind::None, ov::WaterKind::River, ov::WaterKind::Lake,
                                  ov::WaterKind::Coast};
  const ov::TerrainRoles roles = Roles();
  for (const Case& c : cases)
    for (ov::WaterKind water : waters)
      for (uint32_t seed : {1u, 77u, 24422u}) {
        SCOPED_TRACE(std::string(c.name) + ", water " + std::to_string(int(water)) + ", seed " +
                     std::to_string(seed));
        ov::GeneratorOptions o;
        o.seed = seed;
        o.width = c.width;
        o.height = c.height;
        o.water = water;
        o.roads = c.roads;
        o.villages = c.villages;
        o.woodsPercent = c.woods;
        o.fieldsPercent = c.fields;
        o.objectives = c.objectives;
        const ov::Landscape l = Make(o);
        ASSERT_EQ(l.width, c.width);
        ASSERT_EQ(l.height, c.height);
        const auto [reached, enterable] = Reachable(l);
        EXPECT_EQ(reached, enterable) << "land a unit on foot cannot reach";
        if (water == ov::WaterKind::River && c.width >= 40) {
          EXPECT_GT(Crossings(l), 0) << "no crossing";
        }
        int setup[2] = {0, 0}, objective[4] = {0, 0, 0, 0}, points[2] = {0, 0};
        for (int x = 0; x < l.width; ++x)
          for (int y = 0; y < l.height; ++y) {
            for (int side = 0; side < 2; ++side) {
              if (!l.field.HasArea(x, y, side == 0 ? CField::kSetupA : CField::kSetupB)) continue;
              ++setup[side];
              const CTerrain& t = At(l, x, y);
              EXPECT_TRUE(Enterable(t) && t.VehiclesCanEnter() && !t.Water())
                  << t.name << " in a setup area at " << x << "," << y;
            }
            EXPECT_FALSE(l.field.HasArea(x, y, CField::kSetupA) &&
                         l.field.HasArea(x, y, CField::kSetupB));
            for (int k = 0; k < 4; ++k)
              objective[k] += l.field.HasArea(x, y, uint8_t(CField::kObjectiveA1 << k));
            points[0] += l.field.VictoryPointsA(x, y);
            points[1] += l.field.VictoryPointsB(x, y);
          }
        EXPECT_GE(setup[0], ov::kRosterSlots);
        EXPECT_GE(setup[1], ov::kRosterSlots);
        // Woods and fields cover their share of the land where the land has room for them.
        if (c.woods + c.fields <= 50) {
          int land = 0, woods = 0, fields = 0;
          for (int x = 0; x < l.width; ++x)
            for (int y = 0; y < l.height; ++y) {
              const int32_t t = l.field.Terrain(x, y);
              land += !At(l, x, y).Water();
              woods += std::count(roles.of(R::Wood).begin(), roles.of(R::Wood).end(), t) > 0;
              fields += std::count(roles.of(R::Field).begin(), roles.of(R::Field).end(), t) > 0;
            }
          EXPECT_NEAR(100.0 * woods / land, c.woods, 1.0);
          EXPECT_NEAR(100.0 * fields / land, c.fields, 1.0);
        }
        if (c.objectives) {
          // Every objective area has a square, and the squares are worth what a new
          // scenario's sides need (100).
          for (int k = 0; k < 4; ++k) EXPECT_GT(objective[k], 0) << "objective area " << k;
          EXPECT_GE(points[0], 100);
          EXPECT_GE(points[1], 100);
        }
      }
}

// A piece that names directions ("Road Bend N-E", "Wall Corner E-S") joins what lies that
// way (a wall may run into the rubble of its broken part): the field turned onto either axis
// draws no road or wall into the grass.
TEST_F(GeneratorTest, RoadAndWallPiecesJoinTheirNeighbours) {
  auto kindOf = [&](const std::string& name) {
    for (const char* way : {"Road", "Bridge", "Crossroads", "Dirt", "Track", "Stepping"})
      if (name.find(way) != std::string::npos) return 1;
    for (const char* wall : {"Wall", "Window", "Door", "Rubble"})
      if (name.rfind(wall, 0) == 0) return 2;
    return 0;
  };
  const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};  // the bits' order: N, E, S, W
  int pieces = 0;
  for (const auto& [w, h] : {std::pair{80, 60}, std::pair{60, 80}})
    for (uint32_t seed : {5u, 6u}) {
      ov::GeneratorOptions o;
      o.seed = seed;
      o.width = w;
      o.height = h;
      o.roads = 3;
      o.villages = 4;
      const ov::Landscape l = Make(o);
      for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
          const std::string& name = At(l, x, y).name;
          const int kind = kindOf(name);
          const auto bits = ov::generate::NameDirections(name);
          if (kind == 0 || !bits || *bits == ov::generate::kAllDirections) continue;
          ++pieces;
          for (int d = 0; d < 4; ++d) {
            if (!(*bits & (1 << d))) continue;
            const int nx = x + dx[d], ny = y + dy[d];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            EXPECT_EQ(kindOf(At(l, nx, ny).name), kind)
                << name << " at " << x << "," << y << " meets " << At(l, nx, ny).name;
          }
        }
    }
  EXPECT_GT(pieces, 100);
}

TEST_F(GeneratorTest, ATableWithoutWaterGivesNoWaterAndSaysSo) {
  ov::TerrainRoles roles = Roles();
  roles.of(R::DeepWater).clear();
  roles.of(R::ShallowWater).clear();
  ov::GeneratorOptions o;
  o.water = ov::WaterKind::River;
  const ov::Landscape l = ov::GenerateLandscape(o, roles, Terrain());
  for (int x = 0; x < l.width; ++x)
    for (int y = 0; y < l.height; ++y) EXPECT_FALSE(At(l, x, y).Water()) << x << "," << y;
  ASSERT_FALSE(l.notes.empty());
  EXPECT_NE(l.notes.front().find("no water"), std::string::npos) << l.notes.front();
}

TEST_F(GeneratorTest, ATileChosenForARoleItCannotServeIsLeftOutAndNamed) {
  // Dry ground chosen as deep water: the river is all shallows, and the note names the tile.
  ov::TerrainRoles roles = Roles();
  const int32_t dirt = roles.of(R::Path)[0];
  roles.of(R::DeepWater) = {dirt};
  const ov::Landscape l = ov::GenerateLandscape(ov::GeneratorOptions{}, roles, Terrain());
  int water = 0;
  for (int x = 0; x < l.width; ++x)
    for (int y = 0; y < l.height; ++y)
      if (At(l, x, y).Water()) {
        ++water;
        EXPECT_TRUE(Enterable(At(l, x, y))) << x << "," << y << " is deep";
      }
  EXPECT_GT(water, 0);
  const std::string note = "Deep water: \"" + Terrain()[size_t(dirt)].name +
                           "\" does not suit the role and is left out.";
  EXPECT_NE(std::find(l.notes.begin(), l.notes.end(), note), l.notes.end());
}

TEST_F(GeneratorTest, AGeneratedScenarioWithBothArmiesPlacedChecksClean) {
  ov::FakePlatform platform;
  COVDoc doc(platform, folder_);
  ASSERT_TRUE(doc.ReadScenario(folder_ + "/TemplateScenario.zqm"));
  ov::GeneratorOptions o;
  o.seed = 2027;
  o.objectives = true;
  o.villages = 3;
  const CField before = doc.battlefield;
  const ov::Landscape l = ov::GenerateLandscape(o, Roles(), doc.terrainTypes);
  ov::GenerateBattlefield(doc, l);
  EXPECT_TRUE(doc.battlefield == l.field);
  EXPECT_EQ(doc.history.UndoName(), "Generate Battlefield");
  ASSERT_TRUE(doc.history.Undo());
  EXPECT_TRUE(doc.battlefield == before);
  ASSERT_TRUE(doc.history.Redo());
  EXPECT_TRUE(doc.battlefield == l.field);
  EXPECT_EQ(doc.fieldWidth, 80);
  for (int side = 0; side < 2; ++side) {
    doc.SetMode(side == 0 ? COVDoc::kModePickArmyA : COVDoc::kModePickArmyB);
    for (int t = 0; t < ov::kTemplateSlots; ++t)
      if (!doc.unitTemplates[t].IsBoat(0)) {
        ASSERT_NE(doc.AddArmyUnit(t), -1);
      }
    doc.SetMode(side == 0 ? COVDoc::kModePlaceArmyA : COVDoc::kModePlaceArmyB);
    const uint8_t area = side == 0 ? CField::kSetupA : CField::kSetupB;
    for (int x = 0; x < doc.fieldWidth && doc.selectedUnit != -1; ++x)
      for (int y = 0; y < doc.fieldHeight && doc.selectedUnit != -1; ++y)
        if (doc.battlefield.HasArea(x, y, area) && doc.UnitAt(x, y) == -1)
          doc.PlaceClick(ov::kSquarePixels * x + 12, ov::kSquarePixels * y + 12);
    EXPECT_EQ(doc.selectedUnit, -1) << "side " << side << " is not all placed";
  }
  doc.SetMode(COVDoc::kModeDraw);
  const ov::Problems problems = ov::CheckDocument(doc, folder_);
  std::string listed;
  for (const ov::Problem& p : problems)
    if (p.severity == ov::Severity::error) listed += p.id + ": " + p.message + "\n";
  EXPECT_EQ(ov::CountProblems(problems).errors, 0) << listed;

  // Saved and opened again, it is the same scenario and still clean.
  ovtest::TempFolder folder;
  ASSERT_TRUE(doc.WriteScenario(folder / "Generated.zqm"));
  ov::FakePlatform again;
  COVDoc reopened(again, folder_);
  ASSERT_TRUE(reopened.ReadScenario(folder / "Generated.zqm"));
  EXPECT_TRUE(reopened.battlefield == doc.battlefield);
  EXPECT_EQ(reopened.fieldWidth, doc.fieldWidth);
  for (int side = 0; side < 2; ++side) {
    const ov::ArmySlots& saved = side == 0 ? doc.armyUnitsA : doc.armyUnitsB;
    const ov::ArmySlots& read = side == 0 ? reopened.armyUnitsA : reopened.armyUnitsB;
    for (int slot = 0; slot < ov::kArmySlots; ++slot) {
      ASSERT_EQ(!saved[slot], !read[slot]) << side << " " << slot;
      if (saved[slot]) {
        EXPECT_EQ(read[slot]->fieldX, saved[slot]->fieldX);
      }
    }
  }
  EXPECT_EQ(ov::CountProblems(ov::CheckDocument(reopened, folder_)).errors, 0);
}

TEST_F(GeneratorTest, ASmallFieldWithARiverStillHasItsVillages) {
  // The template's own 40 x 40: the river between the setup bands leaves a village the room
  // of a house or two, on every seed.
  int short_ = 0;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    ov::GeneratorOptions o;
    o.seed = seed;
    o.width = o.height = 40;
    o.villages = 2;
    const ov::Landscape l = Make(o);
    int houseSquares = 0;
    for (int x = 0; x < l.width; ++x)
      for (int y = 0; y < l.height; ++y) houseSquares += l.field.Building(x, y);
    EXPECT_GT(houseSquares, 0) << "seed " << seed << " has no village";
    for (const std::string& note : l.notes) short_ += note.find("villages") != std::string::npos;
  }
  EXPECT_LE(short_, 3) << "of ten seeds, this many have fewer villages than asked";
}

}  // namespace
