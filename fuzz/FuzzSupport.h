#pragma once
// Shared by the fuzz targets: a document that answers no dialogs, and the input
// written to a file so the readers run their real path from opening to closing.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/COVDoc.h"
#include "platform/Platform.h"

namespace ovfuzz {

inline COVDoc& Document() {
  static ov::Platform platform;
  static COVDoc doc(platform, "/nonexistent-game-folder");
  return doc;
}

// Writes the input to a per-process file with the given extension and returns its path.
inline std::string InputFile(const uint8_t* data, size_t size, const char* extension) {
  static const std::string dir = [] {
    const char* shm = "/dev/shm";
    return std::string(access(shm, W_OK) == 0 ? shm : "/tmp");
  }();
  std::string path = dir + "/ovfuzz-" + std::to_string(getpid()) + "." + extension;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return path;
}

}  // namespace ovfuzz
