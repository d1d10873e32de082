// ovtool build's JSON reader: any text gives a document or a refusal naming a key.
#include <string>

#include "DocumentJson.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One document for every input: building a fresh one would cost more than the parse.
  COVDoc& doc = ovfuzz::Document();
  std::string error;
  ov::tool::DocumentFromJson(std::string_view(reinterpret_cast<const char*>(data), size), doc,
                             error);
  return 0;
}
