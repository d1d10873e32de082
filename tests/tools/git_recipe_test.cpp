// The README's git recipe, run as written in a repository of its own: three commits of a
// scenario, read back by meaning with git log and git diff.
#include <gtest/gtest.h>

#include <sstream>

#include "ToolTestSupport.h"
#include "model/EditCommand.h"

namespace {

using namespace ovtooltest;

// The recipe's lines: the .gitattributes line and the git config commands, with the
// ovtool under test in place of the one on the PATH.
struct Recipe {
  std::vector<std::string> attributes;
  std::vector<std::string> commands;
};

// Reads both kinds of line in a single pass over the README. A line counts only when its
// four-space code indent begins at the first column, so the same words inside a paragraph are
// passed over.
Recipe ReadRecipe() {
  Recipe r;
  std::istringstream readme(ReadText(README_PATH));
  const std::string tool = ShellQuoted(OVTOOL_PATH);
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("    *.", 0) == 0 && line.find("diff=ovtool") != std::string::npos)
      r.attributes.push_back(line.substr(4));
    if (line.rfind("    git config diff.ovtool.", 0) == 0) {
      std::string command = line.substr(4);
      const std::size_t at = command.find("'ovtool ");
      // The match begins at the opening quote, so the replacement starts one past it and covers
      // the six letters of "ovtool"; the arguments behind the name stay as the README gives them.
      // A command without a quoted ovtool is kept unchanged.
      if (at != std::string::npos) command.replace(at + 1, 6, "'\"'" + tool + "'\"'");
      r.commands.push_back(command);
    }
  }
  return r;
}

class GitRepo {
 public:
  GitRepo() {
    // Nothing of the user's own git settings plays a part.
    env_ = "cd " + ShellQuoted(dir_.Path("repo")) + " && HOME=" + ShellQuoted(dir_.Path("home")) +
           " GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@example.org"
           " GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@example.org ";
    // Both folders must exist before the first Run, because each command starts with a cd into
    // "repo".
    fs::create_directories(dir_ / "repo");
    fs::create_directories(dir_ / "home");
  }
  // Runs `command` in the repository; its standard output, or nothing when it fails.
  std::optional<std::string> Run(const std::string& command) {
    // The output file lies beside the repository, not in it, so "git add -A" cannot pick it up.
    const std::string out = dir_.Path("out");
    const int status = std::system((env_ + command + " >" + ShellQuoted(out) + " 2>&1").c_str());
    if (status != 0) {
      // A fatal assertion needs a function that returns void, so the failure is recorded here and
      // the empty result lets the caller's ASSERT_TRUE end the test.
      ADD_FAILURE() << command << "\n" << ReadText(out);
      return std::nullopt;
    }
    return ReadText(out);
  }
  std::string Path(const std::string& name) const { return (dir_ / "repo" / name).string(); }

 private:
  TempDir dir_;
  std::string env_;
};

TEST(GitRecipe, LogAndDiffShowAScenarioByMeaning) {
  if (std::system("git --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "git is not installed";
  const Recipe recipe = ReadRecipe();
  // The counts tie the test to the README: a line added, dropped or indented otherwise stops here,
  // before attributes[0] is read.
  ASSERT_EQ(recipe.attributes.size(), 1u);
  ASSERT_EQ(recipe.commands.size(), 2u);

  GitRepo git;
  ASSERT_TRUE(git.Run("git init -q ."));
  WriteText(git.Path(".gitattributes"), recipe.attributes[0] + "\n");
  for (const std::string& c : recipe.commands) ASSERT_TRUE(git.Run(c));

  Doc d;
  FillDocument(d.doc, 31);
  // Known starting values for what the later commits change: painting 37 over 10 is sure to count
  // as a change at the corner (3,4), and weapon 42 must start at 10 to give "maxRange 10 -> 12".
  d.doc.battlefield.SetTerrain(3, 4, 10);
  d.doc.weapons[42].maxRange = 10;
  // An ASSERT inside the lambda leaves only the lambda, so after a failed commit the test still
  // runs on to the checks below.
  auto commit = [&](const std::string& message) {
    ASSERT_TRUE(d.doc.WriteScenario(git.Path("battle.zqm")));
    ASSERT_TRUE(git.Run("git add -A && git commit -q -m " + ShellQuoted(message)));
  };
  commit("first");
  {
    // The braces end the command before commit() writes the scenario. The block painted is 7
    // columns by 3 rows, the 21 squares looked for below.
    ov::EditCommand paint(d.doc, "Paint");
    for (int x = 3; x <= 9; ++x)
      for (int y = 4; y <= 6; ++y) d.doc.battlefield.SetTerrain(x, y, 37);
  }
  commit("paint");
  {
    ov::EditCommand tune(d.doc, "Tune");
    d.doc.weapons[42].maxRange = 12;
    d.doc.gasStrength = 80;
  }
  commit("tune");

  // git log leaves external diff programs out unless --ext-diff is given. The format puts a
  // "commit:" mark before each diff, by which the text is cut up below.
  const std::optional<std::string> log =
      git.Run("git log -p --ext-diff --format=commit:%s -- battle.zqm");
  ASSERT_TRUE(log);
  const std::string& text = *log;
  const std::size_t tune = text.find("commit:tune\n");
  const std::size_t paint = text.find("commit:paint\n");
  const std::size_t first = text.find("commit:first\n");
  // The log runs from newest to oldest. A missing tune or paint mark is npos, the largest value,
  // and fails one of these two checks before the substr lengths are worked out.
  ASSERT_LT(tune, paint) << text;
  ASSERT_LT(paint, first) << text;
  const std::string header = "ovtool diff a/battle.zqm b/battle.zqm\n";
  const std::string tuned = text.substr(tune, paint - tune);
  EXPECT_NE(tuned.find(header), std::string::npos) << tuned;
  EXPECT_NE(tuned.find(": maxRange 10 -> 12\n"), std::string::npos) << tuned;
  EXPECT_NE(tuned.find("rule gasStrength: "), std::string::npos) << tuned;
  const std::string painted = text.substr(paint, first - paint);
  EXPECT_NE(painted.find("terrain: 21 squares, (3,4)-(9,6)"), std::string::npos) << painted;
  // The range was changed in the tune commit alone, so it must not turn up in the section of the
  // paint commit.
  EXPECT_EQ(painted.find("maxRange"), std::string::npos) << painted;
  EXPECT_NE(text.substr(first).find("new file\n"), std::string::npos) << text.substr(first);

  // HEAD~2 is the first commit, so both later changes must appear in one diff. Here git runs the
  // external program without being asked.
  const std::optional<std::string> diff = git.Run("git diff HEAD~2 HEAD");
  ASSERT_TRUE(diff);
  EXPECT_NE(diff->find("terrain: 21 squares, (3,4)-(9,6)"), std::string::npos) << *diff;
  EXPECT_NE(diff->find(": maxRange 10 -> 12\n"), std::string::npos) << *diff;

  // Without the external diff, the dumps' changed lines.
  const std::optional<std::string> dumps = git.Run("git log -p -1 --format= -- battle.zqm");
  ASSERT_TRUE(dumps);
  // The plus sign is git's mark for an added line and the spaces are the dump's own indentation,
  // so this text appears only if git compares dumps and not the bytes of the scenario.
  EXPECT_NE(dumps->find("+      \"maxRange\": 12,"), std::string::npos) << *dumps;
}

}  // namespace
