/*
 * Turns a top-down array of 0xRRGGBB colours into the bytes of an uncompressed 24-bit bitmap and
 * saves them. Encode checks the sizes, appends both headers to one vector through little-endian
 * helpers, then adds the rows from last to first. Write passes the finished bytes to SaveFile and
 * takes an empty result from Encode as its sign of failure.
 */
#include "BmpWriter.h"

#include <limits>

#include "files/FileAccess.h"

namespace ov {
namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Low half first, so 0x01020304 is stored as 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

}  // namespace

std::vector<uint8_t> BmpWriter::Encode(int width, int height, const std::vector<uint32_t>& pixels) {
  if (width <= 0 || height <= 0) return {};
  // Widened before multiplying, since width * height could overflow an int.
  const uint64_t w = static_cast<uint64_t>(width);
  const uint64_t h = static_cast<uint64_t>(height);
  if (pixels.size() != w * h) return {};
  // Rounds up to a multiple of four: 5 pixels take 15 bytes, and (15 + 3) / 4 * 4 gives 16.
  const uint64_t stride = (w * 3 + 3) / 4 * 4;
  const uint64_t imageSize = stride * h;
  const uint64_t fileSize = kFileHeaderSize + kInfoHeaderSize + imageSize;
  // The header holds the file size in 32 bits, so a larger image cannot be described.
  if (fileSize > std::numeric_limits<uint32_t>::max()) return {};

  std::vector<uint8_t> out;
  out.reserve(static_cast<std::size_t>(fileSize));
  out.push_back('B');
  out.push_back('M');
  PutU32(out, static_cast<uint32_t>(fileSize));
  PutU32(out, 0);  // two reserved 16-bit fields
  PutU32(out, kFileHeaderSize + kInfoHeaderSize);

  PutU32(out, kInfoHeaderSize);
  PutU32(out, static_cast<uint32_t>(width));
  PutU32(out, static_cast<uint32_t>(height));  // positive: rows run bottom-up
  PutU16(out, 1);                              // planes
  PutU16(out, 24);                             // bits per pixel
  PutU32(out, 0);                              // no compression
  PutU32(out, static_cast<uint32_t>(imageSize));
  PutU32(out, kPixelsPerMetre);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, 0);  // colours used: none, no table
  PutU32(out, 0);  // important colours

  const std::size_t padding = static_cast<std::size_t>(stride - w * 3);
  // Compares before it decrements, so the unsigned counter still visits row 0 and then stops.
  for (uint64_t row = h; row-- > 0;) {
    const uint32_t* line = pixels.data() + row * w;
    for (uint64_t x = 0; x < w; ++x) {
      const uint32_t c = line[x];
      out.push_back(static_cast<uint8_t>(c & 0xFF));
      out.push_back(static_cast<uint8_t>((c >> 8) & 0xFF));
      out.push_back(static_cast<uint8_t>((c >> 16) & 0xFF));
    }
    out.insert(out.end(), padding, 0);
  }
  return out;
}

bool BmpWriter::Write(const std::string& path, int width, int height,
                      const std::vector<uint32_t>& pixels, std::string* error) {
  std::vector<uint8_t> bytes = Encode(width, height, pixels);
  if (bytes.empty()) {
    if (error) *error = "bad image size for " + path;
    return false;
  }
  return SaveFile(path, bytes, error);
}

}  // namespace ov
