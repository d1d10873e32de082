/*
 * Gives every rule setting a fixed position, so that other code can walk the settings by index
 * instead of by name. Two compile-time tables, one for integers and one for texts, pair each
 * setting's name and limits with a function that returns a reference to it in a given
 * RuleSettings. The accessors index these tables, and the info lists are copied out of them, so
 * index, name and limits always agree. Nothing here checks a value against its limits; only the
 * object costs have a clamping function.
 */
#include "values/RuleSettings.h"

#include <algorithm>
#include <stdexcept>

namespace ov {

namespace {

// The member is a template argument, so each setting gets its own plain function whose address can
// sit in a constexpr table. The deduced return type lets one template serve integers and strings.
template <auto Member>
auto& Field(RuleSettings& rules) {
  return rules.*Member;
}

// Elements of an array member need their own template, because C++ has no pointer to member for a
// single array element.
template <auto Member, std::size_t Index>
int32_t& Element(RuleSettings& rules) {
  return (rules.*Member)[Index];
}

struct IntEntry {
  IntSettingInfo info;
  // Returns a reference into the object passed in, so it is valid only as long as that object.
  int32_t& (*ref)(RuleSettings&);
};

struct TextEntry {
  TextSettingInfo info;
  std::string& (*ref)(RuleSettings&);
};

// Short names for the widest limits, used for settings that have no narrower range.
constexpr int32_t kAny = kAnyValueMin;
constexpr int32_t kAnyMax = kAnyValueMax;

// The one list of the settings' order: rules files, scenario files and the
// dialog all go through it.
#define OV_INT(member, lo, hi) \
  IntEntry { {#member, lo, hi}, &Field<&RuleSettings::member> }
// The adjacent literals join into one name: friendlyFireMiss with 0 becomes "friendlyFireMiss[0]".
#define OV_ELEMENT(member, i, lo, hi) \
  IntEntry { {#member "[" #i "]", lo, hi}, &Element<&RuleSettings::member, i> }
#define OV_TEXT(member, maxLength) \
  TextEntry { {#member, maxLength}, &Field<&RuleSettings::member> }

// Position decides the number used in files: the first entry is index 0, setting 1, and
// dropObjectCost is index 66, setting 67. Inserting, removing or swapping an entry shifts what the
// number tables in RulesFile.cpp refer to. The limits only describe a setting; reading or writing
// through the table does not enforce them.
constexpr std::array<IntEntry, kIntSettingCount> kInts = {{
    OV_INT(gasStrength, -100, 100),
    OV_INT(gasMinDamage, 1, 100),
    OV_INT(gasMaxDamage, 1, 100),
    OV_INT(freeTurns, 0, 10),
    OV_INT(ammoLevelA, 0, 4),
    OV_INT(ammoLevelB, 0, 4),
    OV_INT(poisonChecksPerTurn, 0, 100),
    OV_INT(leftBehindChance, 0, 100),
    OV_INT(movementByDamage, 0, 1),
    OV_INT(shootingByDamage, 0, 1),
    OV_INT(showStunnedEnemies, 0, 1),
    OV_INT(enduranceSpentPerMove, 0, 100),
    OV_INT(pickUpObjectCost, 0, 1000),
    OV_INT(thermalScanCost, 0, 1000),
    OV_INT(mpForwardAdjacent, 0, 1000),
    OV_INT(mpBackAdjacent, 0, 1000),
    OV_INT(mpSideAdjacent, 0, 1000),
    OV_INT(mpTurn, 0, 1000),
    OV_INT(vehicleMpForward, 0, 1000),
    OV_INT(vehicleMpTurnAdjacent, 0, 1000),
    OV_ELEMENT(friendlyFireMiss, 0, 0, 100),
    OV_ELEMENT(friendlyFireMiss, 1, 0, 100),
    OV_ELEMENT(friendlyFireMiss, 2, 0, 100),
    OV_ELEMENT(friendlyFireMiss, 3, 0, 100),
    OV_ELEMENT(friendlyFireMiss, 4, 0, 100),
    OV_INT(friendlyFireMissBeyond, 0, 100),
    OV_INT(allowHardBreaking, 0, 1),
    OV_INT(fogVisibilityLoss, 0, 100),
    OV_INT(smokeVisibilityLoss, 0, 100),
    OV_INT(gasVisibilityLoss, 0, 100),
    OV_INT(useWind, 0, 1),
    OV_INT(mpForwardDiagonal, 0, 1000),
    OV_INT(mpBackDiagonal, 0, 1000),
    OV_INT(mpSideDiagonal, 0, 1000),
    OV_INT(vehicleMpTurnDiagonal, 0, 1000),
    OV_INT(vehicleMpForwardDiagonal, 0, 1000),
    OV_INT(baseDamageRoll, 0, 100),
    OV_INT(aimingBonus, 0, 100),
    OV_INT(moveAndOverwatch, 0, 1),
    OV_ELEMENT(hiddenRuleValues, 0, kAny, kAnyMax),
    OV_ELEMENT(hiddenRuleValues, 1, kAny, kAnyMax),
    OV_ELEMENT(hiddenRuleValues, 2, kAny, kAnyMax),
    OV_ELEMENT(hiddenRuleValues, 3, kAny, kAnyMax),
    OV_ELEMENT(hiddenRuleValues, 4, kAny, kAnyMax),
    OV_ELEMENT(hiddenRuleValues, 5, kAny, kAnyMax),
    OV_ELEMENT(hiddenRuleValues, 6, kAny, kAnyMax),
    OV_ELEMENT(hiddenRuleValues, 7, kAny, kAnyMax),
    OV_ELEMENT(hiddenRuleValues, 8, kAny, kAnyMax),
    OV_ELEMENT(hiddenRuleValues, 9, kAny, kAnyMax),
    OV_INT(familiarWithFieldA, 0, 1),
    OV_INT(familiarWithFieldB, 0, 1),
    OV_INT(transportLoadingRatio, 0, 4),
    OV_INT(startOnOverwatch, 0, 1),
    OV_INT(survivalWinner, 0, 100),
    OV_INT(survivalLoser, 0, 100),
    OV_INT(survivalDraw, 0, 100),
    OV_INT(missByRatio, 1, 100),
    OV_INT(maxMissDistance, 0, 100),
    OV_INT(reinforcementChanceA, 0, 100),
    OV_INT(reinforcementChanceB, 0, 100),
    OV_INT(coverAppliesTo, 0, 2),
    OV_INT(firstSquareOfLos, 0, 1),
    OV_INT(deadUnitGraphics, 0, 1),
    OV_INT(globalVisibilityLoss, 0, 100),
    OV_INT(moraleModifierA, -10, 100),
    OV_INT(moraleModifierB, -10, 100),
    OV_INT(dropObjectCost, kAny, kAnyMax),
    OV_INT(graphicsOptions, 0, 3),
    OV_INT(transportsLoadMoving, 0, 1),
    OV_INT(smokeDrifts, 0, 1),
}};

// Read row by row, left to right: waterText is S1, boatText S2 and hovererText S3. The order is
// part of the file formats, just as for the integers. The second value is the maximum length,
// where 0 means any length.
constexpr std::array<TextEntry, kTextSettingCount> kTexts = {{
    OV_TEXT(waterText, 0),         OV_TEXT(boatText, 0),           OV_TEXT(hovererText, 0),
    OV_TEXT(foundText, 21),        OV_TEXT(roundsOfText, 21),      OV_TEXT(steeringDamagedText, 0),
    OV_TEXT(engineDamagedText, 0), OV_TEXT(armorWeakenedText, 0),  OV_TEXT(hoverPickedUpText, 0),
    OV_TEXT(panickedText, 16),     OV_TEXT(badlyShakenText, 0),    OV_TEXT(stunText, 0),
    OV_TEXT(stunnedText, 16),      OV_TEXT(killedInActionText, 0), OV_TEXT(missingInActionText, 0),
    OV_TEXT(destroyedText, 0),     OV_TEXT(missingText, 0),        OV_TEXT(buildingText, 0),
    OV_TEXT(fogText, 0),           OV_TEXT(biologicalText, 0),     OV_TEXT(mechanicalText, 0),
}};

#undef OV_INT
#undef OV_ELEMENT
#undef OV_TEXT

// A short list would leave null entries at the end.
template <typename Table>
constexpr bool Complete(const Table& table) {
  // Relies on a missing entry having an empty name, so a real entry must always be named. A list
  // that is too long already fails to compile.
  return std::all_of(table.begin(), table.end(),
                     [](const auto& e) { return !e.info.name.empty(); });
}
static_assert(Complete(kInts), "every integer setting needs an entry");
static_assert(Complete(kTexts), "every text setting needs an entry");

// Copies just the info part of each entry, at compile time, so callers get names and limits
// without the reference functions.
template <typename Info, typename Table>
constexpr auto Infos(const Table& table) {
  std::array<Info, std::tuple_size_v<Table>> infos{};
  for (std::size_t i = 0; i < table.size(); ++i) infos[i] = table[i].info;
  return infos;
}

constexpr auto kIntInfos = Infos<IntSettingInfo>(kInts);
constexpr auto kTextInfos = Infos<TextSettingInfo>(kTexts);

}  // namespace

// An index past the end throws std::out_of_range from at(). That also covers a setting number of
// 0, since 0 - 1 wraps to the largest size_t.
int32_t& IntSetting(RuleSettings& rules, std::size_t index) { return kInts.at(index).ref(rules); }

const int32_t& IntSetting(const RuleSettings& rules, std::size_t index) {
  // The accessor only forms a reference; nothing is written through it here.
  return kInts.at(index).ref(const_cast<RuleSettings&>(rules));
}

std::string& TextSetting(RuleSettings& rules, std::size_t index) {
  return kTexts.at(index).ref(rules);
}

// The cast is needed because the table's functions take a non-const object; the const return type
// keeps callers from writing through the result.
const std::string& TextSetting(const RuleSettings& rules, std::size_t index) {
  return kTexts.at(index).ref(const_cast<RuleSettings&>(rules));
}

// The array has static storage, so the reference stays valid for the whole run.
const std::array<IntSettingInfo, kIntSettingCount>& IntSettingInfos() { return kIntInfos; }

const std::array<TextSettingInfo, kTextSettingCount>& TextSettingInfos() { return kTextInfos; }

// Changes just these two costs, in place: -5 becomes 0, a value above kObjectCostMax becomes that
// maximum, and one in between is kept. StoreRulesForm calls it after copying the form's values in;
// the file loaders do not, so a loaded cost keeps the value read.
void LimitObjectCosts(RuleSettings& rules) {
  rules.pickUpObjectCost = std::clamp(rules.pickUpObjectCost, 0, kObjectCostMax);
  rules.dropObjectCost = std::clamp(rules.dropObjectCost, 0, kObjectCostMax);
}

}  // namespace ov
