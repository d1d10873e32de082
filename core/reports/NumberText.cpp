/*
 * Turns a number into report text; 10000 and -10000 still print as digits.
 */
#include "reports/NumberText.h"

namespace ov {
std::string NumberText(long long value) {
  if (value > 10000 || value < -10000) return "ERROR";
  return std::to_string(value);
}
}  // namespace ov
