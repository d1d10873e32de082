#include "FuzzSupport.h"
#include "model/CArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  COVDoc& doc = ovfuzz::Document();
  // A damaged input leaves long messages on many squares; a read into a square's string that
  // holds memory of its own writes to it even for an empty message, and those scattered
  // writes took most of the next input's read. The squares start each input without it.
  for (std::string& m : doc.battlefield.message)
    if (m.capacity() > std::string().capacity()) std::string().swap(m);
  // The editor's reader without the edit history's snapshots, which only undo needs.
  CArchive ar(ovfuzz::Bytes(data, size));
  doc.ReadScenarioStream(ar, "fuzz.zqm");
  return 0;
}
