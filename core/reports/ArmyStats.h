#pragma once
// The army report: the unit block of every unit in the working army.

#include <string>

class COVDoc;

namespace ov {

// The whole report, CR LF after every line; empty slots write nothing, so an
// empty army gives an empty text.
std::string ArmyStatsText(const COVDoc& doc);

}  // namespace ov
