/*
 * Decides from the leading bytes of a bitmap held in memory whether its layout can be used, and
 * where its pixels lie. The checks run in a fixed order: signature, information header, bit count
 * against compression, image size, then colour table and pixel array against the bytes present.
 * Later steps rely on earlier ones, for instance on a positive width before dividing by it. A
 * failed check returns at once with a reason, while a header that passes them all is marked valid
 * last.
 */
#include "files/SheetHeader.h"

namespace ov {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kWindowsHeaderSize = 40;

// Bytes are joined low byte first, so neither alignment nor the machine's byte order matters.
// Neither reader checks a length; the caller must have done so.
uint32_t U16(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8; }
uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The later Windows headers begin with the 40-byte one and add masks and colour-space data.
bool IsWindowsHeaderSize(uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

// Works on a copy, so the result keeps the fields filled in before the failed check.
BitmapHeader Refuse(BitmapHeader h, const char* why) {
  h.valid = false;
  h.problem = why;
  return h;
}

}  // namespace

BitmapHeader CheckBitmapHeader(const uint8_t* data, std::size_t size) {
  BitmapHeader h;
  if (data == nullptr || size < kFileHeaderSize) return Refuse(h, "shorter than a file header");
  if (data[0] != 0x42 || data[1] != 0x4D) return Refuse(h, "no \"BM\" signature");
  const uint8_t* info = data + kFileHeaderSize;
  const std::size_t infoBytes = size - kFileHeaderSize;
  if (infoBytes < 4) return Refuse(h, "no information header");
  h.headerSize = U32(info);

  if (h.headerSize == kCoreHeaderSize) {
    // Only the four size bytes are known to be present so far; the fields below need the whole
    // header.
    if (infoBytes < kCoreHeaderSize) return Refuse(h, "information header cut short");
    h.coreForm = true;
    h.width = static_cast<int32_t>(U16(info + 4));
    h.height = static_cast<int32_t>(U16(info + 6));
    if (U16(info + 8) != 1) return Refuse(h, "plane count is not 1");
    h.bitCount = static_cast<int>(U16(info + 10));
    h.entrySize = 3;
  } else if (IsWindowsHeaderSize(h.headerSize)) {
    if (infoBytes < h.headerSize) return Refuse(h, "information header cut short");
    h.width = static_cast<int32_t>(U32(info + 4));
    h.height = static_cast<int32_t>(U32(info + 8));
    if (U16(info + 12) != 1) return Refuse(h, "plane count is not 1");
    h.bitCount = static_cast<int>(U16(info + 14));
    h.compression = U32(info + 16);
    h.entrySize = 4;
  } else {
    return Refuse(h, "unknown information header size");
  }

  const int bits = h.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return Refuse(h, "unsupported bit count");
  // The core form has no compression field and keeps the default 0.
  switch (h.compression) {
    case 0:
      break;
    case 1:
      if (bits != 8) return Refuse(h, "RLE8 needs 8 bits per pixel");
      break;
    case 2:
      if (bits != 4) return Refuse(h, "RLE4 needs 4 bits per pixel");
      break;
    case 3:
      if (bits != 16 && bits != 32) return Refuse(h, "bit fields need 16 or 32 bits per pixel");
      // With the 40-byte header the three masks follow it; the later Windows headers hold
      // them. (In the 64-byte OS/2 header this value means another coding.)
      if (h.headerSize == 64) return Refuse(h, "unsupported compression");
      if (h.headerSize == kWindowsHeaderSize) h.maskBytes = 12;
      break;
    default:
      return Refuse(h, "unsupported compression");
  }
  if (h.width <= 0 || h.height == 0 || h.height == INT32_MIN) return Refuse(h, "empty size");
  const int64_t rows = h.height < 0 ? -int64_t{h.height} : int64_t{h.height};
  // Dividing the limit avoids a large product: at width 8192 up to 8192 rows pass.
  if (rows > kMaxSheetPixels / h.width) return Refuse(h, "too large");
  if (h.height < 0 && h.compression != 0 && h.compression != 3)
    return Refuse(h, "top-down rows cannot be compressed");

  // A core header ends before offset 32, while the smallest Windows one has 40 bytes.
  const uint32_t clrUsed = h.coreForm ? 0 : U32(info + 32);
  if (clrUsed != 0)
    h.colourEntries = clrUsed;
  else if (bits <= 8)
    h.colourEntries = uint32_t{1} << bits;

  // Example: a 40-byte header with 8 bits and no stated colour count gives 14 + 40 + 256 * 4 =
  // 1078.
  const uint64_t offset = uint64_t{kFileHeaderSize} + h.headerSize + h.maskBytes +
                          uint64_t{h.colourEntries} * h.entrySize;
  if (offset > size) return Refuse(h, "colour table cut short");
  h.pixelOffset = offset;
  const uint64_t available = size - offset;
  if (h.compression == 0 || h.compression == 3) {
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, stored in 16 bytes.
    const uint64_t rowBytes = (uint64_t(h.width) * uint64_t(bits) + 31) / 32 * 4;
    if (uint64_t(rows) > available / rowBytes) return Refuse(h, "pixel array cut short");
    h.pixelBytes = rowBytes * uint64_t(rows);
  } else if (available == 0) {
    return Refuse(h, "no pixel data");
  } else {
    h.pixelBytes = available;
  }
  h.valid = true;
  return h;
}

}  // namespace ov
