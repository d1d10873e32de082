#include "reports/ReportFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "files/FileAccess.h"

namespace ov {
namespace {

// Whether `path` can be opened for writing: a folder, a missing folder, an
// existing file we may not write to, or a folder that takes no new file
// cannot. An existing file is left as it is; a new one is made here, empty,
// since only making it tells, and `created` says so.
bool CanOpenForWriting(const std::string& path, bool& created) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  created = false;
  if (path.empty() || fs::is_directory(target, ec)) return false;
  const bool existed = fs::exists(target, ec);
  // "ab" neither truncates nor moves anything: the report is written whole later.
  std::FILE* f = std::fopen(path.c_str(), existed ? "r+b" : "ab");
  if (!f) return false;
  std::fclose(f);
  created = !existed;
  return true;
}

}  // namespace

std::string ReportWriteErrorText(const std::string& path) {
  return "Could Not Write File: " + path;
}

bool WriteReportFile(DialogUi& dialogs, const std::string& defaultName,
                     const std::function<std::string()>& makeReport) {
  FileDialogRequest request;
  request.save = true;
  request.defaultExtension = "txt";
  request.filter = kReportFilter;
  request.initialName = defaultName;
  const std::optional<std::string> chosen = dialogs.ChooseFile(request);
  if (!chosen) return false;
  const std::string& path = *chosen;

  bool created = false;
  if (!CanOpenForWriting(path, created)) {
    dialogs.ShowMessage(ReportWriteErrorText(path));
    return false;
  }
  const std::string report = makeReport();
  std::vector<uint8_t> bytes;
  bytes.assign(report.begin(), report.end());
  std::string why;
  if (!SaveFile(path, bytes, &why)) {
    // The file could be opened but not written whole; an old one is kept, and
    // the empty one made for the check goes again.
    if (created) {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
    dialogs.ShowMessage(ReportWriteErrorText(path) + "\n" + why);
    return false;
  }
  return true;
}

}  // namespace ov
