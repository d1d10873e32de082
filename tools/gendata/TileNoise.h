#pragma once
// Value noise that repeats every tile (25 pixels), so a tile placed beside itself shows no seam.

#include <cstdint>

namespace ov {

class TileNoise {
 public:
  static constexpr int kTile = 25;

  // Smooth noise in [0, 1) at pixel (x, y); `cells` lattice cells across one tile.
  static double Smooth(double x, double y, int cells, uint32_t seed);
  // Sum of octaves of `Smooth` with 2, 5 and 12 cells, weighted towards the coarse ones.
  static double Fractal(double x, double y, uint32_t seed);
  // A pseudo-random value in [0, 1) for an integer pair and seed.
  static double Hash(int x, int y, uint32_t seed);
};

}  // namespace ov
