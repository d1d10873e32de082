/*
 * Moves rule settings between memory and an archive by walking tables of setting numbers. A table
 * lists ranges of integer or text settings, ForEach turns them into single items, and Store, Load
 * or Reset handles each item through the numbered accessors. Storing and loading walk the same
 * table, which keeps the two layouts in step. Scenario runs are further split into segments by
 * file version.
 */
#include "rules/RulesFile.h"

#include <array>
#include <span>

namespace ov {

namespace {

// One stored value: an integer setting or a text, by its 1-based number.
struct Item {
  bool text;
  // Numbers start at 1 and the accessors' indexes at 0, hence the "- 1" wherever an item is used.
  std::size_t number;
};

void Store(const RuleSettings& rules, CArchive& ar, Item item) {
  if (item.text)
    ar.WriteString(TextSetting(rules, item.number - 1));
  else
    ar.WriteInt(IntSetting(rules, item.number - 1));
}

void Load(RuleSettings& rules, CArchive& ar, Item item) {
  if (item.text)
    TextSetting(rules, item.number - 1) = ar.ReadString();
  else
    IntSetting(rules, item.number - 1) = ar.ReadInt();
}

void Reset(RuleSettings& rules, Item item) {
  // A default-constructed RuleSettings supplies the defaults, so a changed default there changes
  // what older files load as.
  static const RuleSettings defaults;
  if (item.text)
    TextSetting(rules, item.number - 1) = TextSetting(defaults, item.number - 1);
  else
    IntSetting(rules, item.number - 1) = IntSetting(defaults, item.number - 1);
}

// Consecutive numbers first..last of one kind; the default is empty.
struct Range {
  // With first 1 and last 0 the loop in ForEach never runs, so unused places in a four-range array
  // add nothing.
  bool text = false;
  std::size_t first = 1;
  std::size_t last = 0;
};

constexpr Range Ints(std::size_t first, std::size_t last) { return {false, first, last}; }
constexpr Range Texts(std::size_t first, std::size_t last) { return {true, first, last}; }

template <typename F>
void ForEach(std::span<const Range> ranges, F f) {
  for (const Range& r : ranges)
    for (std::size_t n = r.first; n <= r.last; ++n) f(Item{r.text, n});
}

// This order is the file format: moving or resizing a range makes existing rules files load into
// the wrong settings.
constexpr std::array<Range, 4> kRulesFileOrder = {Ints(1, 62), Texts(1, 2), Ints(63, 70),
                                                  Texts(3, 21)};

// A part of a scenario run that appeared with one file version.
struct Segment {
  int since;
  std::array<Range, 4> ranges;
  Range alsoReset;  // reset as well when the file is older than `since`
};

// The tables are static, so the returned span stays valid after the call. Settings 40-46 are in no
// run: loading a scenario leaves them as they were.
std::span<const Segment> SegmentsOf(ScenarioRules run) {
  static constexpr Segment movementToAiming[] = {{1, {Ints(1, 38)}, {}}};
  static constexpr Segment overwatchAndHidden[] = {
      {1, {Ints(39, 39), Ints(50, 51), Ints(47, 49)}, {}}};
  static constexpr Segment transportAndOverwatch[] = {{1, {Ints(52, 53)}, {}}};
  static constexpr Segment casualtiesToMorale[] = {
      {2, {Ints(54, 62), Texts(2, 2), Texts(1, 1), Ints(63, 66)}, {}}};
  // Setting 13, pickUpObjectCost, is read in movementToAiming. That run must be loaded before this
  // one, or its value would replace the reset.
  static constexpr Segment costsAndTexts[] = {
      {3, {Ints(67, 70), Texts(3, 17)}, Ints(13, 13)},
      {4, {Texts(18, 21)}, {}},
  };
  switch (run) {
    case ScenarioRules::movementToAiming:
      return movementToAiming;
    case ScenarioRules::overwatchAndHidden:
      return overwatchAndHidden;
    case ScenarioRules::transportAndOverwatch:
      return transportAndOverwatch;
    case ScenarioRules::casualtiesToMorale:
      return casualtiesToMorale;
    case ScenarioRules::costsAndTexts:
      return costsAndTexts;
  }
  return {};
}

}  // namespace

void StoreRulesFile(const RuleSettings& rules, CArchive& ar) {
  if (!ar.IsStoring()) return;
  ar.WriteString(kRulesFileTag);
  ForEach(kRulesFileOrder, [&](Item item) { Store(rules, ar, item); });
}

void LoadRulesFile(RuleSettings& rules, CArchive& ar) {
  if (!ar.IsLoading()) return;
  // The read must stay even though its result is dropped: it moves the archive on to setting 1.
  ar.ReadString();  // the tag; files of other versions are read the same way
  ForEach(kRulesFileOrder, [&](Item item) { Load(rules, ar, item); });
}

void StoreScenarioRules(const RuleSettings& rules, CArchive& ar, ScenarioRules run) {
  if (!ar.IsStoring()) return;
  for (const Segment& s : SegmentsOf(run))
    ForEach(s.ranges, [&](Item item) { Store(rules, ar, item); });
}

void LoadScenarioRules(RuleSettings& rules, CArchive& ar, ScenarioRules run, int version) {
  if (!ar.IsLoading()) return;
  for (const Segment& s : SegmentsOf(run)) {
    // Each segment is judged by itself: for costsAndTexts, version 3 reads 67-70 and S3-S17 but
    // resets S18-S21. A skipped segment reads nothing, so the archive stays at the value that
    // follows.
    if (version >= s.since) {
      ForEach(s.ranges, [&](Item item) { Load(rules, ar, item); });
    } else {
      ForEach(s.ranges, [&](Item item) { Reset(rules, item); });
      ForEach({&s.alsoReset, 1}, [&](Item item) { Reset(rules, item); });
    }
  }
}

}  // namespace ov
