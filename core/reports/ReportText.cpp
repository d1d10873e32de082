/*
 * Ends report lines and looks up table texts; an index equal to the table size already gets the
 * fallback, and one above 10000 reads "#ERROR".
 */
#include "reports/ReportText.h"

#include "reports/NumberText.h"

namespace ov {

void WriteReportLine(std::string& report, std::string_view line) {
  report.append(line);
  report.append("\r\n");
}

std::string TableEntry(const std::string* table, std::size_t size, long long index,
                       std::string_view unknown) {
  if (index >= 0 && static_cast<unsigned long long>(index) < size) return table[index];
  std::string text(unknown);
  text += " #";
  text += NumberText(index);
  return text;
}

}  // namespace ov
