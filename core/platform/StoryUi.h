#pragma once
// The story dialog. The default shows nothing.

#include <string>

namespace ov {

class StoryUi {
 public:
  virtual ~StoryUi() = default;
  // Shows `text`, the story file's bytes, modally.
  virtual void ShowStory(const std::string& text) { (void)text; }
};

}  // namespace ov
