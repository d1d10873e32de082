/*
 * Draws from one generator that all callers share.
 */
#include "model/ClockRandom.h"

#include <chrono>

namespace ov {
uint32_t ClockRandom::Next() {
  static std::mt19937 generator;
  static uint8_t uses = 0;
  if (uses == 0) {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    generator.seed(static_cast<uint32_t>(now ^ (now >> 32)));
  }
  // The byte wraps from 255 to 0, making the next call reseed.
  ++uses;
  return static_cast<uint32_t>(generator());
}
}  // namespace ov
