// "ovtool diff" run as a process: equal files, one change of each part, files of
// different kinds, a damaged file, the JSON form, and the git recipe of the README.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "JsonCodec.h"
#include "ToolTestSupport.h"
#include "model/EditCommand.h"

namespace {

using namespace ovtooltest;
using Json = nlohmann::ordered_json;

// The files a.* are written once and shared by the tests, which only read them; a test that needs
// a changed file writes it under another name, such as b.zqm or damaged.zqm.
class Diff : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Held by pointer so that the folder lives from the suite's set-up to its tear-down; Path()
    // may be called only in between.
    dir_ = new TempDir;
    Doc d;
    FillDocument(d.doc, 777);
    ASSERT_TRUE(d.doc.WriteScenario(Path("a.zqm")));
    ASSERT_TRUE(d.doc.WriteWeaponsFile(Path("a.wpn"), 0, 200));
    // The mode and the army are chosen before saving. Both army files then come from the same
    // state, which the test of equal files depends on.
    d.doc.mode = COVDoc::kModePickArmyA;
    d.doc.SelectArmy(0);
    ASSERT_TRUE(d.doc.SaveModeFile(Path("a.arm")));
    ASSERT_TRUE(d.doc.SaveModeFile(Path("a.pla")));
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string Path(const std::string& name) { return dir_->Path(name); }

  // a.zqm with `edit` made to it, written as `name`.
  static std::string Edited(const std::string& name, const std::function<void(COVDoc&)>& edit) {
    Doc d;
    // Starts from the file and not from the filled document, so that the edit is the one thing in
    // which the two files can differ. EXPECT is used because the function returns a value.
    EXPECT_TRUE(d.doc.ReadScenario(Path("a.zqm")));
    {
      // The command ends with this block, before the document is written.
      ov::EditCommand command(d.doc, "Edit");
      edit(d.doc);
    }
    EXPECT_TRUE(d.doc.WriteScenario(Path(name)));
    return Path(name);
  }
  static TempDir* dir_;
};

TempDir* Diff::dir_ = nullptr;

TEST_F(Diff, EqualFilesPrintNothingAndExitZero) {
  for (const char* name : {"a.zqm", "a.wpn", "a.arm"}) {
    const RunResult r = RunOvtool({"diff", Path(name), Path(name)});
    EXPECT_EQ(r.status, 0) << name << r.err;
    EXPECT_EQ(r.out, "") << name;
  }
  // An army file and a placement file of the same army hold the same.
  const RunResult r = RunOvtool({"diff", Path("a.arm"), Path("a.pla")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(Diff, EachChangeIsListedByNameWithBothValues) {
  const std::string b = Edited("b.zqm", [](COVDoc& d) {
    d.battlefield.SetTerrain(2, 3, 999);
    // The message holds the single byte E9, while the output is UTF-8, so the same letter is
    // looked for below as the two bytes C3 A9.
    d.battlefield.SetMessage(4, 4, "Hold \xe9");
    d.armyUnitsB[1]->wounds = 201;
    d.armyUnitsB[0]->SetFieldPosition({5, 6});
    d.weapons[42].maxRange = 77;
    d.gasStrength = 12345;
    d.victoryPointsGoalB = 4321;
  });
  // The old values come from reading a.zqm back, so the expected lines follow whatever
  // FillDocument put there.
  Doc a;
  ASSERT_TRUE(a.doc.ReadScenario(Path("a.zqm")));
  const CArmy& unit0 = *a.doc.armyUnitsB[0];
  // A unit has a name for each stance, and the one of its current stance is the name the diff must
  // show.
  const std::string name0 = ov::tool::ToUtf8(unit0.name[size_t(unit0.CurrentStance())]);
  const RunResult r = RunOvtool({"diff", Path("a.zqm"), b});
  // Status 1 means that differences were found; equal files give 0 and wrong usage gives 2.
  EXPECT_EQ(r.status, 1) << r.err;
  // Looks for one piece of the output and goes on after a miss, so a single run shows all the
  // lines that are wrong.
  auto has = [&r](const std::string& text) {
    EXPECT_NE(r.out.find(text), std::string::npos) << text << "\nin:\n" << r.out;
  };
  has("terrain: 1 square, (2,3): " + std::to_string(a.doc.battlefield.Terrain(2, 3)) + " -> 999\n");
  has("message (4,4): \"" + ov::tool::ToUtf8(a.doc.battlefield.Message(4, 4)) +
      "\" -> \"Hold \xc3\xa9\"\n");
  // The text starts at the colon, so the slot and unit name in front of it are left unchecked.
  has(": wounds " + std::to_string(int{a.doc.armyUnitsB[1]->wounds}) + " -> 201\n");
  has("B slot 0 " + name0 + ": moved from (" + std::to_string(unit0.fieldX) + "," +
      std::to_string(unit0.fieldY) + ") to (5,6)\n");
  has("weapon 42 ");
  has(": maxRange " + std::to_string(int{a.doc.weapons[42].maxRange}) + " -> 77\n");
  has("rule gasStrength: " + std::to_string(a.doc.gasStrength) + " -> 12345\n");
  has("ending Victrory Points, Side B: " + std::to_string(a.doc.victoryPointsGoalB) + " -> 4321\n");
  // The order a scenario is read in.
  EXPECT_LT(r.out.find("terrain:"), r.out.find("message"));
  EXPECT_LT(r.out.find("message"), r.out.find("B slot"));
  EXPECT_LT(r.out.find("B slot"), r.out.find("weapon 42"));
  EXPECT_LT(r.out.find("weapon 42"), r.out.find("rule "));
  EXPECT_LT(r.out.find("rule "), r.out.find("ending "));
}

TEST_F(Diff, JsonGivesEveryChangeWithItsPathAndBothValues) {
  const std::string b = Edited("c.zqm", [](COVDoc& d) {
    for (int x = 0; x < 4; ++x) d.battlefield.SetTerrain(x, 7, 5);
    d.armyUnitsA[11].reset();  // the last: a file closes its army up
  });
  const RunResult r = RunOvtool({"diff", "--format", "json", Path("a.zqm"), b});
  EXPECT_EQ(r.status, 1) << r.err;
  const Json j = Json::parse(r.out);
  EXPECT_FALSE(j["equal"].get<bool>());
  std::vector<std::string> paths;
  for (const Json& c : j["changes"]) paths.push_back(c["path"].get<std::string>());
  // Unchanged squares (terrain already 5) are not listed; the ones listed are by square.
  ASSERT_FALSE(paths.empty());
  // Squares are listed before army units, so the removed unit comes last however many of the four
  // squares changed.
  EXPECT_EQ(paths.back(), "armyUnitsA[11]");
  const Json& removed = j["changes"].back();
  EXPECT_EQ(removed["change"], "removed");
  // A removed unit has an old value and no new one, so the key "after" must be absent, not null.
  EXPECT_TRUE(removed.contains("before"));
  EXPECT_FALSE(removed.contains("after"));
  EXPECT_EQ(removed["place"]["side"], "A");
  EXPECT_EQ(removed["place"]["slot"], 11);
  // Which square comes first depends on the filled terrain: a square of row 7 that already held 5
  // is not listed. The column is therefore taken from the output, and the path must agree with it.
  const Json& square = j["changes"].front();
  EXPECT_EQ(square["section"], "squares");
  EXPECT_EQ(square["field"], "terrain");
  // The values are given as text, even for a number.
  EXPECT_EQ(square["after"], "5");
  EXPECT_EQ(square["place"]["square"][1], 7);
  EXPECT_EQ(square["path"], "battlefield.terrain[" +
                                std::to_string(CField::Index(square["place"]["square"][0], 7)) +
                                "]");
}

TEST_F(Diff, WrongUsageExitsTwo) {
  // In order: one file missing, two kinds mixed, an unknown extension, an unknown format, and
  // --git with two plain files, where git would pass an external diff program seven arguments. The
  // file a.txt is never made, so its kind is refused by name alone.
  const std::vector<std::vector<std::string>> cases = {
      {"diff", Path("a.zqm")},
      {"diff", Path("a.zqm"), Path("a.wpn")},
      {"diff", Path("a.zqm"), Path("a.txt")},
      {"diff", "--format", "xml", Path("a.zqm"), Path("a.zqm")},
      {"diff", "--git", Path("a.zqm"), Path("a.zqm")},
  };
  for (const auto& args : cases) {
    const RunResult r = RunOvtool(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_NE(r.err.find("Usage: ovtool diff"), std::string::npos) << r.err;
  }
  const RunResult kinds = RunOvtool({"diff", Path("a.zqm"), Path("a.wpn")});
  EXPECT_NE(kinds.err.find("must be of the same kind"), std::string::npos) << kinds.err;
}

TEST_F(Diff, ADamagedOrMissingFileExitsOneWithTheReason) {
  std::vector<uint8_t> bytes = ReadBytes(Path("a.zqm"));
  bytes.resize(bytes.size() / 2);
  // Half a scenario still has a good beginning, so the error must come from reading on and must
  // name the damaged file, not the good one before it.
  WriteBytes(Path("damaged.zqm"), bytes);
  RunResult r = RunOvtool({"diff", Path("a.zqm"), Path("damaged.zqm")});
  EXPECT_EQ(r.status, 1);
  // Status 1 also stands for "different", so the empty output and the message on standard error
  // are what tell a failed read from a difference.
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("Error! Not the correct file format: " + Path("damaged.zqm")),
            std::string::npos)
      << r.err;
  r = RunOvtool({"diff", Path("missing.wpn"), Path("a.wpn")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("missing.wpn"), std::string::npos) << r.err;
}

}  // namespace
