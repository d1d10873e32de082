#include "FuzzSupport.h"
#include "model/CArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  COVDoc& doc = ovfuzz::Document();
  // The editor's reader without the edit history's snapshots, which only undo needs.
  CArchive ar(ovfuzz::Bytes(data, size));
  doc.ReadScenarioStream(ar, "fuzz.zqm");
  return 0;
}
