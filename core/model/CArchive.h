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
  void ReadString(std::string& out) {
    // A short string, with a one-byte length, that is there whole.
    if (pos_ < bytes_.size()) {
      const std::size_t n = bytes_[pos_];
      if (n < 0xFF && n < bytes_.size() - pos_) {
        if (n == 0)
          out.clear();
        else
          Assign(out, bytes_.data() + pos_ + 1, n);
        pos_ += 1 + n;
        return;
      }
    }
    ReadAnyString(out);
  }
  // out = the n bytes at `at`. Out of line on purpose: inlined where n is known to be below
  // 255, the copy becomes a rep movs, several times slower for a text of a few dozen bytes.
  static void Assign(std::string& out, const uint8_t* at, std::size_t n);
  // The next n bytes, moved past, when that many remain; else null, and nothing is read.
  const uint8_t* TakeIfAvailable(std::size_t n) {
    if (n > bytes_.size() - pos_) return nullptr;
    const uint8_t* at = bytes_.data() + pos_;
    pos_ += n;
    return at;
  }
  // Copies up to n bytes; returns how many there were.
  std::size_t ReadBlock(void* out, std::size_t n);

  void WriteByte(uint8_t v) { *Room(1) = v; }
  void WriteSignedByte(int8_t v) { *Room(1) = static_cast<uint8_t>(v); }
  void WriteInt(int32_t v) { PutInt(Room(4), v); }
  void WritePoint(CPoint p) {
    WriteInt(p.x);
    WriteInt(p.y);
  }
  void WriteString(std::string_view s) { PutString(Room(StringBytes(s.size())), s); }
  void WriteBlock(const void* data, std::size_t n) {
    if (n) std::memcpy(Room(n), data, n);
  }
  // Makes room for `n` more bytes at once, so a large store grows its buffer only once.
  void Reserve(std::size_t n) {
    if (n > bytes_.size() - written_) Grow(n);
  }
  // The next `n` bytes of the stream, for the caller to fill in whole: a long run of values
  // is written with one bounds check.
  uint8_t* Extend(std::size_t n) { return Room(n); }
  // Writes `v` as WriteInt does at `at`; returns the end of what it wrote.
  static uint8_t* PutInt(uint8_t* at, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    at[0] = uint8_t(u);
    at[1] = uint8_t(u >> 8);
    at[2] = uint8_t(u >> 16);
    at[3] = uint8_t(u >> 24);
    return at + 4;
  }
  // The bytes a string of `length` characters takes in the stream, its length prefix included.
  static std::size_t StringBytes(std::size_t length) {
    return length + (length < 0xFF ? 1 : length < 0xFFFE ? 3 : 7);
  }
  // Writes `s` as WriteString does at `at`, which has room for StringBytes(s.size()) bytes;
  // returns the end of what it wrote.
  static uint8_t* PutString(uint8_t* at, std::string_view s) {
    const std::size_t n = s.size();
    if (n < 0xFF) {
      *at++ = static_cast<uint8_t>(n);
    } else {
      at = PutLongPrefix(at, n);
    }
    if (n) std::memcpy(at, s.data(), n);
    return at + n;
  }

  // Refuses a stored count that is negative, above `capacity`, or larger than the
  // bytes that remain could hold at `minBytesEach` bytes an item.
  void CheckCount(int64_t count, int64_t capacity, std::size_t minBytesEach,
                  const char* what) const;

  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  // The bytes written so far (storing) or the whole input (loading).
  const std::vector<uint8_t>& Bytes() const {
    DropSpareRoom();
    return bytes_;
  }
  std::vector<uint8_t> TakeBytes() {
    DropSpareRoom();
    written_ = 0;
    return std::move(bytes_);
  }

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
  void ReadAnyString(std::string& out);
  static uint8_t* PutLongPrefix(uint8_t* at, std::size_t length);

  // Where the next `n` bytes go, past the bytes written so far.
  uint8_t* Room(std::size_t n) {
    if (n > bytes_.size() - written_) Grow(n);
    uint8_t* at = bytes_.data() + written_;
    written_ += n;
    return at;
  }
  // Makes room for at least `n` more bytes, at least doubling what there is.
  void Grow(std::size_t n);
  // A storing archive's buffer is longer than what it wrote while it has room to spare.
  void DropSpareRoom() const {
    if (direction_ == Direction::storing) bytes_.resize(written_);
  }

  Direction direction_;
  // Loading: the input. Storing: the bytes written (the first `written_`) and the room after
  // them, so a write is a bounds check and a copy.
  mutable std::vector<uint8_t> bytes_;
  std::size_t written_ = 0;
  std::size_t pos_ = 0;
};

// A run of fixed-size values read with one bounds check. When the archive holds the whole
// run, each value is taken from it in turn; when the data ends inside the run, each is read
// from the archive as usual, so the error names the value and the offset where the data
// ends, and the values read before it are kept. Read exactly `bytes` bytes' worth, in order.
class ArchiveRun {
 public:
  ArchiveRun(CArchive& ar, std::size_t bytes) : ar_(ar), at_(ar.TakeIfAvailable(bytes)) {}

  uint8_t Byte() { return at_ ? *at_++ : ar_.ReadByte(); }
  int8_t SignedByte() { return static_cast<int8_t>(Byte()); }
  int32_t Int() {
    if (!at_) return ar_.ReadInt();
    const uint32_t u =
        uint32_t(at_[0]) | uint32_t(at_[1]) << 8 | uint32_t(at_[2]) << 16 | uint32_t(at_[3]) << 24;
    at_ += 4;
    return static_cast<int32_t>(u);
  }
  CPoint Point() {
    if (!at_) return ar_.ReadPoint();
    CPoint p;
    p.x = Int();
    p.y = Int();
    return p;
  }

 private:
  CArchive& ar_;
  const uint8_t* at_;
};
