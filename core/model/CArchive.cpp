#include "model/CArchive.h"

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

void CArchive::Need(std::size_t n, const char* what) const {
  if (n > bytes_.size() - pos_)
    throw ov::FormatError(pos_, std::string("unexpected end of data while reading ") + what);
}

void CArchive::CheckCount(int64_t count, int64_t capacity, std::size_t minBytesEach,
                          const char* what) const {
  if (count < 0 || count > capacity)
    throw ov::FormatError(pos_, std::string("a count of ") + what + " out of range");
  if (minBytesEach && static_cast<uint64_t>(count) > Remaining() / minBytesEach)
    throw ov::FormatError(pos_, std::string("more ") + what + " than the data could hold");
}

uint8_t CArchive::ReadByte() {
  Need(1, "a byte");
  return bytes_[pos_++];
}

int8_t CArchive::ReadSignedByte() { return static_cast<int8_t>(ReadByte()); }

uint16_t CArchive::ReadUint16() {
  Need(2, "a 16-bit value");
  uint16_t v = static_cast<uint16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
  pos_ += 2;
  return v;
}

uint32_t CArchive::ReadUint32() {
  Need(4, "an int");
  const uint8_t* b = bytes_.data() + pos_;
  uint32_t v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  pos_ += 4;
  return v;
}

int32_t CArchive::ReadInt() { return static_cast<int32_t>(ReadUint32()); }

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

std::string CArchive::ReadString() {
  std::size_t start = pos_;
  bool wide = false;
  std::size_t n = ReadLengthPrefix(&wide);
  std::size_t avail = bytes_.size() - pos_;
  if (wide ? n > avail / 2 : n > avail)
    throw ov::FormatError(start, "a string longer than the data that remains");
  std::string s;
  if (!wide) {
    s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
  }
  s.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    char16_t u = static_cast<char16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
    pos_ += 2;
    s.push_back(static_cast<char>(ov::UnicodeToCp1252(u)));
  }
  return s;
}

std::size_t CArchive::ReadBlock(void* out, std::size_t n) {
  std::size_t k = n < Remaining() ? n : Remaining();
  if (k) std::memcpy(out, bytes_.data() + pos_, k);
  pos_ += k;
  return k;
}

void CArchive::WriteByte(uint8_t v) { bytes_.push_back(v); }

void CArchive::WriteSignedByte(int8_t v) { bytes_.push_back(static_cast<uint8_t>(v)); }

void CArchive::WriteUint16(uint16_t v) {
  bytes_.push_back(static_cast<uint8_t>(v));
  bytes_.push_back(static_cast<uint8_t>(v >> 8));
}

void CArchive::WriteUint32(uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void CArchive::WriteInt(int32_t v) { WriteUint32(static_cast<uint32_t>(v)); }

void CArchive::WritePoint(CPoint p) {
  WriteInt(p.x);
  WriteInt(p.y);
}

void CArchive::WriteString(std::string_view s) {
  std::size_t n = s.size();
  if (n < 0xFF) {
    WriteByte(static_cast<uint8_t>(n));
  } else if (n < 0xFFFE) {
    WriteByte(0xFF);
    WriteUint16(static_cast<uint16_t>(n));
  } else {
    WriteByte(0xFF);
    WriteUint16(0xFFFF);
    WriteUint32(static_cast<uint32_t>(n));
  }
  WriteBlock(s.data(), n);
}

void CArchive::WriteBlock(const void* data, std::size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + n);
}
