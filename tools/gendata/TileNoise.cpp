/*
 * Builds noise in layers: hashed lattice corners are blended into a smooth field, and three such
 * fields with weights adding up to 1 form the fractal sum.
 */
#include "TileNoise.h"

#include <cmath>

namespace ov {

double TileNoise::Hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
               static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // Keeping the low 24 bits and dividing by 2^24 leaves the result below 1.
  return (h & 0xFFFFFF) / double(0x1000000);
}

double TileNoise::Smooth(double x, double y, int cells, uint32_t seed) {
  const double u = x * cells / kTile;
  const double v = y * cells / kTile;
  const double fu = std::floor(u);
  const double fv = std::floor(v);
  // The second modulo brings negative indices back into range: with 5 cells, -1 gives (-1 + 5) % 5
  // = 4, the last column, so opposite edges join.
  auto wrap = [cells](int i) { return ((i % cells) + cells) % cells; };
  const int x0 = wrap(static_cast<int>(fu));
  const int y0 = wrap(static_cast<int>(fv));
  const int x1 = wrap(x0 + 1);
  const int y1 = wrap(y0 + 1);
  auto ease = [](double t) { return t * t * (3 - 2 * t); };
  const double tx = ease(u - fu);
  const double ty = ease(v - fv);
  const double a = Hash(x0, y0, seed);
  const double b = Hash(x1, y0, seed);
  const double c = Hash(x0, y1, seed);
  const double d = Hash(x1, y1, seed);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double TileNoise::Fractal(double x, double y, uint32_t seed) {
  return 0.5 * Smooth(x, y, 2, seed) + 0.32 * Smooth(x, y, 5, seed + 101) +
         0.18 * Smooth(x, y, 12, seed + 202);
}

}  // namespace ov
