#pragma once
// The rule settings on disk: the rules file (".rlz") and the groups a scenario
// file carries between its other values.

#include <string_view>

#include "model/CArchive.h"
#include "values/RuleSettings.h"

namespace ov {

inline constexpr std::string_view kRulesFileTag = "Rules 1.00";
inline constexpr std::string_view kRulesFileDefaultName = "ZQMRules.rlz";
inline constexpr std::string_view kRulesFileExtension = "rlz";
inline constexpr std::string_view kRulesFileFilter = "Kestrava Rules File (*.rlz) | *.rlz; ||";

// The rules file: the tag, settings 1-62, S1, S2, settings 63-70, S3-S21.
// Store does nothing on a loading archive.
void StoreRulesFile(const RuleSettings& rules, CArchive& ar);
// Reads the tag (whatever it says) and then every setting straight into `rules`,
// unchecked. A file that ends early throws ov::FormatError; the settings read
// before that keep their new values, the rest their old ones.
// Does nothing on a storing archive.
void LoadRulesFile(RuleSettings& rules, CArchive& ar);

// The scenario file keeps the settings in five runs, between other values:
//   movementToAiming       settings 1-38                                  always
//   overwatchAndHidden     39, 50, 51, 47, 48, 49                         always
//   transportAndOverwatch  52, 53                                         always
//   casualtiesToMorale     54-62, S2, S1 (boat before water), 63-66       version 2 on
//   costsAndTexts          67-70, S3-S17 (version 3 on), S18-S21 (version 4 on)
// After casualtiesToMorale the scenario has three ending values that still belong
// to version 2's run; they are the scenario reader's own.
enum class ScenarioRules {
  movementToAiming,
  overwatchAndHidden,
  transportAndOverwatch,
  casualtiesToMorale,
  costsAndTexts,
};

// Writes the run in the newest layout. Does nothing on a loading archive.
void StoreScenarioRules(const RuleSettings& rules, CArchive& ar, ScenarioRules run);
// Reads what the given scenario version holds of the run; what it lacks gets the
// default of a new document. A file older than version 3 also resets
// pickUpObjectCost to its default, whatever the first run held. Throws ov::FormatError like
// LoadRulesFile. Does nothing on a storing archive.
void LoadScenarioRules(RuleSettings& rules, CArchive& ar, ScenarioRules run, int version);

}  // namespace ov
