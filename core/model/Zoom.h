#pragma once
// Screen pixels and field pixels (25 per square) at the four zoom levels 0..3.
// The truncations are deliberate: the editor's positions follow them exactly.

#include <cstdint>

#include "model/Geometry.h"

namespace ov {

inline int32_t ToScreen(int zoom, int32_t v) {
  switch (zoom) {
    case 0:
      return v >> 1;
    case 1:
      return static_cast<int32_t>(v * 0.75);
    case 3:
      return v * 2;
    default:
      return v;
  }
}

inline int32_t ToField(int zoom, int32_t v) {
  switch (zoom) {
    case 0:
      return v * 2;
    case 1:
      return static_cast<int32_t>(v * 1.3333333);
    case 3:
      return v >> 1;
    default:
      return v;
  }
}

// How the field image is shown at a zoom level. Square i keeps the screen pixels from
// ToScreen(25i) up to, not including, ToScreen(25i + 25), and spreads its 25 field pixels
// over them with its first screen pixel showing its first field pixel. So every square's
// frame line is seen at every zoom level, however the squares fall between screen pixels,
// and any part of the picture drawn alone looks exactly as it does in the whole.
// (Mouse positions still go through ToField.)
inline int32_t ShownFieldPixel(int zoom, int32_t s) {
  if (s <= 0) return 0;
  constexpr int32_t k = kSquarePixels;
  int32_t i = ToField(zoom, s) / k;
  while (ToScreen(zoom, k * (i + 1)) <= s) ++i;
  while (i > 0 && ToScreen(zoom, k * i) > s) --i;
  const int32_t start = ToScreen(zoom, k * i);
  const int32_t width = ToScreen(zoom, k * i + k) - start;
  return k * i + (s - start) * k / width;
}

// The first screen pixel that shows field pixel `v` or one beyond it: field pixels a to b
// are shown on screen pixels FirstShownPixel(a) up to, not including, FirstShownPixel(b + 1).
inline int32_t FirstShownPixel(int zoom, int32_t v) {
  if (v <= 0) return 0;
  int32_t s = ToScreen(zoom, v / kSquarePixels * kSquarePixels);
  while (ShownFieldPixel(zoom, s) < v) ++s;
  return s;
}

}  // namespace ov
