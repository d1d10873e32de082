#pragma once
// Screen pixels and field pixels (25 per square) at the four zoom levels 0..3.
// The truncations are deliberate: the editor's positions follow them exactly.

#include <cstdint>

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

}  // namespace ov
