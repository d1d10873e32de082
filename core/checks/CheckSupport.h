#pragma once
// What the check functions share: how they name sides, units and squares, and the
// problems they make.

#include <string>

#include "checks/Checks.h"
#include "model/CArmy.h"

namespace ov {

// "A" or "B".
std::string SideLetter(int side);
// Side `side`'s army as it stands now.
const ArmySlots& SideArmy(const COVDoc& doc, int side);
// "(12, 7)".
std::string SquareText(int x, int y);

// "Unit A3 Rifle Squad " + `what`, at the unit's square when it has one.
Problem UnitProblem(const char* id, Severity severity, int side, int slot, const CArmy& unit,
                    const std::string& what);
Problem SquareProblem(const char* id, Severity severity, int x, int y, const std::string& message);
Problem PlainProblem(const char* id, Severity severity, const std::string& message);

}  // namespace ov
