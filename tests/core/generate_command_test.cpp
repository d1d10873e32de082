// "Generate Battlefield..." on the document: what the dialog opens with, Cancel, and the
// landscape of the form "Generate" gave back put in as one step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "FakePlatform.h"
#include "generate/GenerateForm.h"
#include "model/COVDoc.h"

namespace {

class GenerateCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("OV_GAME_FOLDER");
    ASSERT_NE(folder, nullptr) << "OV_GAME_FOLDER names the built game folder";
    ASSERT_TRUE(doc_.ReadScenario(std::string(folder) + "/TemplateScenario.zqm"));
    // The later checks for 50 and 30 show that the dialog and the undo take the size from the
    // document.
    doc_.SetFieldSize(50, 30);
    // Loading and resizing must not count as steps, or CanUndo() would say nothing about the
    // command under test.
    doc_.history.Reset();
  }
  ov::FakePlatform platform_;
  // Built before SetUp() runs, so an unset variable needs the fallback here; SetUp() then fails
  // the test with a message.
  COVDoc doc_{platform_, std::getenv("OV_GAME_FOLDER") ? std::getenv("OV_GAME_FOLDER") : "."};
};

TEST_F(GenerateCommandTest, TheDialogOpensAtTheFieldsSizeWithTheRolesFoundAndCancelKeepsAll) {
  const CField before = doc_.battlefield;
  // No answer is queued, which stands for Cancel: the request is recorded and the document stays
  // as it was.
  doc_.OnGenerateBattlefield();
  ASSERT_EQ(platform_.generateRequests.size(), 1u);
  const ov::GenerateForm& opened = platform_.generateRequests[0];
  EXPECT_EQ(opened.width, 50);
  EXPECT_EQ(opened.height, 30);
  EXPECT_EQ(ov::RolesOf(opened), ov::FindTerrainRoles(doc_.terrainTypes));
  EXPECT_EQ(doc_.battlefield, before);
  EXPECT_FALSE(doc_.history.CanUndo());
}

TEST_F(GenerateCommandTest, GenerateUsesTheFormsOptionsAndRolesAsOneStep) {
  ov::GenerateForm form = ov::OpeningGenerateForm(doc_);
  form.width = 24;
  form.height = 12;
  form.water = ov::GenerateForm::kNoWater;
  // With water and features off and only Open given a tile, each square has to be terrain 2.
  form.roads = form.villages = form.woodsPercent = form.fieldsPercent = 0;
  form.setupAreas = false;
  form.roles.assign(ov::kTerrainRoles, {});
  form.roles[size_t(ov::TerrainRole::Open)] = {2};  // the designer's choice: Dry Grass
  platform_.generateAnswers.push_back(form);
  doc_.OnGenerateBattlefield();
  EXPECT_EQ(doc_.fieldWidth, 24);
  EXPECT_EQ(doc_.fieldHeight, 12);
  for (int x = 0; x < 24; ++x)
    for (int y = 0; y < 12; ++y) ASSERT_EQ(doc_.battlefield.Terrain(x, y), 2) << x << "," << y;
  EXPECT_TRUE(doc_.history.CanUndo());
  // One undo restores the old width and leaves nothing more to undo, so size and squares share a
  // step.
  doc_.history.Undo();
  EXPECT_EQ(doc_.fieldWidth, 50);
  EXPECT_FALSE(doc_.history.CanUndo());
}

}  // namespace
