#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  COVDoc& doc = ovfuzz::Document();
  doc.ReadScenario(ovfuzz::InputFile(data, size, "zqm"));
  return 0;
}
