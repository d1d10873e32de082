// Battlefield, army and placement files, read in the mode that opens each.
#include <string>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  COVDoc& doc = ovfuzz::Document();
  static const struct {
    int mode;
    const char* extension;
  } kinds[] = {{0, "btt"}, {1, "arm"}, {2, "arm"}, {3, "pla"}, {4, "plb"}};
  const auto& kind = kinds[data[0] % 5];
  doc.mode = kind.mode;
  doc.OpenModeFile(std::string("fuzz.") + kind.extension, ovfuzz::Bytes(data + 1, size - 1));
  return 0;
}
