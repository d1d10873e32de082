/*
 * Reads the input as a scenario into the one document all runs share.
 */
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  COVDoc& doc = ovfuzz::Document();
  doc.ReadScenario("fuzz.zqm", ovfuzz::Bytes(data, size));
  return 0;
}
