// The inputs the command fuzz target found, played again: each once broke the document (a
// sanitizer report, a unit left over the battlefield's edge) or the player's own checks (a
// value every read changes) and must now play to the end with every check holding. The player
// is the fuzz target's own (fuzz/CommandPlayer.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CommandPlayer.h"
#include "DocFiles.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"

namespace {

namespace fs = std::filesystem;

class CommandSequenceTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CommandSequenceTest, PlaysWithEveryCheckHolding) {
  const char* game = std::getenv("OV_GAME_FOLDER");
  ASSERT_NE(game, nullptr);
  const std::vector<uint8_t> start = ovfuzz::TemplateWithArmies(game);
  ovfuzz::ImportFiles files;
  files.WriteFrom(start);
  const std::vector<uint8_t> input =
      ovtest::ReadBytes((fs::path(OV_COMMANDS_DIR) / (GetParam() + ".bin")).string());
  ASSERT_FALSE(input.empty());
  const ovfuzz::PlayResult result = ovfuzz::Play(start, files, input.data(), input.size());
  EXPECT_GT(result.commands, 0);
  for (const std::string& f : result.failures) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Found, CommandSequenceTest,
                         ::testing::Values("placement-on-a-size-zero-template",
                                           "unit-over-the-edge-of-a-smaller-field",
                                           "capacity-lowered-under-a-rider",
                                           "terrain-movement-typed-as-the-largest-number",
                                           "weapon-icon-left-unset"),
                         [](const ::testing::TestParamInfo<std::string>& found) {
                           std::string name = found.param;
                           std::erase(name, '-');
                           return name;
                         });

// The start the fuzz target plays from: both armies picked and placed, a rider in a transport.
TEST(CommandSequence, TheStartHasBothArmiesPlacedAndARider) {
  const char* game = std::getenv("OV_GAME_FOLDER");
  ASSERT_NE(game, nullptr);
  const std::vector<uint8_t> start = ovfuzz::TemplateWithArmies(game);
  ov::Platform none;
  COVDoc doc(none, game);
  CArchive ar(start);
  ASSERT_TRUE(doc.LoadScenario(ar, "start.zqm"));
  EXPECT_TRUE(doc.ScenarioSaveChecks());
  int riders = 0;
  for (const auto* side : {&doc.armyUnitsA, &doc.armyUnitsB})
    for (const auto& u : *side) riders += u && u->Carrier() != -1;
  EXPECT_EQ(riders, 2);
}

}  // namespace
