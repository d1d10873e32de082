#include "reports/ReportFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "files/FileAccess.h"

namespace ov {
namespace {

// Whether `path` could be opened for writing: a folder, a missing folder or an
// existing file we may not write to cannot. Nothing on disk changes.
bool CanOpenForWriting(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  if (path.empty() || fs::is_directory(target, ec)) return false;
  if (fs::exists(target, ec)) {
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    if (!f) return false;
    std::fclose(f);
    return true;
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  return fs::is_directory(folder, ec);
}

}  // namespace

std::string ReportWriteErrorText(const std::string& path) { return "Could Not Write File: " + path; }

bool WriteReportFile(Platform& platform, const std::string& defaultName,
                     const std::function<std::string()>& makeReport) {
  FileDialogRequest request;
  request.save = true;
  request.defaultExtension = "txt";
  request.filter = kReportFilter;
  request.initialName = defaultName;
  const std::optional<std::string> chosen = platform.ChooseFile(request);
  if (!chosen) return false;
  const std::string& path = *chosen;

  if (!CanOpenForWriting(path)) {
    platform.ShowMessage(ReportWriteErrorText(path));
    return false;
  }
  const std::string report = makeReport();
  std::vector<uint8_t> bytes;
  bytes.assign(report.begin(), report.end());
  std::string why;
  if (!SaveFile(path, bytes, &why)) {
    // The file could be opened but not written whole; the old one is kept.
    platform.ShowMessage(ReportWriteErrorText(path) + "\n" + why);
    return false;
  }
  return true;
}

}  // namespace ov
