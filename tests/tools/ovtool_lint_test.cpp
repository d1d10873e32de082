// "ovtool lint" run as a process, as CI runs it: the problems of each file in both formats,
// the summary, the options and the exit status.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ToolTestSupport.h"
#include "core/CheckScenario.h"
#include "support/StepChecks.h"

namespace {

using namespace ovtooltest;
using Json = nlohmann::json;

// Writes two scenarios for each test: a clean one with its story beside it, and a broken one that
// gives one error, one warning and one note.
class LintTest : public ::testing::Test {
 protected:
  LintTest() {
    Doc clean;
    ov::test::MakeCleanScenario(clean.doc);
    ov::test::Arranged(clean.doc);
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(clean.doc.WriteScenario(Clean()));
    // The story has the scenario's name with the extension txt. The broken scenario gets none,
    // which gives the note.
    WriteText(dir / "clean.txt", "The story.");
    Doc broken;
    ov::test::MakeCleanScenario(broken.doc);
    // Unit A1 stands at (1, 1), so a wall there is the placement error.
    broken.doc.battlefield.SetTerrain(1, 1, ov::test::kWall);
    // One unit rides in A2, so a stored count of 2 is the transport warning.
    broken.doc.armyUnitsA[1]->loadedCount = 2;
    ov::test::Arranged(broken.doc);
    EXPECT_TRUE(broken.doc.WriteScenario(Broken()));
  }
  std::string Clean() const { return (dir / "clean.zqm").string(); }
  std::string Broken() const { return (dir / "broken.zqm").string(); }

  TempDir dir;
};

TEST_F(LintTest, TextGivesAProblemALineAndASummary) {
  const std::string missing = (dir / "missing.zqm").string();
  const RunResult r = RunOvtool({"lint", Clean(), Broken(), missing});
  EXPECT_EQ(r.status, 1);
  // The output is compared whole. A problem with a place has the column and row after the path,
  // and the others go straight on to the severity. The clean file adds no line, but it is counted
  // among the three, and the unreadable file makes the second error.
  EXPECT_EQ(r.out, Broken() +
                       ":1,1: error: Unit A1 Rifle Squad cannot stand at (1, 1): Wall is "
                       "impassable (only a boat may stand on impassable water) [placement]\n" +
                       Broken() +
                       ":2,5: warning: Unit A2 Rifle Squad has a stored load count of "
                       "2, but 1 unit rides in it [transport]\n" +
                       Broken() + ": note: No story beside the scenario: " +
                       dir.Path("broken.txt") + " cannot be found [story]\n" + missing +
                       ": error: the file cannot be read [read]\n"
                       "3 files checked: 2 errors, 1 warning, 1 note (1 file could not be read)\n");
  EXPECT_NE(r.err.find("missing.zqm"), std::string::npos) << r.err;
}

TEST_F(LintTest, JsonHoldsEveryField) {
  // The option comes after the file and still applies to it, which leaves two of the three
  // problems.
  const RunResult r = RunOvtool({"lint", "--format", "json", Broken(), "--ignore", "story"});
  EXPECT_EQ(r.status, 1);
  const Json j = Json::parse(r.out);
  ASSERT_TRUE(j.is_array());
  ASSERT_EQ(j.size(), 2u) << r.out;
  // Equality of the whole object also catches an extra or missing key. The raw string needs its
  // delimiter, because the message ends in a bracket and a quote, which would close a plain one.
  // Slots count from 0, so unit A1 is slot 0.
  EXPECT_EQ(j[0], Json::parse(R"j({"file": ")j" + Broken() + R"j(", "id": "placement",
      "severity": "error", "x": 1, "y": 1, "side": "A", "slot": 0,
      "message": "Unit A1 Rifle Squad cannot stand at (1, 1): Wall is impassable (only a boat may stand on impassable water)"})j"));
  EXPECT_EQ(j[1]["id"], "transport");
  EXPECT_EQ(j[1]["severity"], "warning");
  EXPECT_EQ(j[1]["slot"], 1);
}

TEST_F(LintTest, WarningsAndNotesPassUnlessStrict) {
  // With placement ignored, the broken file keeps a warning and a note, which pass without
  // --strict and fail with it. Once all three checks are ignored, even --strict gives 0. Files and
  // options are mixed on purpose: an option holds for the files before it too.
  struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"lint", Clean()}, 0},
      {{"lint", Clean(), "--ignore", "placement", Broken()}, 0},
      {{"lint", "--strict", Clean(), "--ignore=placement", Broken()}, 1},
      {{"lint", "--strict", Clean()}, 0},
      {{"lint", Broken(), "--ignore", "transport", "--strict", "--ignore", "placement", "--ignore",
        "story"},
       0},
  };
  for (const Case& c : cases) {
    const RunResult r = RunOvtool(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.size() << " arguments\n" << r.out << r.err;
  }
  EXPECT_EQ(RunOvtool({"lint", Clean()}).out, "1 file checked: 0 errors, 0 warnings, 0 notes\n");
}

TEST_F(LintTest, WrongUsageIsRefused) {
  // The weapons file shows that only scenarios are taken, and --game-folder at the end has no
  // value to read.
  const std::vector<std::vector<std::string>> wrong = {
      {"lint"},
      {"lint", Clean(), "--ignore", "spelling"},
      {"lint", Clean(), "--format", "xml"},
      {"lint", Clean(), "--game-folder"},
      {"lint", (dir / "weapons.wpn").string()},
      {"lint", Clean(), "--fast"},
  };
  for (const auto& args : wrong) {
    const RunResult r = RunOvtool(args);
    EXPECT_EQ(r.status, 2) << args.back() << "\n" << r.out;
    EXPECT_NE(r.err.find("Usage: ovtool lint"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(LintTest, ManyFilesComeOutInTheirOrder) {
  std::vector<std::string> args = {"lint", "--ignore", "story"};
  // The broken file is at places 0, 3, 6 and 9, which gives the 4 errors and 4 warnings of the
  // summary.
  for (int i = 0; i < 12; ++i) args.push_back(i % 3 ? Clean() : Broken());
  const RunResult r = RunOvtool(args);
  EXPECT_EQ(r.status, 1);
  std::string expected;
  for (int i = 0; i < 12; i += 3)
    expected += Broken() +
                ":1,1: error: Unit A1 Rifle Squad cannot stand at (1, 1): Wall is "
                "impassable (only a boat may stand on impassable water) [placement]\n" +
                Broken() +
                ":2,5: warning: Unit A2 Rifle Squad has a stored load count of 2, "
                "but 1 unit rides in it [transport]\n";
  // The clean files print nothing, so the text is four pairs of lines. Comparing it whole shows
  // that the two lines of one file stay together and are not mixed with those of another.
  EXPECT_EQ(r.out, expected + "12 files checked: 4 errors, 4 warnings, 0 notes\n");
}

TEST_F(LintTest, ArtChecksRunWithAGameFolder) {
  const char* folder = std::getenv("OV_GAME_FOLDER");
  ASSERT_NE(folder, nullptr);
  // The default sheets hold every picture the scenario shows; the empty folder has no sheets.
  EXPECT_EQ(RunOvtool({"lint", Clean(), "--game-folder", folder}).status, 0);
  // An empty name gives the temporary folder itself, which holds the scenarios and no sheets. The
  // missing sheet is a warning, so the status stays 0 without --strict.
  const RunResult r = RunOvtool({"lint", Clean(), "--game-folder", dir.Path("")});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("warning: ZQMTerrain.bmp could not be loaded"), std::string::npos) << r.out;
}

}  // namespace
