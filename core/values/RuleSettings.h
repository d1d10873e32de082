#pragma once
// The global rules of a scenario: 70 integer settings and 21 texts the game shows.
// The editor never acts on them; it keeps them, edits them in the rules dialog and
// carries them in rules and scenario files. The document inherits this struct, so
// the settings are its own members (doc.gasStrength).

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace ov {

struct RuleSettings {
  // Integer settings, in rules-file order (the number is the setting's place, 1-based).
  int32_t gasStrength = 90;            // 1
  int32_t gasMinDamage = 1;            // 2
  int32_t gasMaxDamage = 3;            // 3
  int32_t freeTurns = 2;               // 4
  int32_t ammoLevelA = 4;              // 5: 0..4 = 0%, 25%, ..., 100%
  int32_t ammoLevelB = 4;              // 6
  int32_t poisonChecksPerTurn = 3;     // 7
  int32_t leftBehindChance = 50;       // 8
  int32_t movementByDamage = 1;        // 9
  int32_t shootingByDamage = 1;        // 10
  int32_t showStunnedEnemies = 1;      // 11
  int32_t enduranceSpentPerMove = 50;  // 12
  // Movement costs are movement points x 100; the two object costs are % of MPs.
  int32_t pickUpObjectCost = 50;                                   // 13
  int32_t thermalScanCost = 200;                                   // 14
  int32_t mpForwardAdjacent = 100;                                 // 15
  int32_t mpBackAdjacent = 200;                                    // 16
  int32_t mpSideAdjacent = 125;                                    // 17
  int32_t mpTurn = 25;                                             // 18
  int32_t vehicleMpForward = 100;                                  // 19
  int32_t vehicleMpTurnAdjacent = 125;                             // 20
  std::array<int32_t, 5> friendlyFireMiss = {75, 70, 65, 60, 55};  // 21-25, by distance
  int32_t friendlyFireMissBeyond = 0;                              // 26
  int32_t allowHardBreaking = 1;                                   // 27
  int32_t fogVisibilityLoss = 30;                                  // 28
  int32_t smokeVisibilityLoss = 50;                                // 29
  int32_t gasVisibilityLoss = 0;                                   // 30
  int32_t useWind = 1;                                             // 31
  int32_t mpForwardDiagonal = 125;                                 // 32
  int32_t mpBackDiagonal = 250;                                    // 33
  int32_t mpSideDiagonal = 150;                                    // 34
  int32_t vehicleMpTurnDiagonal = 150;                             // 35
  int32_t vehicleMpForwardDiagonal = 125;                          // 36
  int32_t baseDamageRoll = 50;                                     // 37
  int32_t aimingBonus = 20;                                        // 38
  int32_t moveAndOverwatch = 1;                                    // 39
  // Never shown or used here; kept as they stand so the game gets them back.
  std::array<int32_t, 10> hiddenRuleValues = {};  // 40-49
  int32_t familiarWithFieldA = 1;                 // 50
  int32_t familiarWithFieldB = 0;                 // 51
  int32_t transportLoadingRatio = 0;              // 52: 0..4 = x1..x5
  int32_t startOnOverwatch = 0;                   // 53
  int32_t survivalWinner = 75;                    // 54
  int32_t survivalLoser = 25;                     // 55
  int32_t survivalDraw = 50;                      // 56
  int32_t missByRatio = 5;                        // 57
  int32_t maxMissDistance = 5;                    // 58
  int32_t reinforcementChanceA = 100;             // 59
  int32_t reinforcementChanceB = 100;             // 60
  int32_t coverAppliesTo = 0;        // 61: 0 in front of unit, 1 unit is in, 2 not at all
  int32_t firstSquareOfLos = 1;      // 62
  int32_t deadUnitGraphics = 0;      // 63: 0 biological/machine, 1 set 1/set 2
  int32_t globalVisibilityLoss = 0;  // 64
  int32_t moraleModifierA = 0;       // 65: 100 never routs
  int32_t moraleModifierB = 0;       // 66
  int32_t dropObjectCost = 0;        // 67
  int32_t graphicsOptions = 0;       // 68: bit 0 destroyed graphic below, bit 1 tile graphics
  int32_t transportsLoadMoving = 0;  // 69: 0 = transports must be at rest
  int32_t smokeDrifts = 0;           // 70

  // Replacements for the words the game shows, in rules-file order (S1 to S21).
  std::string waterText = "Water";
  std::string boatText = "Boat";
  std::string hovererText = "Hoverer";
  std::string foundText = "Found";
  std::string roundsOfText = "rounds of";
  std::string steeringDamagedText = "Steering Damaged";
  std::string engineDamagedText = "Engine Damaged";
  std::string armorWeakenedText = "Armor Weakened";
  std::string hoverPickedUpText = "Picked up Hover ability";
  std::string panickedText = "Panicked";
  std::string badlyShakenText = "Badly Shaken";
  std::string stunText = "Stun";
  std::string stunnedText = "Stunned";
  std::string killedInActionText = "Killed in Action";
  std::string missingInActionText = "Missing in Action";
  std::string destroyedText = "Destroyed";
  std::string missingText = "Missing";
  std::string buildingText = "Building";
  std::string fogText = "Fog";
  std::string biologicalText = "Biological";
  std::string mechanicalText = "Mechanical";

  friend bool operator==(const RuleSettings&, const RuleSettings&) = default;
};

inline constexpr std::size_t kIntSettingCount = 70;
inline constexpr std::size_t kTextSettingCount = 21;

// Settings by their place in rules-file order, 0-based (setting 1 is index 0,
// S1 is text index 0). An index out of range throws std::out_of_range.
int32_t& IntSetting(RuleSettings& rules, std::size_t index);
const int32_t& IntSetting(const RuleSettings& rules, std::size_t index);
std::string& TextSetting(RuleSettings& rules, std::size_t index);
const std::string& TextSetting(const RuleSettings& rules, std::size_t index);

inline constexpr int32_t kAnyValueMin = std::numeric_limits<int32_t>::min();
inline constexpr int32_t kAnyValueMax = std::numeric_limits<int32_t>::max();

// What the rules dialog accepts for an integer setting. Settings it never checks
// (the hidden values, the drop cost) accept kAnyValueMin..kAnyValueMax. Files are
// read without any check.
struct IntSettingInfo {
  std::string_view name;  // the member's name, e.g. "friendlyFireMiss[2]"
  int32_t min;
  int32_t max;
};
const std::array<IntSettingInfo, kIntSettingCount>& IntSettingInfos();

struct TextSettingInfo {
  std::string_view name;
  std::size_t maxLength;  // the longest text the dialog accepts; 0 = no limit
};
const std::array<TextSettingInfo, kTextSettingCount>& TextSettingInfos();

// Picking up and dropping an object cost 0% to 200% of the movement points; the
// dialog accepts more for picking up but keeps both costs in that range when it stores them.
inline constexpr int32_t kObjectCostMax = 200;
void LimitObjectCosts(RuleSettings& rules);

}  // namespace ov
