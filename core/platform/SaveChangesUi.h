#pragma once
// The question asked before unsaved edits would be left behind. The default cancels, the
// answer that changes nothing.

#include <string>

namespace ov {

enum class SaveChangesAnswer { save, discard, cancel };

class SaveChangesUi {
 public:
  virtual ~SaveChangesUi() = default;
  // `question` with the buttons "Save", "Discard" and "Cancel".
  virtual SaveChangesAnswer AskSaveChanges(const std::string& question) {
    (void)question;
    return SaveChangesAnswer::cancel;
  }
};

}  // namespace ov
