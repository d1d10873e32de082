#pragma once
// The generator's own random numbers and noise, in integers only, so a seed gives the same
// landscape on every machine and with every standard library.

#include <cstdint>

namespace ov::generate {

// splitmix64: one 64-bit state, a fixed sequence for each seed.
inline uint64_t Mix64(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

class Random {
 public:
  // Each part of the landscape draws from a stream of its own (`stream`), so changing the
  // number of roads does not move the river.
  Random(uint32_t seed, uint64_t stream)
      : state_(Mix64(uint64_t(seed) * 0x9E3779B97F4A7C15ull ^ stream)) {}
  uint64_t Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    return Mix64(state_);
  }
  // 0 .. n - 1; 0 for n <= 0.
  int Below(int n) {
    if (n <= 0) return 0;
    return int(((Next() >> 32) * uint64_t(n)) >> 32);
  }
  // lo .. hi, both included; lo when hi < lo.
  int Between(int lo, int hi) { return hi < lo ? lo : lo + Below(hi - lo + 1); }
  bool Percent(int chance) { return Below(100) < chance; }

 private:
  uint64_t state_;
};

// Value noise: random values on a lattice `cell` squares apart, blended between lattice
// points in integers; 0..255.
class ValueNoise {
 public:
  ValueNoise(uint32_t seed, uint64_t stream, int cell)
      : salt_(Mix64(uint64_t(seed) * 0xD1B54A32D192ED03ull ^ stream)), cell_(cell < 1 ? 1 : cell) {}
  int At(int x, int y) const {
    const int cx = Floor(x), cy = Floor(y);
    const int fx = x - cx * cell_, fy = y - cy * cell_;
    const int a = Lattice(cx, cy), b = Lattice(cx + 1, cy);
    const int c = Lattice(cx, cy + 1), d = Lattice(cx + 1, cy + 1);
    // Smoothstep weights in 0..256 make the blend round rather than diamond-shaped.
    const int wx = Smooth(fx), wy = Smooth(fy);
    const int top = a * (256 - wx) + b * wx;
    const int bottom = c * (256 - wx) + d * wx;
    return (top * (256 - wy) + bottom * wy) >> 16;
  }

 private:
  int Floor(int v) const { return v >= 0 ? v / cell_ : -((-v + cell_ - 1) / cell_); }
  int Smooth(int f) const {
    const int t = f * 256 / cell_;  // 0..255
    return (t * t * (768 - 2 * t)) >> 16;
  }
  int Lattice(int x, int y) const {
    return int(Mix64(salt_ ^ (uint64_t(uint32_t(x)) << 32 | uint32_t(y))) & 0xFF);
  }
  uint64_t salt_;
  int cell_;
};

}  // namespace ov::generate
