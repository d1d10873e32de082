#pragma once
// How the weapon and terrain records pack values into their stored bytes.

#include <algorithm>
#include <cstdint>

namespace ov {

// A biased byte holds value + 100; setters limit the value to -100..+100.
constexpr int kByteBias = 100;
constexpr uint8_t Biased(int v) {
  return uint8_t(std::clamp(v, -kByteBias, kByteBias) + kByteBias);
}
constexpr int Unbiased(uint8_t b) { return b - kByteBias; }

// A four-bit field, limited to 0..15.
constexpr uint8_t Nibble(int n) { return uint8_t(std::clamp(n, 0, 15)); }

// `value` with `bit` set or cleared.
constexpr uint8_t Bits(uint8_t value, uint8_t bit, bool on) {
  return on ? uint8_t(value | bit) : uint8_t(value & ~bit);
}

}  // namespace ov
