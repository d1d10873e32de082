// Where the program finds its game folder: beside itself in a build or copied folder, in
// ../share/ostrovan once installed, and wherever OV_GAME_FOLDER says when that is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "DocFiles.h"
#include "model/COVDoc.h"

namespace {

namespace fs = std::filesystem;

// A prefix with bin/ostrovan in it; the tests put the game data where each case needs it.
// OV_GAME_FOLDER (set for the whole suite) is cleared for the test and put back after.
class GameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* env = std::getenv("OV_GAME_FOLDER")) saved_ = env;
    ::unsetenv("OV_GAME_FOLDER");
    fs::create_directories(Bin());
    std::ofstream(Program()) << "";
  }
  void TearDown() override {
    if (saved_) ::setenv("OV_GAME_FOLDER", saved_->c_str(), 1);
  }

  fs::path Bin() const { return prefix_.path() / "bin"; }
  fs::path Share() const { return prefix_.path() / "share" / "ostrovan"; }
  std::string Program() const { return (Bin() / "ostrovan").string(); }
  static void PutTemplate(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "TemplateScenario.zqm") << "x";
  }
  static void PutOriginalFiles(const fs::path& folder) {
    fs::create_directories(folder / "OriginalFiles");
  }

  ovtest::TempFolder prefix_;
  std::optional<std::string> saved_;
};

TEST_F(GameFolderTest, TheProgramsOwnFolderWhenItHoldsTheData) {
  PutTemplate(Bin());
  PutOriginalFiles(Share());
  EXPECT_EQ(ov::GameFolderFor(Program()), Bin().string()) << "the template alone is enough";

  fs::remove(Bin() / "TemplateScenario.zqm");
  PutOriginalFiles(Bin());
  EXPECT_EQ(ov::GameFolderFor(Program()), Bin().string()) << "the sheets alone are enough";
}

TEST_F(GameFolderTest, TheInstalledDataFolderOtherwise) {
  PutTemplate(Share());
  EXPECT_EQ(ov::GameFolderFor(Program()), Share().string());

  fs::remove(Share() / "TemplateScenario.zqm");
  PutOriginalFiles(Share());
  EXPECT_EQ(ov::GameFolderFor(Program()), Share().string());
}

TEST_F(GameFolderTest, TheProgramsFolderWhenNeitherHoldsTheData) {
  fs::create_directories(Share());  // an empty data folder is no game folder
  EXPECT_EQ(ov::GameFolderFor(Program()), Bin().string());
  EXPECT_EQ(ov::GameFolderFor("ostrovan"), ".") << "a program path without a folder";
}

TEST_F(GameFolderTest, TheEnvironmentOverridesBoth) {
  PutTemplate(Bin());
  PutTemplate(Share());
  ::setenv("OV_GAME_FOLDER", "/somewhere/else", 1);
  EXPECT_EQ(ov::GameFolderFor(Program()), "/somewhere/else");
  ::setenv("OV_GAME_FOLDER", "", 1);
  EXPECT_EQ(ov::GameFolderFor(Program()), Bin().string()) << "an empty setting counts as unset";
}

}  // namespace
