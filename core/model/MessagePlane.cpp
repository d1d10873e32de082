#include "model/MessagePlane.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace ov {

namespace {

// Offsets are 32 bits: the texts of one field stay below 4 GB.
constexpr std::size_t kMaxBuffer = std::numeric_limits<uint32_t>::max();

// Replaced texts are dropped once they take more room than the texts in use, and at least this.
constexpr std::size_t kSlack = 4096;

}  // namespace

void MessagePlane::CopyText(char* to, const char* from, std::size_t n) { std::memcpy(to, from, n); }

void MessagePlane::Set(int i, std::string_view text) {
  if (i < 0 || i >= kSquares) return;
  refilled_ = -1;
  const std::size_t n = text.size();
  const std::size_t old = length_[i];
  if (n <= old) {
    // In place; the view may point into the buffer, even into this very text.
    if (n) std::memmove(buffer_.data() + start_[i], text.data(), n);
    length_[i] = static_cast<uint32_t>(n);
    live_ -= old - n;
    return;
  }
  Append(i, text);
  const std::size_t dropped = used_ - live_;
  if (dropped > kSlack && dropped > live_) Compact();
}

void MessagePlane::RefillOutOfLine(int i, std::string_view text) {
  if (i < 0 || i >= kSquares) return;
  if (i != refilled_) {
    // Not the next square of a refill: an ordinary change.
    Set(i, text);
    return;
  }
  Append(i, text);
  if (refilled_ < 0) return;  // the buffer was packed part-way: the texts are in square order
  if (++refilled_ < kSquares) return;
  // Every square now holds a text put after all the texts before the refill, in square
  // order: those before are dropped by moving the new ones to the front.
  refilled_ = -1;
  const std::size_t first = used_ - live_;
  if (first == 0) return;
  std::memmove(buffer_.data(), buffer_.data() + first, live_);
  used_ = live_;
  for (int k = 0; k < kSquares; ++k) start_[k] = length_[k] ? start_[k] - uint32_t(first) : 0;
}

void MessagePlane::Append(int i, std::string_view text) {
  const std::size_t n = text.size();
  if (n > buffer_.size() - used_) {
    if (used_ + n > kMaxBuffer) {
      refilled_ = -1;
      Compact();
      if (used_ + n > kMaxBuffer)
        throw std::length_error("the battlefield's messages are too long");
    }
    // A larger buffer, the text copied before the old one goes, since it may lie there.
    std::vector<char> grown(
        std::min(kMaxBuffer, std::max({used_ + n, 2 * buffer_.size(), kSlack})));
    if (used_) std::memcpy(grown.data(), buffer_.data(), used_);
    std::memcpy(grown.data() + used_, text.data(), n);
    buffer_.swap(grown);
  } else if (n) {
    std::memcpy(buffer_.data() + used_, text.data(), n);
  }
  TakeEnd(i, n);
}

void MessagePlane::ClearAll() {
  used_ = 0;
  start_.fill(0);
  length_.fill(0);
  live_ = 0;
  refilled_ = -1;
}

void MessagePlane::Compact() {
  std::vector<char> packed(std::max(buffer_.size(), kSlack));
  std::size_t at = 0;
  for (int k = 0; k < kSquares; ++k) {
    const uint32_t n = length_[k];
    if (n) std::memcpy(packed.data() + at, buffer_.data() + start_[k], n);
    start_[k] = n ? static_cast<uint32_t>(at) : 0;
    at += n;
  }
  buffer_.swap(packed);
  used_ = at;
}

std::optional<std::string_view> MessagePlane::Run(int first, int count, uint32_t* ends) const {
  if (first < 0 || count < 0 || first + count > kSquares) return std::nullopt;
  // The first text with a length begins the run; each text after must start where the run
  // has come to.
  std::size_t begin = 0;
  std::size_t end = 0;
  bool together = true;
  uint32_t total = 0;
  for (int k = first; k < first + count; ++k) {
    const uint32_t n = length_[k];
    if (n) {
      if (total == 0)
        begin = end = start_[k];
      else
        together = together && start_[k] == end;
      end += n;
      total += n;
    }
    if (ends) ends[k - first] = total;
  }
  if (!together) return std::nullopt;
  return std::string_view(buffer_.data() + begin, end - begin);
}

bool operator==(const MessagePlane& a, const MessagePlane& b) {
  if (a.live_ != b.live_ || a.length_ != b.length_) return false;
  for (int k = 0; k < MessagePlane::kSquares; ++k)
    if (a[k] != b[k]) return false;
  return true;
}

}  // namespace ov
