#pragma once
// The unit report: one block for each of the 50 unit templates. The unit block
// is shared with the army report, which prints it for every army unit.

#include <string>

class COVDoc;
struct CUnitStats;

namespace ov {

// A firing-arc direction in 45-degree steps clockwise from straight ahead:
// 0..4 read "+0" to "+180", any other value 45 x (steps - 8), so 5..7 read
// -135, -90, -45.
std::string ArcText(long long steps);

// What the two reports' unit blocks differ in.
struct UnitBlockOptions {
  int number;                  // after "Unit ": the template slot or the army slot
  int capacity;                // "# Can Carry": a template's whole byte, an army unit's four bits
  bool secondStanceIdentical;  // the record's own StancesIdentical
};

// One unit's block. Both stances are read by index, so the unit's current
// stance is neither used nor changed.
void AppendUnitBlock(std::string& report, const COVDoc& doc, const CUnitStats& unit,
                     const UnitBlockOptions& options);

// The whole report, CR LF after every line.
std::string UnitStatsText(const COVDoc& doc);

}  // namespace ov
