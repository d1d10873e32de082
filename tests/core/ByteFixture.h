#pragma once
// Builds archive-stream bytes by hand, without CArchive, so that fixtures state
// the on-disk layout independently of the code they test.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ovtest {

class ByteFixture {
 public:
  ByteFixture& Byte(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  ByteFixture& SignedByte(int8_t v) { return Byte(static_cast<uint8_t>(v)); }
  ByteFixture& Int(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(u >> (8 * i)));
    return *this;
  }
  ByteFixture& Point(int32_t x, int32_t y) { return Int(x).Int(y); }
  // Length prefix (one byte below 255, else FF and a 16-bit count, else
  // FF FF FF and a 32-bit count), then the characters.
  ByteFixture& String(std::string_view s) {
    const std::size_t n = s.size();
    if (n < 0xFF) {
      Byte(static_cast<uint8_t>(n));
    } else if (n < 0xFFFE) {
      Byte(0xFF).Byte(static_cast<uint8_t>(n)).Byte(static_cast<uint8_t>(n >> 8));
    } else {
      Byte(0xFF).Byte(0xFF).Byte(0xFF).Int(static_cast<int32_t>(n));
    }
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  ByteFixture& Repeat(uint8_t v, std::size_t n) {
    bytes_.insert(bytes_.end(), n, v);
    return *this;
  }

  std::size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// The first n bytes of data.
inline std::vector<uint8_t> Prefix(const std::vector<uint8_t>& data, std::size_t n) {
  return std::vector<uint8_t>(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace ovtest
