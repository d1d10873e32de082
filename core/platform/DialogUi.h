#pragma once
// File dialogs and message boxes. The defaults cancel every dialog and show nothing.

#include <optional>
#include <string>

namespace ov {

struct FileDialogRequest {
  bool save = false;             // a save dialog asks before replacing a file
  std::string defaultExtension;  // "wpn", without the dot
  std::string filter;            // "Kestrava Weapons File (*.wpn) | *.wpn; ||"
  std::string initialName;
  // The folder of the file the command last used, where the dialog opens, so that the
  // initial name names that file; empty for the platform's own choice.
  std::string folder;
};

class DialogUi {
 public:
  virtual ~DialogUi() = default;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) {
    (void)request;
    return std::nullopt;
  }
  // A modal box captioned "OV" with one OK button.
  virtual void ShowMessage(const std::string& text) { (void)text; }
  // OK and Cancel; true for OK.
  virtual bool AskOkCancel(const std::string& text) {
    (void)text;
    return false;
  }
};

}  // namespace ov
