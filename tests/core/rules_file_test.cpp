/*
 * Checks how the numbered rule settings are stored and loaded, both as a rules file and as the
 * five runs that carry them inside a scenario. Most tests start from Unusual(), turn it into bytes
 * with RulesFileBytes() or RunBytes(), then read those bytes by hand or through the loaders and
 * compare by number. Neither format labels its values, so position is the only thing that
 * identifies a value and the order of reads must mirror the order of writes. The remaining tests
 * cover numbered access itself, the object-cost limits, truncated input and scenario versions that
 * hold fewer settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CArchive.h"
#include "rules/RulesFile.h"
#include "values/RuleSettings.h"

namespace {

using ov::IntSetting;
using ov::RuleSettings;
using ov::ScenarioRules;
using ov::TextSetting;

// Every value differs from its default and from every other, many lie outside
// what the dialog accepts, and the texts include empty and long ones.
// A different seed gives different values throughout.
RuleSettings Unusual(int32_t seed = 17) {
  RuleSettings r;
  // With seed 17, index 1 becomes -2000006 + 17 = -1999989. The largest product, at index 69, is
  // -70000210, so the multiplication stays well inside 32 bits.
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i)
    IntSetting(r, i) = -1000003 * static_cast<int32_t>(i + 1) + seed;
  // The first and last integers sit near the ends of the value range. The seed moves both inward,
  // so a positive seed cannot overflow either of them.
  IntSetting(r, 0) = ov::kAnyValueMin + seed;
  IntSetting(r, 69) = ov::kAnyValueMax - seed;
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i)
    TextSetting(r, i) = "text " + std::to_string(i + 1) + "/" + std::to_string(seed);
  // The four texts set from here on are the same for any seed. A test that tells two seeds apart
  // by these texts has to change them itself.
  r.waterText = "";
  r.foundText = std::string(300, 'F');  // longer than the one-byte length prefix holds
  r.mechanicalText = "";
  r.stunText = "K\xE4mpfer";
  return r;
}

// EXPECT rather than ASSERT lets the loops run on after a mismatch, so one run reports each
// differing setting by its name.
void ExpectSame(const RuleSettings& a, const RuleSettings& b) {
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i)
    EXPECT_EQ(IntSetting(a, i), IntSetting(b, i)) << ov::IntSettingInfos()[i].name;
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i)
    EXPECT_EQ(TextSetting(a, i), TextSetting(b, i)) << ov::TextSettingInfos()[i].name;
}

// An archive constructed without bytes is a storing one. TakeBytes() then hands over what was
// written, ready to be given to a reading archive.
std::vector<uint8_t> RulesFileBytes(const RuleSettings& r) {
  CArchive ar;
  ov::StoreRulesFile(r, ar);
  return ar.TakeBytes();
}

// Comparing addresses shows that a number reaches the member itself and not a copy, so writing
// through IntSetting() changes the struct. Numbers start at 0 here, while comments that speak of
// settings 1 to 70 count from 1.
TEST(RuleSettings, NumberedAccessFollowsTheMembers) {
  RuleSettings r;
  EXPECT_EQ(&IntSetting(r, 0), &r.gasStrength);
  // An array takes one number per element: friendlyFireMiss fills 20 to 24 and hiddenRuleValues
  // fills 39 to 48. Resizing either would shift the numbers after it and with them the file
  // layout.
  EXPECT_EQ(&IntSetting(r, 20), &r.friendlyFireMiss[0]);
  EXPECT_EQ(&IntSetting(r, 24), &r.friendlyFireMiss[4]);
  EXPECT_EQ(&IntSetting(r, 39), &r.hiddenRuleValues[0]);
  EXPECT_EQ(&IntSetting(r, 48), &r.hiddenRuleValues[9]);
  EXPECT_EQ(&IntSetting(r, 49), &r.familiarWithFieldA);
  EXPECT_EQ(&IntSetting(r, 69), &r.smokeDrifts);
  EXPECT_EQ(&TextSetting(r, 0), &r.waterText);
  EXPECT_EQ(&TextSetting(r, 20), &r.mechanicalText);
  EXPECT_EQ(ov::IntSettingInfos()[12].name, "pickUpObjectCost");
  EXPECT_EQ(ov::IntSettingInfos()[22].name, "friendlyFireMiss[2]");
  EXPECT_EQ(ov::IntSettingInfos()[64].min, -10);
  EXPECT_EQ(ov::TextSettingInfos()[3].maxLength, 21u);
  EXPECT_EQ(ov::TextSettingInfos()[12].maxLength, 16u);
  // The count is the first invalid index, so this pins the exact edge at which access throws
  // instead of reading past the settings.
  EXPECT_THROW(IntSetting(r, ov::kIntSettingCount), std::out_of_range);
  EXPECT_THROW(TextSetting(r, ov::kTextSettingCount), std::out_of_range);

  // Every setting has a place of its own.
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i)
    for (std::size_t j = i + 1; j < ov::kIntSettingCount; ++j)
      ASSERT_NE(&IntSetting(r, i), &IntSetting(r, j)) << i << " " << j;
}

// Both costs receive the same input, so a limit applied to only one of them fails the case.
TEST(RuleSettings, ObjectCostsAreKeptWithinTwiceTheMovementPoints) {
  struct Case {
    int32_t in;
    int32_t out;
  };
  // The cases lie above the range, below it, on both edges and inside it: 500 drops to 200, -5
  // rises to 0, and 200, 0 and 75 pass unchanged.
  const Case cases[] = {{500, 200}, {-5, 0}, {200, 200}, {0, 0}, {75, 75}};
  for (const Case& c : cases) {
    RuleSettings r;
    r.pickUpObjectCost = c.in;
    r.dropObjectCost = c.in;
    ov::LimitObjectCosts(r);
    EXPECT_EQ(r.pickUpObjectCost, c.out) << c.in;
    EXPECT_EQ(r.dropObjectCost, c.out) << c.in;
  }
}

TEST(RulesFile, NewSettingsWriteTheTagThenTheGasStrength) {
  const std::vector<uint8_t> bytes = RulesFileBytes(RuleSettings{});
  // 0x0A is the tag's length, 10 characters, and the last four bytes are the default gas strength
  // 0x5A = 90 as a little-endian 32-bit integer.
  const std::vector<uint8_t> start = {0x0A, 'R', 'u', 'l',  'e',  's',  ' ', '1',
                                      '.',  '0', '0', 0x5A, 0x00, 0x00, 0x00};
  // The three-iterator std::equal below does not check where its second range ends, so a shorter
  // result must stop the test here.
  ASSERT_GE(bytes.size(), start.size());
  EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));
  // Tag 11, 70 ints 280, the 21 default texts 208 characters plus a length byte each.
  EXPECT_EQ(bytes.size(), 520u);
}

// The fields are read one by one instead of through LoadRulesFile(), because a mistake made alike
// in storing and loading would survive a round trip.
TEST(RulesFile, LayoutIsIntsThenTwoTextsThenIntsThenTexts) {
  const RuleSettings r = Unusual();
  CArchive in(RulesFileBytes(r));
  EXPECT_EQ(in.ReadString(), "Rules 1.00");
  for (std::size_t i = 0; i < 62; ++i) EXPECT_EQ(in.ReadInt(), IntSetting(r, i)) << i;
  EXPECT_EQ(in.ReadByte(), 0x00);  // the empty water text is its length byte alone
  EXPECT_EQ(in.ReadString(), r.boatText);
  // The last eight integers come after the first two texts, so a reader that took all 70 integers
  // in one go would misread text bytes as numbers.
  for (std::size_t i = 62; i < 70; ++i) EXPECT_EQ(in.ReadInt(), IntSetting(r, i)) << i;
  for (std::size_t i = 2; i < 21; ++i) EXPECT_EQ(in.ReadString(), TextSetting(r, i)) << i;
  EXPECT_TRUE(in.AtEnd());
}

// AtEnd() adds that loading consumes exactly what storing wrote; equal settings alone would not
// reveal leftover bytes.
TEST(RulesFile, RoundTripRestoresEverySettingExactly) {
  const RuleSettings stored = Unusual();
  CArchive in(RulesFileBytes(stored));
  RuleSettings loaded;
  ov::LoadRulesFile(loaded, in);
  EXPECT_TRUE(in.AtEnd());
  ExpectSame(loaded, stored);
}

TEST(RulesFile, AnotherTagIsReadTheSameWay) {
  const RuleSettings stored = Unusual();
  std::vector<uint8_t> bytes = RulesFileBytes(stored);
  CArchive tagged;
  // This tag has 14 characters and so takes 15 bytes instead of 11. Loading must therefore step
  // over the tag by its stored length and not by a fixed count.
  tagged.WriteString("Rules 0.5 beta");
  std::vector<uint8_t> other = tagged.TakeBytes();
  // The first 11 bytes are the original tag, its length byte and 10 characters. Everything behind
  // them is kept as it was.
  other.insert(other.end(), bytes.begin() + 11, bytes.end());
  CArchive in(other);
  RuleSettings loaded;
  ov::LoadRulesFile(loaded, in);
  ExpectSame(loaded, stored);
}

// Loading writes straight into the target as it reads, so a FormatError leaves a mix: stored
// values up to the cut, earlier values from there on. A caller that needs all or nothing has to
// load into a copy.
TEST(RulesFile, ShortFileKeepsWhatWasReadBeforeTheEnd) {
  const RuleSettings stored = Unusual();
  const std::vector<uint8_t> full = RulesFileBytes(stored);
  struct Case {
    const char* name;
    std::size_t cut;
  };
  // The first cut is 11 + 116 + 2 = 129, two bytes into the 30th integer. The second is 11 + 248 +
  // 1 + 10 + 32 + 3 = 305, three bytes into the third text, with boatText "text 2/17" taking 10
  // bytes.
  const Case cases[] = {
      {"inside setting 30", 11 + 29 * 4 + 2},
      {"inside text S3", 11 + 62 * 4 + 1 + (1 + stored.boatText.size()) + 8 * 4 + 3},
  };
  for (const Case& c : cases) {
    CArchive in(
        std::vector<uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.cut)));
    RuleSettings loaded;
    EXPECT_THROW(ov::LoadRulesFile(loaded, in), ov::FormatError) << c.name;
    // Both cuts lie beyond setting 29 and before the last text, so the same three checks fit both
    // cases.
    EXPECT_EQ(loaded.gasStrength, stored.gasStrength) << c.name;
    EXPECT_EQ(loaded.smokeVisibilityLoss, stored.smokeVisibilityLoss) << c.name;  // setting 29
    EXPECT_EQ(loaded.mechanicalText, RuleSettings{}.mechanicalText) << c.name;
  }
  // Cut inside setting 30: it and everything after keep their old values.
  CArchive in(std::vector<uint8_t>(full.begin(), full.begin() + 11 + 29 * 4 + 2));
  RuleSettings loaded;
  EXPECT_THROW(ov::LoadRulesFile(loaded, in), ov::FormatError);
  EXPECT_EQ(loaded.gasVisibilityLoss, RuleSettings{}.gasVisibilityLoss);
  EXPECT_EQ(loaded.waterText, RuleSettings{}.waterText);
}

// The archive's direction decides whether a call acts. Loading from a storing archive must write
// nothing, and storing to a reading one must consume nothing.
TEST(RulesFile, WrongDirectionDoesNothing) {
  RuleSettings r = Unusual();
  CArchive out;
  ov::LoadRulesFile(r, out);
  EXPECT_TRUE(out.Bytes().empty());
  // One byte is supplied so that a mistaken read would have something to consume and would show in
  // Position().
  CArchive in(std::vector<uint8_t>{0x00});
  ov::StoreRulesFile(r, in);
  EXPECT_EQ(in.Position(), 0u);
}

// The order matters: the tests store and load by walking this list, and the bytes hold nothing
// that tells one run from the next.
constexpr ScenarioRules kRuns[] = {ScenarioRules::movementToAiming,
                                   ScenarioRules::overwatchAndHidden,
                                   ScenarioRules::transportAndOverwatch,
                                   ScenarioRules::casualtiesToMorale, ScenarioRules::costsAndTexts};

std::vector<uint8_t> RunBytes(const RuleSettings& r, ScenarioRules run) {
  CArchive ar;
  ov::StoreScenarioRules(r, ar, run);
  return ar.TakeBytes();
}

TEST(ScenarioRules, RunsHoldTheirSettingsInScenarioOrder) {
  const RuleSettings r = Unusual();
  {
    CArchive in(RunBytes(r, ScenarioRules::movementToAiming));
    for (std::size_t i = 0; i < 38; ++i) EXPECT_EQ(in.ReadInt(), IntSetting(r, i));
    EXPECT_TRUE(in.AtEnd());
  }
  {
    CArchive in(RunBytes(r, ScenarioRules::overwatchAndHidden));
    // This run does not follow the numbers: familiarWithFieldA, number 49, comes before the hidden
    // values 46 to 48. Hidden values 0 to 6 are not written here.
    for (int32_t v : {r.moveAndOverwatch, r.familiarWithFieldA, r.familiarWithFieldB,
                      r.hiddenRuleValues[7], r.hiddenRuleValues[8], r.hiddenRuleValues[9]})
      EXPECT_EQ(in.ReadInt(), v);
    EXPECT_TRUE(in.AtEnd());
  }
  {
    CArchive in(RunBytes(r, ScenarioRules::transportAndOverwatch));
    EXPECT_EQ(in.ReadInt(), r.transportLoadingRatio);
    EXPECT_EQ(in.ReadInt(), r.startOnOverwatch);
    EXPECT_TRUE(in.AtEnd());
  }
  {
    CArchive in(RunBytes(r, ScenarioRules::casualtiesToMorale));
    for (std::size_t i = 53; i < 62; ++i) EXPECT_EQ(in.ReadInt(), IntSetting(r, i));
    EXPECT_EQ(in.ReadString(), r.boatText);  // boat before water, unlike the rules file
    EXPECT_EQ(in.ReadString(), r.waterText);
    for (std::size_t i = 62; i < 66; ++i) EXPECT_EQ(in.ReadInt(), IntSetting(r, i));
    EXPECT_TRUE(in.AtEnd());
  }
  {
    CArchive in(RunBytes(r, ScenarioRules::costsAndTexts));
    for (std::size_t i = 66; i < 70; ++i) EXPECT_EQ(in.ReadInt(), IntSetting(r, i));
    for (std::size_t i = 2; i < 21; ++i) EXPECT_EQ(in.ReadString(), TextSetting(r, i));
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(ScenarioRules, NewestLayoutCarriesEverySettingButSevenHiddenOnes) {
  const RuleSettings stored = Unusual();
  CArchive all;
  for (ScenarioRules run : kRuns) ov::StoreScenarioRules(stored, all, run);
  CArchive in(all.TakeBytes());
  RuleSettings loaded;
  // Version 100 lies above the highest step tested, 4, and reads the complete layout.
  for (ScenarioRules run : kRuns) ov::LoadScenarioRules(loaded, in, run, 100);
  EXPECT_TRUE(in.AtEnd());
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i) {
    // Indexes 39 to 45 are hiddenRuleValues[0] to [6]. They are expected to be 0 because the
    // freshly built target holds 0 there and no run touches them.
    const bool carried = i < 39 || i > 45;  // settings 40 to 46 stay in rules files only
    EXPECT_EQ(IntSetting(loaded, i), carried ? IntSetting(stored, i) : 0)
        << ov::IntSettingInfos()[i].name;
  }
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i)
    EXPECT_EQ(TextSetting(loaded, i), TextSetting(stored, i));
}

// What an older file lacks gets the new-document value; the runs before the
// version tag are the same in every version.
TEST(ScenarioRules, OlderVersionsReadLessAndDefaultTheRest) {
  const RuleSettings stored = Unusual();
  const RuleSettings defaults;
  struct Case {
    int version;
    bool casualties;  // settings 54-66, S1, S2 read
    bool costs;       // settings 67-70, S3-S17 read
    bool lastTexts;   // S18-S21 read
  };
  // Each version adds to the one before: 2 brings the casualties run, 3 the costs run without its
  // last four texts, and 4 those texts.
  const Case cases[] = {
      {1, false, false, false}, {2, true, false, false}, {3, true, true, false},
      {4, true, true, true},    {100, true, true, true},
  };
  for (const Case& c : cases) {
    // The file holds only what its version writes.
    CArchive file;
    for (ScenarioRules run : {ScenarioRules::movementToAiming, ScenarioRules::overwatchAndHidden,
                              ScenarioRules::transportAndOverwatch})
      ov::StoreScenarioRules(stored, file, run);
    if (c.casualties) ov::StoreScenarioRules(stored, file, ScenarioRules::casualtiesToMorale);
    if (c.costs) {
      std::vector<uint8_t> costs = RunBytes(stored, ScenarioRules::costsAndTexts);
      std::size_t keep = costs.size();
      // A version 3 file ends after S17, so the last four texts are taken off the end. Each costs
      // its length byte plus its characters, which makes the empty mechanicalText one byte.
      if (!c.lastTexts) {
        for (std::size_t i = 17; i < 21; ++i) keep -= 1 + TextSetting(stored, i).size();
      }
      file.WriteBlock(costs.data(), keep);
    }

    CArchive in(file.TakeBytes());
    RuleSettings loaded = Unusual(99);  // every value must be overwritten
    // Unusual() leaves these two empty for any seed, as they are in the stored settings, so a load
    // that skipped them would otherwise go unnoticed.
    loaded.waterText = loaded.mechanicalText = "unread";
    // Runs the file lacks are loaded too, since that call is what puts the defaults in place. It
    // must do so without reading, or it would fail at the end of the data.
    for (ScenarioRules run : kRuns) ov::LoadScenarioRules(loaded, in, run, c.version);
    EXPECT_TRUE(in.AtEnd()) << c.version;

    // Each group is expected from one source: the stored settings if this version wrote it,
    // otherwise a newly built RuleSettings.
    const RuleSettings& casualties = c.casualties ? stored : defaults;
    const RuleSettings& costs = c.costs ? stored : defaults;
    const RuleSettings& lastTexts = c.lastTexts ? stored : defaults;
    EXPECT_EQ(loaded.gasStrength, stored.gasStrength) << c.version;
    EXPECT_EQ(loaded.hiddenRuleValues[9], stored.hiddenRuleValues[9]) << c.version;
    EXPECT_EQ(loaded.startOnOverwatch, stored.startOnOverwatch) << c.version;
    EXPECT_EQ(loaded.survivalWinner, casualties.survivalWinner) << c.version;
    EXPECT_EQ(loaded.firstSquareOfLos, casualties.firstSquareOfLos) << c.version;
    EXPECT_EQ(loaded.waterText, casualties.waterText) << c.version;
    EXPECT_EQ(loaded.boatText, casualties.boatText) << c.version;
    EXPECT_EQ(loaded.moraleModifierA, casualties.moraleModifierA) << c.version;
    EXPECT_EQ(loaded.moraleModifierB, casualties.moraleModifierB) << c.version;
    EXPECT_EQ(loaded.pickUpObjectCost, costs.pickUpObjectCost) << c.version;
    EXPECT_EQ(loaded.dropObjectCost, costs.dropObjectCost) << c.version;
    EXPECT_EQ(loaded.smokeDrifts, costs.smokeDrifts) << c.version;
    EXPECT_EQ(loaded.hovererText, costs.hovererText) << c.version;
    EXPECT_EQ(loaded.missingText, costs.missingText) << c.version;
    EXPECT_EQ(loaded.buildingText, lastTexts.buildingText) << c.version;
    EXPECT_EQ(loaded.mechanicalText, lastTexts.mechanicalText) << c.version;
  }
}

TEST(ScenarioRules, ShortRunThrowsAndKeepsWhatWasRead) {
  const RuleSettings stored = Unusual();
  std::vector<uint8_t> bytes = RunBytes(stored, ScenarioRules::casualtiesToMorale);
  // The 38 bytes hold nine whole integers, then the boat text's length byte and the first of its
  // nine characters.
  bytes.resize(9 * 4 + 2);  // inside the boat text
  CArchive in(bytes);
  RuleSettings loaded;
  EXPECT_THROW(ov::LoadScenarioRules(loaded, in, ScenarioRules::casualtiesToMorale, 4),
               ov::FormatError);
  EXPECT_EQ(loaded.firstSquareOfLos, stored.firstSquareOfLos);
  EXPECT_EQ(loaded.boatText, RuleSettings{}.boatText);
  EXPECT_EQ(loaded.moraleModifierB, RuleSettings{}.moraleModifierB);
}

}  // namespace
