#pragma once
// Builds unit and army records' bytes by hand, in the archive encoding, without
// CArchive: a fixture written here does not depend on the code it tests.
//
// Besides plain appends, the builder hands out fresh values and records each
// one into the field of an expected record as it appends it, so a test writes
// a layout once, in stream order, and gets both the bytes and the record
// those bytes must load as.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ov::test {

class UnitFixture {
 public:
  // `seed` starts the fresh values; two fixtures with different seeds give
  // different values at the same places.
  explicit UnitFixture(int seed = 1) : next_(seed) {}

  UnitFixture& Byte(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  UnitFixture& Int(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    return *this;
  }
  UnitFixture& String(std::string_view s) {
    std::size_t n = s.size();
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

  // Fresh values: bytes run through 1..254 (never the 0xFF empty mark), ints
  // alternate in sign and use all four bytes.
  uint8_t FreshByte() {
    uint8_t v = static_cast<uint8_t>(next_ % 254 + 1);
    ++next_;
    return v;
  }
  int32_t FreshInt() {
    int32_t v = (next_ % 2 ? -1 : 1) * (next_ * 70001 + 13);
    ++next_;
    return v;
  }

  // Appends a fresh value and stores it into `field`, and into `copy` too
  // when given (a layout that holds one value the loader gives to both stances).
  UnitFixture& Put(uint8_t& field, uint8_t* copy = nullptr) {
    field = FreshByte();
    if (copy) *copy = field;
    return Byte(field);
  }
  UnitFixture& Put(int32_t& field, int32_t* copy = nullptr) {
    field = FreshInt();
    if (copy) *copy = field;
    return Int(field);
  }
  UnitFixture& Put(std::string& field, std::string_view text, std::string* copy = nullptr) {
    field = text;
    if (copy) *copy = field;
    return String(text);
  }

  std::size_t Size() const { return bytes_.size(); }
  void Patch(std::size_t at, uint8_t v) { bytes_.at(at) = v; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  int next_;
};

// Writes per-stance fields of an expected record: `Put(field, s)` appends a
// fresh value for stance s. With `copyToSecond`, a first-stance value is
// given to the second stance as well, as a loader does for the version 0
// layouts, which hold one stance only.
class StanceWriter {
 public:
  StanceWriter(UnitFixture& f, bool copyToSecond) : f_(f), copy_(copyToSecond) {}

  template <class T>
  StanceWriter& Put(std::array<T, 2>& field, int s) {
    f_.Put(field[s], Copy(field, s));
    return *this;
  }
  StanceWriter& Put(std::array<std::string, 2>& field, int s, std::string_view text) {
    f_.Put(field[s], text, Copy(field, s));
    return *this;
  }
  // A chosen byte instead of a fresh one, copied like the others.
  StanceWriter& Value(std::array<uint8_t, 2>& field, int s, uint8_t v) {
    field[s] = v;
    if (uint8_t* c = Copy(field, s)) *c = v;
    f_.Byte(v);
    return *this;
  }
  // A point: x then y, each a fresh int.
  StanceWriter& Point(std::array<int32_t, 2>& xs, std::array<int32_t, 2>& ys, int s) {
    return Put(xs, s).Put(ys, s);
  }
  // Fields that exist once per unit.
  StanceWriter& Put(uint8_t& field) {
    f_.Put(field);
    return *this;
  }
  StanceWriter& Put(int32_t& field) {
    f_.Put(field);
    return *this;
  }

  UnitFixture& Bytes() { return f_; }

 private:
  template <class T>
  T* Copy(std::array<T, 2>& field, int s) {
    return copy_ && s == 0 ? &field[1] : nullptr;
  }

  UnitFixture& f_;
  bool copy_;
};

}  // namespace ov::test
