#pragma once
// Shared by the fuzz targets: a document that answers no dialogs. The readers take the
// input from memory, as they take a file's bytes once it is opened, so no file is written.

#include <cstdint>
#include <vector>

#include "model/COVDoc.h"
#include "platform/Platform.h"

namespace ovfuzz {

inline COVDoc& Document() {
  static ov::Platform platform;
  static COVDoc doc(platform, "/nonexistent-game-folder");
  return doc;
}

inline std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) {
  return std::vector<uint8_t>(data, data + size);
}

}  // namespace ovfuzz
