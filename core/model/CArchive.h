#pragma once
// The archive stream: the flat byte encoding shared by every data file.
// A loading archive reads from bytes held in memory (a whole file is small);
// a storing archive collects bytes in memory, and the caller commits them to
// disk in one piece (see ov::SaveFile), so a failed save never half-writes a file.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct CPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const CPoint&, const CPoint&) = default;
};

namespace ov {

// The one error for damaged data: the stream ended early or held a broken string.
// `offset` is where the failing read began.
class FormatError : public std::runtime_error {
 public:
  FormatError(std::size_t offset, const std::string& what);
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

}  // namespace ov

class CArchive {
 public:
  enum class Direction { loading, storing };

  // A storing archive, empty.
  CArchive();
  // A loading archive over the given bytes.
  explicit CArchive(std::vector<uint8_t> bytes);

  bool IsLoading() const { return direction_ == Direction::loading; }
  bool IsStoring() const { return direction_ == Direction::storing; }

  uint8_t ReadByte() {
    if (pos_ >= bytes_.size()) EndOfData("a byte");
    return bytes_[pos_++];
  }
  int8_t ReadSignedByte() { return static_cast<int8_t>(ReadByte()); }
  int32_t ReadInt() { return static_cast<int32_t>(ReadUint32()); }
  // Unlike a raw block, a point that runs past the end is reported, so a file
  // cut inside its last point is not taken for a whole one.
  CPoint ReadPoint();
  std::string ReadString();
  // The same into `out`, whose memory is reused: reading into a string that holds as much
  // already allocates nothing.
  void ReadString(std::string& out);
  // The next n bytes, moved past, when that many remain; else null, and nothing is read.
  const uint8_t* TakeIfAvailable(std::size_t n) {
    if (n > bytes_.size() - pos_) return nullptr;
    const uint8_t* at = bytes_.data() + pos_;
    pos_ += n;
    return at;
  }
  // Copies up to n bytes; returns how many there were.
  std::size_t ReadBlock(void* out, std::size_t n);

  void WriteByte(uint8_t v) { bytes_.push_back(v); }
  void WriteSignedByte(int8_t v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  void WriteInt(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    WriteBlock(b, 4);
  }
  void WritePoint(CPoint p);
  void WriteString(std::string_view s);
  void WriteBlock(const void* data, std::size_t n) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + n);
    if (n) std::memcpy(bytes_.data() + at, data, n);
  }
  // Makes room for `n` more bytes at once, so a large store grows its buffer only once.
  void Reserve(std::size_t n) { bytes_.reserve(bytes_.size() + n); }

  // Refuses a stored count that is negative, above `capacity`, or larger than the
  // bytes that remain could hold at `minBytesEach` bytes an item.
  void CheckCount(int64_t count, int64_t capacity, std::size_t minBytesEach,
                  const char* what) const;

  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  // The bytes written so far (storing) or the whole input (loading).
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  void Need(std::size_t n, const char* what) const {
    if (n > bytes_.size() - pos_) EndOfData(what);
  }
  [[noreturn]] void EndOfData(const char* what) const;
  uint16_t ReadUint16();
  uint32_t ReadUint32() {
    Need(4, "an int");
    const uint8_t* b = bytes_.data() + pos_;
    pos_ += 4;
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  }
  // Where the string at the read position lies, checked; moves past it. `wide`: stored as
  // UTF-16 (two bytes a character).
  std::size_t StringSpan(bool* wide);
  std::size_t ReadLengthPrefix(bool* wide);
  void WriteUint16(uint16_t v);

  Direction direction_;
  std::vector<uint8_t> bytes_;
  std::size_t pos_ = 0;
};
