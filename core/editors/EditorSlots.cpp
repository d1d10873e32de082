/*
 * Keeps slot numbers inside 0..lastSlot for the record editors, with stateless functions that
 * limit a requested slot or reject it.
 */
#include "editors/EditorSlots.h"

#include <algorithm>

namespace ov {

std::optional<int> PageTarget(int current, PageStep step, int lastSlot) {
  switch (step) {
    case PageStep::kBack1:
      if (current <= 0) return std::nullopt;
      return current - 1;
    case PageStep::kForward1:
      if (current >= lastSlot) return std::nullopt;
      return current + 1;
    // From slot 4 the result is 0, and at slot 0 it is 0 again, so the caller still gets a slot.
    case PageStep::kBack10:
      return std::max(current - 10, 0);
    case PageStep::kForward10:
      return std::min(current + 10, lastSlot);
    case PageStep::kBack100:
      return std::max(current - 100, 0);
    case PageStep::kForward100:
      return std::min(current + 100, lastSlot);
  }
  return std::nullopt;
}

int TypedSlot(long long typed, int lastSlot) {
  // Limited before the narrowing cast, so a number beyond int cannot wrap.
  return static_cast<int>(std::clamp<long long>(typed, 0, lastSlot));
}

bool ImportFieldsValid(const ImportFields& fields, int lastSlot) {
  auto inRange = [lastSlot](int v) { return v >= 0 && v <= lastSlot; };
  return inRange(fields.first) && inRange(fields.last) && inRange(fields.start);
}

}  // namespace ov
