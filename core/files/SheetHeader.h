#pragma once
// The start of a bitmap sheet file: a pure byte reader, so the sheet loader and its fuzzer
// check a file's headers without any image library.

#include <cstddef>
#include <cstdint>

namespace ov {

// What the start of a bitmap file says about its layout, checked against the bytes present.
struct BitmapHeader {
  bool valid = false;
  const char* problem = "";  // why the file is refused, when not valid
  bool coreForm = false;     // 12-byte OS/2 core header (else a Windows header)
  uint32_t headerSize = 0;   // bytes of the information header
  int32_t width = 0;
  int32_t height = 0;  // negative: rows stored top-down (Windows form only)
  int bitCount = 0;
  uint32_t compression = 0;    // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
  uint32_t colourEntries = 0;  // colour-table entries
  uint32_t entrySize = 0;      // bytes per colour-table entry: 4 (Windows) or 3 (core)
  uint32_t maskBytes = 0;      // bit-field masks between a 40-byte header and the table
  uint64_t pixelOffset = 0;    // where the pixel array starts, from the start of the file
  uint64_t pixelBytes = 0;     // its length: the rows of an uncompressed image (anything after
                               // them is not read), the rest of the file for a compressed one
};

// Reads and checks the headers of a whole bitmap file held in memory. Pure: no I/O, safe on
// any bytes. The pixel array is taken to start directly after the information header, the
// bit-field masks and the colour table; the file header's own pixel-offset field is not used.
BitmapHeader CheckBitmapHeader(const uint8_t* data, std::size_t size);

// The largest sheet accepted, in pixels (a 32-bit image of 256 MiB).
inline constexpr int64_t kMaxSheetPixels = int64_t{1} << 26;

}  // namespace ov
