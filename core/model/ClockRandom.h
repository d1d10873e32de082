#pragma once
#include <cstdint>
#include <random>

namespace ov {
// The process's pseudo-random numbers: reseeded from the clock at its first use
// and after every 256 uses.
class ClockRandom {
 public:
  static uint32_t Next();
};
}  // namespace ov
