#pragma once
// The two display scale factors: how much larger than on a standard display the
// start-up measuring dialog came out. Panels and editors that draw or hit-test at
// fixed pixel positions pass every x through X() and every y through Y().

namespace ov {

struct DisplayScale {
  // Set once at start by the measuring dialog; 1.0 until then.
  static inline float horizontal = 1.0f;
  static inline float vertical = 1.0f;

  // The factors for a measuring dialog whose client area came out w x h pixels
  // (239 x 158 on a standard display).
  static void SetFromClientSize(int w, int h) {
    // Products taken in double and stored as float, so exactly 239 x 158 gives 1.0.
    horizontal = static_cast<float>(w * 0.0041841003);
    vertical = static_cast<float>(h * 0.006329114);
  }

  // A fixed x or y position scaled and truncated.
  static int X(int x) { return static_cast<int>(static_cast<float>(x) * horizontal); }
  static int Y(int y) { return static_cast<int>(static_cast<float>(y) * vertical); }
};

}  // namespace ov
