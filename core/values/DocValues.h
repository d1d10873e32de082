#pragma once
// The document's own editable values beyond its tables and battlefield, grouped into
// aggregates that the document inherits, so each value keeps its name (doc.fieldWidth,
// doc.armyNameA). Undo copies and compares whole aggregates with their defaulted ==, so a
// value added to an aggregate is undone with no further line anywhere.

#include <array>
#include <cstdint>
#include <string>

#include "values/Slots.h"

namespace ov {

// The names the weapons editor and the weapon descriptions give ammunition and shots.
struct TextTables {
  std::array<std::string, kAmmoTypes> ammoTypeNames;
  std::array<std::string, kShotDescriptions> shotDescriptions;
  std::array<std::string, kEffectDescriptions> effectDescriptions;
  friend bool operator==(const TextTables&, const TextTables&) = default;
};

// What a scenario file holds besides its records: the battlefield's size in use, the
// working folder of the bitmap sets and the story file's name.
struct ScenarioSettings {
  int32_t fieldWidth = 40;
  int32_t fieldHeight = 40;
  std::string workingFolderName = "OriginalFiles";
  std::string storyFileName;
  friend bool operator==(const ScenarioSettings&, const ScenarioSettings&) = default;
};

// Each army's name and sound set, and the working army's copies of its side's
// (`currentArmySide`).
struct ArmySettings {
  std::string armyNameA, armyNameB, armyName;
  int32_t armySoundSetA = 0;
  int32_t armySoundSetB = 1;
  int32_t armySoundSet = 0;
  friend bool operator==(const ArmySettings&, const ArmySettings&) = default;
};

}  // namespace ov
