// "&View Story": the story file's name from the scenario's, the two messages and the
// bytes shown.
#include "modes/Story.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocFiles.h"
#include "FakePlatform.h"
#include "model/COVDoc.h"
#include "support/CaseNames.h"

namespace {

using ov::test::PrintTo;

struct PathCase {
  const char* name;
  const char* scenario;
  const char* story;
};

class StoryPathTest : public ::testing::TestWithParam<PathCase> {};

// The search for the last dot covers the whole path, folders included. For "/games/v1.5/Bridge"
// that dot is the one in "v1.5", so everything after "/games/v1" is dropped before ".txt" is
// added. With no dot nothing of the name is kept and the result is just ".txt".
TEST_P(StoryPathTest, EverythingBeforeTheLastDotThenTxt) {
  EXPECT_EQ(ov::StoryPathFor(GetParam().scenario), GetParam().story);
}

INSTANTIATE_TEST_SUITE_P(
    Story, StoryPathTest,
    ::testing::Values(
        PathCase{"Extension", "/games/Bridge.zqm", "/games/Bridge.txt"},
        PathCase{"TwoDotsKeepTheFirst", "/games/Bridge.v2.zqm", "/games/Bridge.v2.txt"},
        PathCase{"UpperCaseExtension", "C:\\Games\\Bridge.ZQM", "C:\\Games\\Bridge.txt"},
        PathCase{"DotOnlyInAFolderName", "/games/v1.5/Bridge", "/games/v1.txt"},
        PathCase{"NoDotAtAll", "Bridge", ".txt"}),
    ov::test::CaseName());

// Member order matters: the constructor passes platform and folder to the document, so both must
// be declared before doc. They are also destroyed after it.
class ViewStoryTest : public ::testing::Test {
 protected:
  ViewStoryTest() : doc(std::make_unique<COVDoc>(platform, folder.path().string())) {}

  // Only builds a path in the temporary folder; no scenario file is created, and the tests that
  // set openedScenarioPath by hand do not need one.
  std::string Scenario(const std::string& name) { return folder / name; }
  void WriteStory(const std::string& name, const std::string& bytes) {
    ovtest::WriteBytes(folder / name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }

  ovtest::TempFolder folder;
  ov::FakePlatform platform;
  std::unique_ptr<COVDoc> doc;
};

TEST_F(ViewStoryTest, BeforeAnyScenarioItExplainsWhereStoriesComeFrom) {
  doc->storyFileName = "from the file";
  doc->ViewStory();
  EXPECT_EQ(platform.messages,
            std::vector<std::string>{
                "The Story name is based on the Scenario name by looking in the same folder and "
                "changing the ZQM extension to TXT.  Therefore, a scenario must be loaded or "
                "saved before the story can be found."});
  EXPECT_TRUE(platform.stories.empty());
  EXPECT_EQ(doc->storyFileName, "from the file");
}

// The new story name is stored even though the file is missing, while the text of the earlier
// story stays.
TEST_F(ViewStoryTest, AMissingStoryIsNamedInTheMessage) {
  doc->openedScenarioPath = Scenario("Bridge.zqm");
  doc->storyText = "earlier";
  doc->ViewStory();
  const std::string story = Scenario("Bridge.txt");
  EXPECT_EQ(platform.messages, std::vector<std::string>{story + " cannot be found."});
  EXPECT_EQ(doc->storyFileName, story);
  EXPECT_EQ(doc->storyText, "earlier");
  EXPECT_TRUE(platform.stories.empty());

  // A folder of that name is no story either.
  std::filesystem::create_directory(story);
  // Without clearing, the list would still hold the first message and the comparison with a single
  // message would fail.
  platform.ClearRecords();
  doc->ViewStory();
  EXPECT_EQ(platform.messages, std::vector<std::string>{story + " cannot be found."});
}

// The long story is 3000 bytes with a line end at each 80th, so a limit counted in lines or a
// missing limit would show. The short one is viewed second and must replace the stored text
// completely, with nothing left of the first 2000 bytes.
TEST_F(ViewStoryTest, ShowsAtMostTheFirst2000BytesAndOnlyTheLastStory) {
  std::string longStory;
  for (int i = 0; i < 3000; ++i) longStory += char(i % 80 == 79 ? '\n' : 'a' + i % 26);
  WriteStory("Long.txt", longStory);
  // Windows line ends and code-page letters arrive as they are in the file.
  const std::string shortStory = "Caf\xe9 \x93quoted\x94\r\nEnd";
  WriteStory("Short.txt", shortStory);

  doc->openedScenarioPath = Scenario("Long.zqm");
  doc->ViewStory();
  doc->openedScenarioPath = Scenario("Short.zqm");
  doc->ViewStory();

  ASSERT_EQ(platform.stories.size(), 2u);
  EXPECT_EQ(platform.stories[0], longStory.substr(0, 2000));
  EXPECT_EQ(platform.stories[1], shortStory);
  EXPECT_EQ(doc->storyText, shortStory);
  EXPECT_EQ(doc->storyFileName, Scenario("Short.txt"));
  EXPECT_TRUE(platform.messages.empty());
}

// Writing the scenario gives the document its path, so the first view changes storyFileName and
// records one undo step, which also marks the document as changed.
TEST_F(ViewStoryTest, ViewingIsOneStepWhenTheStoryNameChangesAndNoneWhenNot) {
  WriteStory("Saved.txt", "Once upon a time");
  ASSERT_TRUE(doc->WriteScenario(Scenario("Saved.zqm")));
  doc->ViewStory();
  ASSERT_EQ(doc->history.UndoCount(), 1u);
  EXPECT_EQ(doc->history.UndoName(), "View Story");
  EXPECT_TRUE(doc->history.HasUnsavedChanges());

  // Saved with that name, viewing again changes nothing.
  ASSERT_TRUE(doc->WriteScenario(Scenario("Saved.zqm")));
  doc->ViewStory();
  EXPECT_EQ(doc->history.UndoCount(), 1u);
  EXPECT_FALSE(doc->history.HasUnsavedChanges());

  // The next command is a step of its own.
  doc->brushTile = 5;
  doc->FillAll();
  EXPECT_EQ(doc->history.UndoCount(), 2u);
  // This Undo takes back only the fill, so the story name must still be there; the second one
  // removes the name. Had the two commands been merged into one step, the name would already be
  // gone here.
  doc->history.Undo();
  EXPECT_EQ(doc->storyFileName, Scenario("Saved.txt"));
  doc->history.Undo();
  EXPECT_NE(doc->storyFileName, Scenario("Saved.txt"));
}

TEST_F(ViewStoryTest, ASavedScenarioFindsItsStory) {
  WriteStory("Saved.txt", "Once upon a time");
  ASSERT_TRUE(doc->WriteScenario(Scenario("Saved.zqm")));
  doc->ViewStory();
  EXPECT_EQ(platform.stories, std::vector<std::string>{"Once upon a time"});
}

}  // namespace
