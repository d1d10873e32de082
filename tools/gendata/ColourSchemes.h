#pragma once
// The 64 army colour schemes of the unit sheet's swatches. Scheme 0 is the base colours the unit
// graphics are drawn in; schemes 1-63 pair one of sixteen body colours with one of four trims.

#include <array>
#include <cstdint>

namespace ov {

class ColourSchemes {
 public:
  using Scheme = std::array<uint32_t, 10>;
  static std::array<Scheme, 64> All();
};

}  // namespace ov
