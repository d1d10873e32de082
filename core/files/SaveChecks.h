#pragma once
// The scenario save checks: each side needs a unit picked and a unit placed among its first
// 50 slots. The save commands show every message and refuse the save; the scenario checks
// list the same four.

#include <string>
#include <vector>

#include "values/Slots.h"

namespace ov {

struct SaveCheckFailure {
  int side;             // 0 = A, 1 = B
  bool picked;          // false: not picked; true: picked but not placed
  std::string message;  // "Army A has not been picked."
};

// The failures in the order the save commands show them: A not picked, B not picked,
// A not placed, B not placed.
std::vector<SaveCheckFailure> SaveCheckFailures(const ArmySlots& sideA, const ArmySlots& sideB);

}  // namespace ov
