// "ovtool generate" run as a process: the seed it prints makes the same file again, the
// options reach the battlefield, and wrong usage is refused.

#include <gtest/gtest.h>

#include <cstdlib>

#include "ToolTestSupport.h"
#include "generate/Generator.h"

namespace {

using namespace ovtooltest;

// Each test gets a fixture object of its own, and with it a new folder, so the same file names can
// be used again from test to test.
class GenerateTest : public ::testing::Test {
 protected:
  std::string Out(const std::string& name) const { return dir.Path(name); }
  // The scenario at `path` read back, or a failed test.
  static std::unique_ptr<Doc> Read(const std::string& path) {
    // Returned by pointer, so the caller gets a document even when the read failed; the failed
    // EXPECT then marks the test.
    auto d = std::make_unique<Doc>();
    EXPECT_TRUE(d->doc.ReadScenario(path)) << path;
    return d;
  }
  TempDir dir;
};

TEST_F(GenerateTest, TheSeedPrintedMakesTheSameFileAgain) {
  const RunResult first = RunOvtool({"generate", Out("a.zqm")});
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(first.out.rfind("seed: ", 0), 0u) << first.out;
  // Takes the text between "seed: " and the end of the line. For "seed: 42" the newline is at 8,
  // and 8 - 6 gives the two digits.
  const std::string seed = first.out.substr(6, first.out.find('\n') - 6);
  const RunResult again = RunOvtool({"generate", "--seed", seed, Out("b.zqm")});
  ASSERT_EQ(again.status, 0) << again.err;
  // The whole output is compared, so a run with the seed given must print the same seed line and
  // notes as the run that chose it.
  EXPECT_EQ(again.out, first.out);
  EXPECT_EQ(ReadBytes(Out("a.zqm")), ReadBytes(Out("b.zqm")));
  // A neighbouring seed must give another file, or the checks above would also pass for a
  // generator that ignores its seed. It is passed as --seed=N here, the other accepted form.
  const RunResult other = RunOvtool(
      {"generate", "--seed=" + std::to_string(std::strtoul(seed.c_str(), nullptr, 10) + 1),
       Out("c.zqm")});
  ASSERT_EQ(other.status, 0) << other.err;
  EXPECT_NE(ReadBytes(Out("a.zqm")), ReadBytes(Out("c.zqm")));
}

TEST_F(GenerateTest, OptionsShapeTheBattlefield) {
  // The options follow the file name here and come before it in the seed test, so both orders are
  // covered. The flag --objectives takes no value.
  const RunResult r = RunOvtool({"generate", Out("small.zqm"), "--seed", "12", "--size", "50x30",
                                 "--water", "none", "--woods", "0", "--fields", "0", "--roads", "0",
                                 "--villages", "0", "--objectives"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto d = Read(Out("small.zqm"));
  EXPECT_EQ(d->doc.fieldWidth, 50);
  EXPECT_EQ(d->doc.fieldHeight, 30);
  // Nothing but open ground, with the objectives in the middle since there is no village.
  const ov::TerrainRoles roles = ov::FindTerrainRoles(d->doc.terrainTypes);
  const auto& open = roles.of(ov::TerrainRole::Open);
  int objectives = 0;
  for (int x = 0; x < 50; ++x)
    for (int y = 0; y < 30; ++y) {
      // Each square must hold a tile listed as open ground; one tree, road or water tile anywhere
      // in the 50 by 30 squares fails with its place.
      EXPECT_NE(std::find(open.begin(), open.end(), d->doc.battlefield.Terrain(x, y)), open.end())
          << x << "," << y;
      objectives += d->doc.battlefield.HasArea(x, y, CField::kObjectiveA1);
    }
  EXPECT_GT(objectives, 0);
  EXPECT_NE(r.out.find("note: No village"), std::string::npos) << r.out;

  // A battlefield file holds the same squares.
  ASSERT_EQ(RunOvtool({"generate", Out("small.btt"), "--seed", "12", "--size", "50x30", "--water",
                       "none", "--woods", "0", "--fields", "0", "--roads", "0", "--villages", "0",
                       "--objectives"})
                .status,
            0);
  Doc b;
  // The mode is set before opening, since a battlefield file is read in Draw Battlefield mode.
  b.doc.SetMode(COVDoc::kModeDraw);
  ASSERT_TRUE(b.doc.OpenModeFile(Out("small.btt")));
  // The same seed and options with another extension must give an equal battlefield, objectives
  // included.
  EXPECT_TRUE(b.doc.battlefield == d->doc.battlefield);
}

TEST_F(GenerateTest, ARoleTableWithoutWaterGivesANote) {
  // The environment of the test run must set OV_GAME_FOLDER, as std::string cannot be made from a
  // null pointer.
  const auto templ = Read(std::string(std::getenv("OV_GAME_FOLDER")) + "/TemplateScenario.zqm");
  ov::TerrainRoles roles = ov::FindTerrainRoles(templ->doc.terrainTypes);
  // Both water roles are emptied, since either one left in place would still give the table a
  // water tile.
  roles.of(ov::TerrainRole::DeepWater).clear();
  roles.of(ov::TerrainRole::ShallowWater).clear();
  const RunResult r = RunOvtool({"generate", Out("dry.zqm"), "--seed", "3", "--roles",
                                 ov::RolesText(roles), "--water", "lake"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Asking for a lake that cannot be made is no error: the file is written with status 0, and the
  // note is the only other line.
  EXPECT_EQ(r.out,
            "seed: 3\nnote: The terrain table has no water tile: the landscape has no water.\n");
}

TEST_F(GenerateTest, WrongUsageAndMissingFilesAreRefused) {
  // Several cases lie just past a limit: 4294967296 is one more than 32 bits hold, and 81 is one
  // column too wide. Woods 70 and fields 40 are refused as a pair, and --roads is tried both
  // without a value and twice.
  const std::vector<std::vector<std::string>> wrong = {
      {"generate"},
      {"generate", Out("a.zqm"), Out("b.zqm")},
      {"generate", Out("a.png")},
      {"generate", Out("a.zqm"), "--seed", "-1"},
      {"generate", Out("a.zqm"), "--seed", "4294967296"},
      {"generate", Out("a.zqm"), "--size", "81x40"},
      {"generate", Out("a.zqm"), "--size", "40"},
      {"generate", Out("a.zqm"), "--water", "sea"},
      {"generate", Out("a.zqm"), "--villages", "11"},
      {"generate", Out("a.zqm"), "--woods", "70", "--fields", "40"},
      {"generate", Out("a.zqm"), "--roads"},
      {"generate", Out("a.zqm"), "--roads", "1", "--roads", "2"},
      {"generate", Out("a.zqm"), "--roles", "open=x"},
      {"generate", Out("a.zqm"), "--template", Out("t.btt")},
      {"generate", Out("a.zqm"), "--hills"},
  };
  for (const auto& args : wrong) {
    const RunResult r = RunOvtool(args);
    EXPECT_EQ(r.status, 2) << args.back() << "\n" << r.out << r.err;
    EXPECT_NE(r.err.find("Usage: ovtool generate"), std::string::npos) << r.err;
  }
  // The command line is correct here and the template is what is missing, so the status is 1 and
  // not 2.
  const RunResult missing = RunOvtool({"generate", Out("a.zqm"), "--template", Out("missing.zqm")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("missing.zqm"), std::string::npos) << missing.err;
  // Nearly all the refused runs named a.zqm, so this one check shows that none of them, nor the
  // run with the missing template, left a file there.
  EXPECT_FALSE(fs::exists(Out("a.zqm")));
}

}  // namespace
