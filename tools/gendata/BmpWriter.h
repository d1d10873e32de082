#pragma once
// Writes plain 24-bit Windows bitmaps, the form the editor and the game read their sheets in.

#include <cstdint>
#include <string>
#include <vector>

namespace ov {

class BmpWriter {
 public:
  // `pixels` holds width x height colours 0xRRGGBB, top row first. The file stores the rows
  // bottom-up, blue-green-red, each padded to a multiple of four bytes, after a 14-byte file
  // header and a 40-byte information header (pixel data at offset 54, no colour table).
  // Returns an empty vector when the sizes are not positive or do not match `pixels`.
  static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint32_t>& pixels);

  // Encodes and saves in one piece; a failed write leaves any old file as it was.
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<uint32_t>& pixels, std::string* error = nullptr);
};

}  // namespace ov
