#pragma once
// Whole-file reading and failure-safe writing, shared by every file command.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ov {

enum class OpenResult { ok, notFound, cannotOpen };

// Reads the whole file at `path` into `out`.
OpenResult ReadFileBytes(const std::string& path, std::vector<uint8_t>& out);

// The platform's words for a file that cannot be opened: "<path> was not found." and the like.
std::string FileErrorText(OpenResult result, const std::string& path);

// Writes `bytes` to a temporary file beside `path` and renames it over `path` only
// when every byte is written, so a failed save leaves the old file as it was.
// Returns false (and says why in `error`) when anything failed.
bool SaveFile(const std::string& path, const std::vector<uint8_t>& bytes,
              std::string* error = nullptr);
// The same for `size` bytes at `data`.
bool SaveFile(const std::string& path, const void* data, std::size_t size,
              std::string* error = nullptr);

// Tests make the next writes fail after this many bytes (negative: never fail).
void SetSaveFailureForTesting(long long failAfterBytes);

}  // namespace ov
