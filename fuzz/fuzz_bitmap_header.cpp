// The sheet header check on its own: core only, no image library.
#include <cstddef>
#include <cstdint>

#include "files/SheetHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ov::BitmapHeader header = ov::CheckBitmapHeader(data, size);
  // An accepted header never points past the bytes it was given.
  if (header.valid && header.pixelOffset + header.pixelBytes > size) __builtin_trap();
  return 0;
}
