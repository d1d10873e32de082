#pragma once
// One problem the scenario checks found: which check, how bad, where, and what is wrong in
// the designer's words.

#include <string>
#include <string_view>
#include <vector>

namespace ov {

enum class Severity { error, warning, note };

// "error", "warning", "note".
std::string_view SeverityName(Severity severity);

struct Problem {
  std::string id;  // the check's id: "placement", "transport", ...
  Severity severity = Severity::error;
  // The square the problem concerns, or -1, -1 when it has none (a side, a table, the ending).
  int x = -1, y = -1;
  // The unit it concerns: its side (0 = A, 1 = B) and working-army slot, or -1.
  int side = -1, slot = -1;
  std::string message;

  bool HasSquare() const { return x >= 0 && y >= 0; }
  bool HasUnit() const { return side >= 0 && slot >= 0; }
  friend bool operator==(const Problem&, const Problem&) = default;
};

using Problems = std::vector<Problem>;

struct ProblemCounts {
  int errors = 0, warnings = 0, notes = 0;
};
ProblemCounts CountProblems(const Problems& problems);

// A unit as the messages name it: side and slot, then its name ("A12 Rifle Squad").
std::string UnitLabel(int side, int slot, const std::string& name);

// The status pane after a scenario save: "Saved with 2 errors: see Problems" (one error:
// "Saved with 1 error: see Problems"); empty when there are no errors.
std::string SavedWithErrorsText(int errors);

}  // namespace ov
