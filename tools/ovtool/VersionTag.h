#pragma once
// Where each kind of file keeps its version tag, and the layout version the
// tag selects. `info` shows both; the document readers keep neither.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FileKind.h"

namespace ov::tool {

struct StoredTag {
  // The tag as stored; nothing for a battlefield file of the oldest layout,
  // which has none.
  std::optional<std::string> tag;
  int layoutVersion = 0;
  // The offset just after the tag (or after the value that says there is none).
  std::size_t end = 0;
};

// Nothing when the bytes end before the tag.
std::optional<StoredTag> FindVersionTag(FileKind kind, const std::vector<uint8_t>& bytes);

}  // namespace ov::tool
