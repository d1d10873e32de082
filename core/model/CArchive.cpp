/*
 * Moves binary data through one byte buffer, either loading from bytes handed in or storing into a
 * buffer that grows. Loading advances pos_ and reports bad input as a FormatError carrying a byte
 * offset. Strings go through ReadLengthPrefix, then StringSpan, then the copy. When storing,
 * written_ marks the end of the data, since the vector's size also covers spare room.
 */
#include "model/CArchive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/Cp1252.h"

namespace ov {

static std::string DescribeAt(std::size_t offset, const std::string& what) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "at offset 0x%zx: ", offset);
  return buf + what;
}

FormatError::FormatError(std::size_t offset, const std::string& what)
    : std::runtime_error(DescribeAt(offset, what)), offset_(offset) {}

}  // namespace ov

CArchive::CArchive() : direction_(Direction::storing) {}

CArchive::CArchive(std::vector<uint8_t> bytes)
    : direction_(Direction::loading), bytes_(std::move(bytes)) {}

void CArchive::EndOfData(const char* what) const {
  throw ov::FormatError(pos_, std::string("unexpected end of data while reading ") + what);
}

// Dividing what remains, rather than multiplying the count, cannot overflow. With 10 bytes left
// and 4 per item, 2 passes and 3 throws; a minBytesEach of 0 skips this test.
void CArchive::CheckCount(int64_t count, int64_t capacity, std::size_t minBytesEach,
                          const char* what) const {
  if (count < 0 || count > capacity)
    throw ov::FormatError(pos_, std::string("a count of ") + what + " out of range");
  if (minBytesEach && static_cast<uint64_t>(count) > Remaining() / minBytesEach)
    throw ov::FormatError(pos_, std::string("more ") + what + " than the data could hold");
}

uint16_t CArchive::ReadUint16() {
  Need(2, "a 16-bit value");
  uint16_t v = static_cast<uint16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
  pos_ += 2;
  return v;
}

CPoint CArchive::ReadPoint() {
  Need(8, "a point");
  CPoint p;
  p.x = ReadInt();
  p.y = ReadInt();
  return p;
}

std::size_t CArchive::ReadLengthPrefix(bool* wide) {
  *wide = false;
  uint8_t b = ReadByte();
  if (b < 0xFF) return b;
  uint16_t w = ReadUint16();
  if (w == 0xFFFE) {
    *wide = true;
    bool nested = false;
    std::size_t n = ReadLengthPrefix(&nested);
    if (nested) throw ov::FormatError(pos_, "a wide-string marker inside a wide-string prefix");
    return n;
  }
  if (w == 0xFFFF) return ReadUint32();
  return w;
}

// Leaves pos_ on the first character. The length counts characters, so a wide string needs twice
// as many bytes.
std::size_t CArchive::StringSpan(bool* wide) {
  std::size_t start = pos_;
  std::size_t n = ReadLengthPrefix(wide);
  std::size_t avail = bytes_.size() - pos_;
  if (*wide ? n > avail / 2 : n > avail)
    throw ov::FormatError(start, "a string longer than the data that remains");
  return n;
}

std::string CArchive::ReadString() {
  std::string s;
  ReadString(s);
  return s;
}

void CArchive::Assign(std::string& out, const uint8_t* at, std::size_t n) {
  out.assign(reinterpret_cast<const char*>(at), n);
}

void CArchive::ReadAnyString(std::string& out) {
  bool wide = false;
  const std::size_t n = StringSpan(&wide);
  if (!wide) {
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return;
  }
  out.resize(n);
  ov::WideToCp1252(bytes_.data() + pos_, n, out.data());
  pos_ += 2 * n;
}

// Copies what there is and returns that count, so a short read does not throw.
std::size_t CArchive::ReadBlock(void* out, std::size_t n) {
  std::size_t k = n < Remaining() ? n : Remaining();
  if (k) std::memcpy(out, bytes_.data() + pos_, k);
  pos_ += k;
  return k;
}

// Doubling keeps repeated small writes cheap: needing 5000 bytes with a capacity of 4096 gives
// 8192.
void CArchive::Grow(std::size_t n) {
  const std::size_t need = written_ + n;
  std::size_t size = bytes_.capacity();
  if (need > size) size = std::max({need, 2 * size, std::size_t{4096}});
  bytes_.resize(size);
}

uint8_t* CArchive::PutLongPrefix(uint8_t* at, std::size_t n) {
  *at++ = 0xFF;
  // 0xFFFE itself takes the 32-bit form, because as a 16-bit length it would read back as the wide
  // marker. A length of 300 becomes FF 2C 01.
  const uint16_t mid = n < 0xFFFE ? static_cast<uint16_t>(n) : 0xFFFF;
  *at++ = static_cast<uint8_t>(mid);
  *at++ = static_cast<uint8_t>(mid >> 8);
  if (mid == 0xFFFF) {
    const auto u = static_cast<uint32_t>(n);
    for (int k = 0; k < 4; ++k) *at++ = static_cast<uint8_t>(u >> (8 * k));
  }
  return at;
}
