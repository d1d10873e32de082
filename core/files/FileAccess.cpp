/*
 * Reads whole files into memory and replaces files by way of a temporary one. A save writes and
 * closes the temporary file first and renames it onto the target last, so a failure on the way
 * removes the temporary file and the old contents stay. Reading and saving both look at the path's
 * status first, which refuses a folder before anything is opened.
 */
#include "files/FileAccess.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace ov {
namespace {

// Byte count at which saves are cut short; it stays in force until set again, and a negative value
// turns it off.
long long gFailAfter = -1;

// The name stays in the target's folder so that the final rename need not cross file systems.
std::string TempNameBeside(const std::filesystem::path& target) {
  static std::mt19937 rng(std::random_device{}());
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".ovtmp%06x", static_cast<unsigned>(rng() & 0xFFFFFF));
  std::filesystem::path tmp = target;
  tmp += suffix;
  return tmp.string();
}

}  // namespace

void SetSaveFailureForTesting(long long failAfterBytes) { gFailAfter = failAfterBytes; }

OpenResult ReadFileBytes(const std::string& path, std::vector<uint8_t>& out) {
  out.clear();
  std::error_code ec;
  if (path.empty()) return OpenResult::notFound;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return OpenResult::notFound;
  if (std::filesystem::is_directory(status)) return OpenResult::cannotOpen;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return errno == ENOENT ? OpenResult::notFound : OpenResult::cannotOpen;
  // The bytes go straight into `out`, sized once from the file's length; a file that has
  // grown by the time it is read is read on to its end.
  std::uintmax_t expected = std::filesystem::file_size(path, ec);
  if (ec) expected = 0;
  out.resize(static_cast<std::size_t>(expected));
  out.resize(std::fread(out.data(), 1, out.size(), f));
  // A short first read has already met the end or an error. A full one may have more behind it,
  // and when the length is unknown and taken as 0, this loop reads the whole file.
  if (out.size() == expected) {
    uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return failed ? OpenResult::cannotOpen : OpenResult::ok;
}

std::string FileErrorText(OpenResult result, const std::string& path) {
  switch (result) {
    case OpenResult::notFound:
      return path + " was not found.";
    case OpenResult::cannotOpen:
      return path + " could not be opened.";
    case OpenResult::ok:
      break;
  }
  return {};
}

bool SaveFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  return SaveFile(path, bytes.data(), bytes.size(), error);
}

bool SaveFile(const std::string& path, const void* data, std::size_t size, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (path.empty()) return fail("no file name");
  std::filesystem::path target(path);
  std::error_code ec;
  // The file being replaced, looked at once: a folder is refused, a file's permissions stay.
  const std::filesystem::file_status replaced = std::filesystem::status(target, ec);
  if (std::filesystem::is_directory(replaced)) return fail(path + " is a folder.");
  std::string tmp = TempNameBeside(target);
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return fail("Could not create a file in the folder of " + path + ".");
  std::size_t toWrite = size;
  bool injected = false;
  // With a limit of 10, a save of 25 bytes writes 10 and then fails, while a save of 10 bytes goes
  // through.
  if (gFailAfter >= 0 && static_cast<unsigned long long>(gFailAfter) < toWrite) {
    toWrite = static_cast<std::size_t>(gFailAfter);
    injected = true;
  }
  bool ok = (toWrite == 0 || std::fwrite(data, 1, toWrite, f) == toWrite) && !injected;
  ok = (std::fflush(f) == 0) && ok;
  // The call stands before `&& ok` so that the file is closed even after a failed write or flush.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    return fail("Could not write all of " + path + " (the disk may be full).");
  }
  // An error here does not stop the save, because the rename sets `ec` anew.
  if (std::filesystem::exists(replaced))
    std::filesystem::permissions(tmp, replaced.permissions(), ec);
  std::filesystem::rename(tmp, target, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return fail("Could not replace " + path + ".");
  }
  return true;
}

}  // namespace ov
