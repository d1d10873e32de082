#pragma once
// Specify Ending mode: its six tools, the panel's sixteen values with the range each one
// is kept to, and the squares a stroke of the mouse passes between two positions.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/CArchive.h"
#include "values/EndingSettings.h"

namespace ov {

// The tools of the mode, kept in `drawLayer` while the mode is current, in the order of
// the panel's buttons.
enum EndingTool : int32_t {
  kToolObjectiveA1 = 0,
  kToolObjectiveA2 = 1,
  kToolObjectiveB1 = 2,
  kToolObjectiveB2 = 3,
  kToolRecoverObjects = 4,
  kToolVictoryPoints = 5,
};
constexpr int kEndingToolCount = 6;
constexpr bool IsObjectiveTool(int tool) {
  return tool >= kToolObjectiveA1 && tool <= kToolObjectiveB2;
}

// Positions of the ending values in kEndingFields, the order the panel has them in too.
struct EndingValue {
  enum Index : int {
    kEndTurn,
    kObjectiveKindA1,
    kObjectiveKindA2,
    kObjectiveKindB1,
    kObjectiveKindB2,
    kCasualtyLimitA,
    kCasualtyLimitB,
    kObjectivePercentA2,
    kObjectivePercentB1,
    kObjectivePercentA1,
    kObjectivePercentB2,
    kObjectiveJoinA,
    kObjectiveJoinB,
    kPlayForVictoryPoints,
    kVictoryPointsGoalA,
    kVictoryPointsGoalB,
  };
};

// How the panel shows one value, what it keeps it to, and the name of the step that
// changes it alone.
struct EndingValueRule {
  enum Control { kNumber, kList, kCheck };
  Control control;
  int32_t min, max;  // a number's clamp; a list's or the check box's values
  const char* stepName;
};
extern const std::array<EndingValueRule, kEndingValueCount> kEndingValueRules;

// The entries of the panel's lists, by value: the objective kinds, and how a side's two
// objectives combine (side A's list has the first two entries, side B's all three).
inline constexpr std::array<std::string_view, 3> kObjectiveKindNames = {"Occupy", "Destroy",
                                                                        "Recover"};
inline constexpr std::array<std::string_view, 3> kObjectiveJoinNames = {"OR", "AND", ""};

// The step of a panel commit from `before` to `after`: the value's own name when one value
// changed, else "Specify Ending".
std::string EndingCommitName(const EndingValueArray& before, const EndingValueArray& after);

// `form` kept to the rules: numbers clamped, a check box that is set counts as 1, and
// every value the form does not give (or a list entry that does not exist) stays as in
// `current`.
EndingValueArray ClampEndingForm(const EndingForm& form, const EndingValueArray& current);

// The squares on the straight line from square `from`'s middle to square `to`'s
// (SquaresOnLine), `from` left out, each once, in the order the line reaches them.
std::vector<CPoint> SquaresAfter(CPoint from, CPoint to);

}  // namespace ov
