#pragma once
// Helpers for checking report texts line by line.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ovtest {

// The lines of a report. Every line must end in CR LF and hold no other CR or
// LF, so a text that breaks the line rule fails here.
inline std::vector<std::string> ReportLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    if (end == std::string_view::npos) {
      ADD_FAILURE() << "text does not end in CR LF: \"" << text.substr(pos) << "\"";
      break;
    }
    std::string line(text.substr(pos, end - pos));
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos)
        << "stray CR or LF in \"" << line << "\"";
    lines.push_back(std::move(line));
    pos = end + 2;
  }
  return lines;
}

inline bool StartsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// The lines from the first one starting with `from` up to, not including, the
// next one (after it) starting with `to`; with an empty `to`, up to the end.
inline std::vector<std::string> Section(const std::vector<std::string>& lines,
                                        std::string_view from, std::string_view to = {}) {
  std::size_t first = 0;
  while (first < lines.size() && !StartsWith(lines[first], from)) ++first;
  if (first == lines.size()) {
    ADD_FAILURE() << "no line starts with \"" << from << "\"";
    return {};
  }
  std::size_t last = first + 1;
  while (last < lines.size() && (to.empty() || !StartsWith(lines[last], to))) ++last;
  if (!to.empty() && last == lines.size()) ADD_FAILURE() << "no line starts with \"" << to << "\"";
  return {lines.begin() + static_cast<std::ptrdiff_t>(first),
          lines.begin() + static_cast<std::ptrdiff_t>(last)};
}

inline int CountLines(const std::vector<std::string>& lines, std::string_view line) {
  int n = 0;
  for (const auto& l : lines) n += l == line;
  return n;
}

using Lines = std::vector<std::string>;

}  // namespace ovtest
