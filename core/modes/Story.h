#pragma once
// The scenario's story: a text file beside the scenario, read only and shown as it is.

#include <cstddef>
#include <string>

namespace ov {

// The most of a story file that is shown.
constexpr std::size_t kMaxStoryBytes = 2000;

// The story file of the scenario at `scenarioPath`: everything before its last "." (which
// may be in a folder name), then ".txt".
std::string StoryPathFor(const std::string& scenarioPath);

// The message of "&View Story" before any scenario has been opened or saved.
extern const char* const kNoScenarioForStoryText;
// "<path> cannot be found."
std::string StoryNotFoundText(const std::string& storyPath);

}  // namespace ov
