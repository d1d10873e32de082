// "&View Story": the story file named after the scenario, its first bytes, the dialog.

#include "modes/Story.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "model/COVDoc.h"
#include "model/EditCommand.h"

namespace ov {

const char* const kNoScenarioForStoryText =
    "The Story name is based on the Scenario name by looking in the same folder and changing "
    "the ZQM extension to TXT.  Therefore, a scenario must be loaded or saved before the "
    "story can be found.";

std::string StoryPathFor(const std::string& scenarioPath) {
  const std::size_t dot = scenarioPath.rfind('.');
  return (dot == std::string::npos ? std::string() : scenarioPath.substr(0, dot)) + ".txt";
}

std::string StoryNotFoundText(const std::string& storyPath) {
  return storyPath + " cannot be found.";
}

namespace {

// At most kMaxStoryBytes of the file at `path`; false when it cannot be opened.
bool ReadStory(const std::string& path, std::string& text) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::string bytes(kMaxStoryBytes, '\0');
  const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return false;
  bytes.resize(n);
  text = std::move(bytes);
  return true;
}

}  // namespace
}  // namespace ov

void COVDoc::ViewStory() {
  if (openedScenarioPath.empty()) {
    dialogs().ShowMessage(ov::kNoScenarioForStoryText);
    return;
  }
  // The story's name is stored in the scenario: a new one is a step of its own.
  {
    ov::EditCommand command(*this, "View Story");
    storyFileName = ov::StoryPathFor(openedScenarioPath);
  }
  if (!ov::ReadStory(storyFileName, storyText)) {
    dialogs().ShowMessage(ov::StoryNotFoundText(storyFileName));
    return;
  }
  story().ShowStory(storyText);
}
