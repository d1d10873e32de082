#include "reports/ArmyStats.h"

#include "model/COVDoc.h"
#include "reports/ReportFile.h"
#include "reports/UnitStats.h"

namespace ov {

std::string ArmyStatsText(const COVDoc& doc) {
  std::string out;
  for (std::size_t slot = 0; slot < doc.armyUnits.size(); ++slot) {
    const CArmy* unit = doc.armyUnits[slot].get();
    if (!unit) continue;
    // Numbered by army slot, so empty slots leave gaps; the capacity is the
    // transport byte's four bits, and the unit picture counts in the stance test.
    AppendUnitBlock(out, doc, *unit,
                    {static_cast<int>(slot), unit->TransportCapacity(), unit->StancesIdentical()});
  }
  return out;
}

}  // namespace ov

void COVDoc::OnWriteArmyStats() {
  ov::WriteReportFile(dialogs(), "ArmyStats.txt", [this] { return ov::ArmyStatsText(*this); });
}
