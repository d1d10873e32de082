#pragma once
// The main window's recent-file list and caption. The defaults keep nothing.

#include <string>

namespace ov {

class WindowUi {
 public:
  virtual ~WindowUi() = default;
  virtual void AddRecentFile(const std::string& path) { (void)path; }
  // The document's path shown in the caption (an empty path shows "Untitled").
  virtual void SetDocumentPath(const std::string& path) { (void)path; }
};

}  // namespace ov
