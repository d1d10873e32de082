/*
 * Reads whole files into memory and replaces files on disk through a temporary neighbour. A save
 * writes, flushes and closes the temporary file, copies the old file's permissions onto it and
 * renames it over the target last. Failures come back as results or text, so callers choose how to
 * show them.
 */
#include "files/FileAccess.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace ov {
namespace {

// Shared by every save in the process and kept until set again; a negative value switches it off.
long long gFailAfter = -1;

std::string TempNameBeside(const std::filesystem::path& target) {
  // Static, so the generator is seeded once and successive saves draw successive suffixes.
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
  if (path.empty() || !std::filesystem::exists(path, ec)) return OpenResult::notFound;
  if (std::filesystem::is_directory(path, ec)) return OpenResult::cannotOpen;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // The file can vanish between the check above and the open, so a missing file is recognised here
  // as well.
  if (!f) return errno == ENOENT ? OpenResult::notFound : OpenResult::cannotOpen;
  uint8_t buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart. It
  // must be asked before fclose ends the stream. After an error, out still holds the bytes read so
  // far.
  bool failed = std::ferror(f) != 0;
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
  if (std::filesystem::is_directory(target, ec)) return fail(path + " is a folder.");
  // The temporary file shares the target's folder, which lets the final rename replace the target
  // without moving data between file systems.
  std::string tmp = TempNameBeside(target);
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return fail("Could not create a file in the folder of " + path + ".");
  std::size_t toWrite = size;
  bool injected = false;
  // With a limit of 10, a 25-byte save writes 10 bytes and then counts as failed. A limit of 25
  // lets the same save through, because the limit must be below the size.
  if (gFailAfter >= 0 && static_cast<unsigned long long>(gFailAfter) < toWrite) {
    toWrite = static_cast<std::size_t>(gFailAfter);
    injected = true;
  }
  bool ok = (toWrite == 0 || std::fwrite(data, 1, toWrite, f) == toWrite) && !injected;
  // The call stands before "&& ok" here and in the next line so that it runs even after a failed
  // write. Buffered data may hit a full disk only now, and the stream has to be closed in either
  // case.
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    return fail("Could not write all of " + path + " (the disk may be full).");
  }
  // Keep the permissions of the file being replaced.
  if (std::filesystem::exists(target, ec)) {
    auto perms = std::filesystem::status(target, ec).permissions();
    if (!ec) std::filesystem::permissions(tmp, perms, ec);
  }
  // Until this step the old file is untouched.
  std::filesystem::rename(tmp, target, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return fail("Could not replace " + path + ".");
  }
  return true;
}

}  // namespace ov
