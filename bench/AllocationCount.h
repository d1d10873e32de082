#pragma once
// How many times the program has asked for heap memory, counted by this benchmark program's
// own operator new, so a benchmark can give its allocations per iteration beside its time.

#include <cstdint>

namespace ov::bench {

uint64_t Allocations();

}  // namespace ov::bench
