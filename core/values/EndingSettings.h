#pragma once
// The ending conditions of a scenario: sixteen numbers in their one stored order,
// which the scenario and battlefield files and the Specify Ending panel share.
// The document inherits this struct, so the values are its own members (doc.endTurn).

#include <array>
#include <cstdint>
#include <optional>

namespace ov {

struct EndingSettings {
  int32_t endTurn = 25;
  int32_t objectiveKindA1 = 0;
  int32_t objectiveKindA2 = 1;
  int32_t objectiveKindB1 = 0;
  int32_t objectiveKindB2 = 1;
  int32_t casualtyLimitA = 90;
  int32_t casualtyLimitB = 90;
  int32_t objectivePercentA2 = 50;
  int32_t objectivePercentB1 = 50;
  int32_t objectivePercentA1 = 50;
  int32_t objectivePercentB2 = 50;
  int32_t objectiveJoinA = 0;
  int32_t objectiveJoinB = 0;
  int32_t playForVictoryPoints = 0;
  int32_t victoryPointsGoalA = 100;
  int32_t victoryPointsGoalB = 100;
  friend bool operator==(const EndingSettings&, const EndingSettings&) = default;
};

constexpr int kEndingValueCount = 16;
using EndingValueArray = std::array<int32_t, kEndingValueCount>;

// The Specify Ending panel's controls as read: a number field's integer, a list's selected
// entry, the check box's state; nothing where a number field holds no integer or a list has
// no selection.
using EndingForm = std::array<std::optional<int32_t>, kEndingValueCount>;

// The members in stored order; the panel's values are in this order too.
constexpr std::array<int32_t EndingSettings::*, kEndingValueCount> kEndingFields = {
    &EndingSettings::endTurn,
    &EndingSettings::objectiveKindA1,
    &EndingSettings::objectiveKindA2,
    &EndingSettings::objectiveKindB1,
    &EndingSettings::objectiveKindB2,
    &EndingSettings::casualtyLimitA,
    &EndingSettings::casualtyLimitB,
    &EndingSettings::objectivePercentA2,
    &EndingSettings::objectivePercentB1,
    &EndingSettings::objectivePercentA1,
    &EndingSettings::objectivePercentB2,
    &EndingSettings::objectiveJoinA,
    &EndingSettings::objectiveJoinB,
    &EndingSettings::playForVictoryPoints,
    &EndingSettings::victoryPointsGoalA,
    &EndingSettings::victoryPointsGoalB,
};

// The name of each of kEndingFields, as the dump, the comparison and the panel's controls call it.
constexpr std::array<const char*, kEndingValueCount> kEndingValueNames = {
    "endTurn",
    "objectiveKindA1",
    "objectiveKindA2",
    "objectiveKindB1",
    "objectiveKindB2",
    "casualtyLimitA",
    "casualtyLimitB",
    "objectivePercentA2",
    "objectivePercentB1",
    "objectivePercentA1",
    "objectivePercentB2",
    "objectiveJoinA",
    "objectiveJoinB",
    "playForVictoryPoints",
    "victoryPointsGoalA",
    "victoryPointsGoalB",
};

// The runs of kEndingFields the files store together: a first index and an end index.
struct EndingRun {
  int first;
  int end;
};
constexpr EndingRun kObjectiveKinds{1, 5};
constexpr EndingRun kLimitsAndPercents{5, 13};
constexpr EndingRun kVictoryPoints{13, 16};

inline EndingValueArray EndingValuesOf(const EndingSettings& s) {
  EndingValueArray v{};
  for (int i = 0; i < kEndingValueCount; ++i) v[i] = s.*kEndingFields[i];
  return v;
}

inline void SetEndingValuesOf(EndingSettings& s, const EndingValueArray& v) {
  for (int i = 0; i < kEndingValueCount; ++i) s.*kEndingFields[i] = v[i];
}

}  // namespace ov
