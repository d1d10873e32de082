// What the rules dialog's "OK" stores: the shown values back into the document, the
// object-cost limits, the packed graphics options and the inverted transports box.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "FakePlatform.h"
#include "model/COVDoc.h"
#include "rules/RulesForm.h"
#include "support/CaseNames.h"
#include "values/RuleSettings.h"

namespace {

using ov::test::PrintTo;

using ov::IntSetting;
using ov::RuleSettings;
using ov::RulesForm;
using ov::TextSetting;

// Also takes a COVDoc, which is accepted as RuleSettings, so a document can be compared directly
// with a copy made earlier.
void ExpectSame(const RuleSettings& a, const RuleSettings& b) {
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i)
    EXPECT_EQ(IntSetting(a, i), IntSetting(b, i)) << ov::IntSettingInfos()[i].name;
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i)
    EXPECT_EQ(TextSetting(a, i), TextSetting(b, i)) << ov::TextSettingInfos()[i].name;
}

// Every setting inside what the pages accept, none at its default.
RuleSettings InRange() {
  RuleSettings r;
  // Each value moves one up from its default, or wraps to the minimum if the default is already
  // the maximum. This keeps it inside the page's range and still different.
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i) {
    const auto& info = ov::IntSettingInfos()[i];
    int32_t& v = IntSetting(r, i);
    v = v == info.max ? info.min : v + 1;
    // Fields with no real upper limit get 100 to 169 instead. That stays under 200, so the drop
    // cost is not cut back when the form is stored.
    if (info.max == ov::kAnyValueMax) v = 100 + static_cast<int32_t>(i);  // hidden, drop cost
  }
  // 3 sets the two bits that have boxes. Any higher bit would be cleared on "OK" and the unchanged
  // round trip would fail.
  r.graphicsOptions = 3;
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i)
    TextSetting(r, i) = "text " + std::to_string(i + 1);
  return r;
}

TEST(RulesForm, OkWithoutChangesKeepsANewDocumentsSettings) {
  ov::FakePlatform platform;
  COVDoc doc(platform, "/games/kestrava");
  doc.rulesFileName = "/games/kestrava/mine.rlz";
  // Copies only the settings out of the document, so later changes to it do not reach this
  // reference.
  const RuleSettings before = doc;
  const RulesForm form = ov::LoadRulesForm(doc);
  // The box is the inverse of transportsLoadMoving: a new document holds 0, which shows as ticked.
  EXPECT_TRUE(form.transportsAtRest);
  EXPECT_FALSE(form.destroyedGraphicBelow);
  EXPECT_FALSE(form.tileGraphics);
  ov::StoreRulesForm(form, doc);
  EXPECT_EQ(doc.transportsLoadMoving, 0);
  ExpectSame(doc, before);
  EXPECT_EQ(doc.rulesFileName, "/games/kestrava/mine.rlz");
}

// Here nothing is at its default, so a field the form forgets to carry over cannot pass by chance.
TEST(RulesForm, OkWithoutChangesKeepsSettingsThePagesAccept) {
  const RuleSettings before = InRange();
  RuleSettings rules = before;
  ov::StoreRulesForm(ov::LoadRulesForm(rules), rules);
  ExpectSame(rules, before);
}

TEST(RulesForm, OkStoresWhatThePagesChanged) {
  RuleSettings rules;
  RulesForm form = ov::LoadRulesForm(rules);
  form.values.gasStrength = -100;
  form.values.friendlyFireMiss[3] = 1;
  form.values.moraleModifierB = 100;
  // \xE4 is a single byte, and the text must come through the form byte for byte.
  form.values.stunnedText = "Bet\xE4ubt";
  form.values.coverAppliesTo = 2;
  ov::StoreRulesForm(form, rules);
  EXPECT_EQ(rules.gasStrength, -100);
  EXPECT_EQ(rules.friendlyFireMiss[3], 1);
  EXPECT_EQ(rules.moraleModifierB, 100);
  EXPECT_EQ(rules.stunnedText, "Bet\xE4ubt");
  EXPECT_EQ(rules.coverAppliesTo, 2);
}

// The form's values include a copy of the hidden ones, but storing must take them from the
// document. Filling the copy with -1 proves that it is ignored.
TEST(RulesForm, HiddenValuesStayTheDocumentsOwn) {
  RuleSettings rules;
  rules.hiddenRuleValues = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  RulesForm form = ov::LoadRulesForm(rules);
  form.values.hiddenRuleValues.fill(-1);
  ov::StoreRulesForm(form, rules);
  EXPECT_EQ(rules.hiddenRuleValues[0], 1);
  EXPECT_EQ(rules.hiddenRuleValues[9], 10);
}

// The first pair is what the pages hold on "OK", the second what must end up in the settings.
struct CostCase {
  const char* name;
  int32_t pickUp, drop;
  int32_t storedPickUp, storedDrop;
};

class ObjectCosts : public testing::TestWithParam<CostCase> {};

// The limits are applied when the form is stored and not when a field is set, so the form itself
// may hold 1000 or a negative cost.
TEST_P(ObjectCosts, AreKeptWithinZeroTo200) {
  const CostCase& c = GetParam();
  RuleSettings rules;
  RulesForm form = ov::LoadRulesForm(rules);
  form.values.pickUpObjectCost = c.pickUp;
  form.values.dropObjectCost = c.drop;
  ov::StoreRulesForm(form, rules);
  EXPECT_EQ(rules.pickUpObjectCost, c.storedPickUp);
  EXPECT_EQ(rules.dropObjectCost, c.storedDrop);
}

// The two costs are limited separately: in DropMinus5 the pick-up cost stays 50 while the drop
// cost becomes 0. The lowest possible value checks that the limit holds without overflow.
INSTANTIATE_TEST_SUITE_P(RulesForm, ObjectCosts,
                         testing::Values(CostCase{"PickUp500", 500, 0, 200, 0},
                                         CostCase{"DropMinus5", 50, -5, 50, 0},
                                         CostCase{"BothAtTheLimits", 200, 200, 200, 200},
                                         CostCase{"BothZero", 0, 0, 0, 0},
                                         CostCase{"Drop201", 1000, 201, 200, 200},
                                         CostCase{"DropExtremes", 50, ov::kAnyValueMin, 50, 0}),
                         ov::test::CaseName());

// The starting values matter as well as the boxes, because what is stored for the transports box
// depends on what was there before.
struct BoxCase {
  const char* name;
  int32_t graphicsOptions, transportsLoadMoving;               // before the sheet opens
  bool destroyedGraphicBelow, tileGraphics, transportsAtRest;  // the boxes on "OK"
  int32_t storedGraphicsOptions, storedTransportsLoadMoving;
};

class PackedBoxes : public testing::TestWithParam<BoxCase> {};

// Loading first is part of the test, since the form must be filled from the starting values before
// the three boxes are overwritten.
TEST_P(PackedBoxes, StoreTheSettingsTheyStandFor) {
  const BoxCase& c = GetParam();
  RuleSettings rules;
  rules.graphicsOptions = c.graphicsOptions;
  rules.transportsLoadMoving = c.transportsLoadMoving;
  RulesForm form = ov::LoadRulesForm(rules);
  form.destroyedGraphicBelow = c.destroyedGraphicBelow;
  form.tileGraphics = c.tileGraphics;
  form.transportsAtRest = c.transportsAtRest;
  ov::StoreRulesForm(form, rules);
  EXPECT_EQ(rules.graphicsOptions, c.storedGraphicsOptions);
  EXPECT_EQ(rules.transportsLoadMoving, c.storedTransportsLoadMoving);
}

// Bit 0 counts 1 and bit 1 counts 2, so both boxes give 3, while 0x7C has neither bit and is
// stored as 0. A cleared at-rest box stores 1 over 0 but leaves 5 alone, because 5 already shows
// as cleared; ticking it stores 0.
INSTANTIATE_TEST_SUITE_P(
    RulesForm, PackedBoxes,
    testing::Values(BoxCase{"DestroyedGraphicIsBit0", 0, 0, true, false, true, 1, 0},
                    BoxCase{"TileGraphicsIsBit1", 0, 0, false, true, true, 2, 0},
                    BoxCase{"OtherBitsAreCleared", 0x7C, 0, false, false, true, 0, 0},
                    BoxCase{"ClearedAtRestBoxStores1", 3, 0, true, true, false, 3, 1},
                    BoxCase{"TickedAtRestBoxStores0", 0, 1, false, false, true, 0, 0},
                    BoxCase{"UntouchedAtRestBoxKeeps5", 0, 5, false, false, false, 0, 5},
                    BoxCase{"TickedAtRestBoxReplaces5", 0, 5, false, false, true, 0, 0}),
    ov::test::CaseName());

TEST(RulesForm, LoadShowsTheBitsAndTheInvertedBox) {
  RuleSettings rules;
  // 2 has only bit 1 set, so exactly one of the two graphics boxes may be ticked.
  rules.graphicsOptions = 2;
  rules.transportsLoadMoving = 1;
  RulesForm form = ov::LoadRulesForm(rules);
  EXPECT_FALSE(form.destroyedGraphicBelow);
  EXPECT_TRUE(form.tileGraphics);
  EXPECT_FALSE(form.transportsAtRest);
}

TEST(RulesForm, CheckBoxesAndChoicesLeaveWhatTheyCannotShow) {
  struct Case {
    int32_t before;
    bool ticked;
    int32_t after;
  };
  // A box shows only zero or not zero. Ticked over 7 therefore keeps 7, ticked over 0 stores 1,
  // and cleared stores 0 even over -2.
  for (const Case& c : {Case{0, false, 0}, Case{0, true, 1}, Case{1, false, 0}, Case{1, true, 1},
                        Case{7, true, 7}, Case{-2, false, 0}}) {
    int32_t v = c.before;
    ov::StoreCheckBox(v, c.ticked);
    EXPECT_EQ(v, c.after) << c.before << (c.ticked ? " ticked" : " cleared");
  }
  int32_t level = 9;
  // -1 stands for no selection and leaves the value alone, so a level of 9 that the list cannot
  // show survives. Index 0 is a real choice and is stored.
  ov::StoreChoice(level, -1);
  EXPECT_EQ(level, 9);
  ov::StoreChoice(level, 0);
  EXPECT_EQ(level, 0);
}

// FieldInfo() identifies a field by its place inside the given form, so the argument must be a
// member of that form's values and not a copy.
TEST(RulesForm, FieldsAcceptTheirSettingsRanges) {
  RulesForm form;
  const auto& morale = ov::FieldInfo(form, form.values.moraleModifierA);
  EXPECT_EQ(morale.min, -10);
  EXPECT_EQ(morale.max, 100);
  EXPECT_EQ(ov::FieldInfo(form, form.values.moraleModifierB).min, -10);
  const auto& pickUp = ov::FieldInfo(form, form.values.pickUpObjectCost);
  EXPECT_EQ(pickUp.max, 1000);  // 500 passes the page and is stored as 200
  EXPECT_EQ(ov::FieldInfo(form, form.values.dropObjectCost).min, ov::kAnyValueMin);
  EXPECT_EQ(ov::FieldInfo(form, form.values.friendlyFireMiss[4]).name, "friendlyFireMiss[4]");
  EXPECT_EQ(ov::FieldInfo(form, form.values.missByRatio).min, 1);
  EXPECT_EQ(ov::FieldInfo(form, form.values.foundText).maxLength, 21u);
  EXPECT_EQ(ov::FieldInfo(form, form.values.roundsOfText).maxLength, 21u);
  EXPECT_EQ(ov::FieldInfo(form, form.values.panickedText).maxLength, 16u);
  EXPECT_EQ(ov::FieldInfo(form, form.values.waterText).maxLength, 0u);
  // The same member of a separate RuleSettings has another address and is refused, which catches a
  // control bound to the wrong object.
  RuleSettings other;
  EXPECT_THROW(ov::FieldInfo(form, other.gasStrength), std::out_of_range);
  EXPECT_THROW(ov::FieldInfo(form, other.waterText), std::out_of_range);
}

}  // namespace
