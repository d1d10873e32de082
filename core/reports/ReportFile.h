#pragma once
// Choosing the file a statistics report goes to, and writing it there.

#include <functional>
#include <string>

#include "platform/DialogUi.h"

namespace ov {

// The filter of the report's save dialog.
inline constexpr const char* kReportFilter = "Text File (*.txt) | *.txt; ||";

// The message for a report file that could not be written.
std::string ReportWriteErrorText(const std::string& path);

// Asks for the report file (a save dialog, so the user confirms replacing a
// file) with `defaultName` offered. A cancel writes nothing and says nothing.
// Otherwise the report text is made and committed whole: a file that cannot be
// opened, or a write that fails half-way (a full disk), is reported to the user
// and leaves any earlier file as it was. Returns true when the file was written.
bool WriteReportFile(DialogUi& dialogs, const std::string& defaultName,
                     const std::function<std::string()>& makeReport);

}  // namespace ov
