#pragma once
#include <string>

namespace ov {
// A number as shown in reports, panels and status texts: decimal, or "ERROR"
// when it lies beyond +-10000.
std::string NumberText(long long value);
}  // namespace ov
