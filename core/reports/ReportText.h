#pragma once
// Pieces every statistics report is made of.

#include <cstddef>
#include <string>
#include <string_view>

namespace ov {

// Appends one report line: the text, then a carriage return and a line feed.
void WriteReportLine(std::string& report, std::string_view line);

// Entry `index` of a text table. A damaged file can hold an index the table
// does not have; then the report names the stored number instead of reading
// past the table: `unknown` + " #" + the index (e.g. "Unknown Effect #15").
std::string TableEntry(const std::string* table, std::size_t size, long long index,
                       std::string_view unknown);

template <class Table>
std::string TableEntry(const Table& table, long long index, std::string_view unknown) {
  return TableEntry(table.data(), table.size(), index, unknown);
}

}  // namespace ov
