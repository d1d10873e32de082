#pragma once
// The document's platform inside ovtool: no window. Messages go to standard error,
// every dialog is answered "cancel", and the panels and views are ignored.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace ov::tool {

class ToolPlatform : public DialogUi {
 public:
  // What the document is given: the dialogs only.
  operator Platform() { return Platform::Of(*this); }

  // Where the last damaged-data error stopped reading, and what was being read.
  struct StopPoint {
    std::size_t offset;
    std::string what;
  };

  // Prints the message as the editor would show it. When it reports damaged
  // data, the byte offset the reader stopped at follows on a line of its own.
  void ShowMessage(const std::string& text) override;

  // While the document reads a copy of a file, its messages name the original.
  void SetPathAlias(std::string actual, std::string shown);
  void ClearPathAlias();

  // Forgets what was shown; a command starts each document operation with this.
  void Reset();
  bool ShowedMessage() const { return messages_ > 0; }
  const std::optional<StopPoint>& stopPoint() const { return stop_; }
  // Records and prints a stop point the document reported without an error object.
  void ReportStopPoint(std::size_t offset, const std::string& what);

 private:
  int messages_ = 0;
  std::optional<StopPoint> stop_;
  std::string aliasActual_;
  std::string aliasShown_;
};

}  // namespace ov::tool
