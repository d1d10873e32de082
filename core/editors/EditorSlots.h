#pragma once
// What the record editors share about slots: the paging buttons around a slot field,
// the slot typed into that field, and the three import fields with their checks.

#include <optional>

namespace ov {

// The paging buttons, in their order around the slot field:
// "<< |", "<<", "<", ">", ">>", "| >>".
enum class PageStep { kBack100, kBack10, kBack1, kForward1, kForward10, kForward100 };

// The slot a paging button goes to from `current` in slots 0..lastSlot. "<" at the first
// slot and ">" at the last do nothing at all, not even a store: no slot then. The others
// stop at the first or last slot.
std::optional<int> PageTarget(int current, PageStep step, int lastSlot);

// The slot a typed number selects: below 0 the first, above `lastSlot` the last.
int TypedSlot(long long typed, int lastSlot);

// "Import ... in Slots" first, "to" last, "Start From Slot" in the file.
struct ImportFields {
  int first = 0;
  int last = 0;
  int start = 0;
  friend bool operator==(const ImportFields&, const ImportFields&) = default;
};

// The fields as the editors open with them and go back to after every "Load".
inline ImportFields DefaultImportFields(int lastSlot) { return {0, lastSlot, 0}; }

// All three in 0..lastSlot: only then does "Load" import.
bool ImportFieldsValid(const ImportFields& fields, int lastSlot);

}  // namespace ov
