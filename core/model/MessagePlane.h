#pragma once
// The battlefield's message texts, one per square, held end to end in one buffer. A read
// of the whole field reuses that buffer, so it allocates nothing per square. After a read
// or a packing the texts lie in square order, and snapshots and comparisons take a
// column's texts as one run.
//
// A text is a view into the buffer; it stays valid until the plane next changes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ov {

class MessagePlane {
 public:
  static constexpr int kSquares = 80 * 80;

  // Square i's text; empty for none and for an index outside the plane. Const, so that
  // assigning to it does not compile: Set changes a text.
  const std::string_view operator[](int i) const {
    if (i < 0 || i >= kSquares) return {};
    return std::string_view(buffer_.data() + start_[i], length_[i]);
  }
  bool Empty(int i) const { return i < 0 || i >= kSquares || length_[i] == 0; }
  // Replaces square i's text; an index outside the plane changes nothing. `text` may be a
  // view into this plane.
  void Set(int i, std::string_view text);
  // Every square without a text, the buffer's memory kept for the next texts.
  void ClearAll();

  // A read that sets squares 0, 1, 2 ... in turn: Refill puts each new text after every text
  // there is, so the squares not reached yet keep theirs; when the last square is set, the
  // new texts move to the front in one piece. A read that stops part-way leaves every square
  // valid. Once the buffer has grown for two fields' texts, a read allocates nothing.
  void BeginRefill() { refilled_ = 0; }
  void Refill(int i, std::string_view text) {
    const std::size_t n = text.size();
    if (i != refilled_ || i == kSquares - 1 || n > buffer_.size() - used_) {
      RefillOutOfLine(i, text);
      return;
    }
    // The next square of the refill, with room for its text: a copy and the square's place.
    if (n) CopyText(buffer_.data() + used_, text.data(), n);
    TakeEnd(i, n);
    ++refilled_;
  }

  // The texts of squares first .. first + count - 1 end to end, when they lie so in the
  // buffer; else nothing, and the caller takes them one by one. Squares without a text
  // lie anywhere. `ends`, when given, receives where each square's text ends in the run,
  // counted from its start, whether or not the texts lie together.
  std::optional<std::string_view> Run(int first, int count, uint32_t* ends = nullptr) const;

  // The bytes of every text together, and the memory the plane holds for them.
  std::size_t TextBytes() const { return live_; }
  std::size_t BufferBytes() const { return buffer_.size(); }

  // Equal when every square holds the same text, wherever the texts lie.
  friend bool operator==(const MessagePlane& a, const MessagePlane& b);

 private:
  void RefillOutOfLine(int i, std::string_view text);
  // memcpy, out of line on purpose: inlined where n is known to be short, the copy becomes a
  // rep movs, several times slower for a text of a few dozen bytes.
  static void CopyText(char* to, const char* from, std::size_t n);
  // Puts the texts end to end in square order, dropping the space of replaced ones.
  void Compact();
  // Puts `text` after every text in the buffer as square i's.
  void Append(int i, std::string_view text);
  // Square i's text becomes the n bytes just copied in after the buffer's last text.
  void TakeEnd(int i, std::size_t n) {
    live_ = live_ - length_[i] + n;
    start_[i] = static_cast<uint32_t>(used_);
    length_[i] = static_cast<uint32_t>(n);
    used_ += n;
  }

  // The texts, in the first `used_` bytes; the rest is room for more.
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::array<uint32_t, kSquares> start_{};
  std::array<uint32_t, kSquares> length_{};
  // The bytes of the texts squares hold now; the rest of `used_` is replaced texts.
  std::size_t live_ = 0;
  // How many squares from 0 on a refill has set, in turn; -1 outside a refill.
  int refilled_ = -1;
};

}  // namespace ov
