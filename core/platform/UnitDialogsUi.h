#pragma once
// The two small dialogs that edit a few values of one unit: its unit settings (AI mission
// and must-survive flag) and the toughness modifiers per ammunition type of one stance.
// The defaults answer "Cancel".

#include <array>
#include <optional>
#include <string>

namespace ov {

class UnitDialogsUi {
 public:
  // "Unit Settings": the mission list's selection and the must-survive box.
  struct UnitSettingsForm {
    // The list holds missions 0 to 8; a stored mission above 8 shows no selection.
    static constexpr int kMissionEntries = 9;
    static constexpr int kNoSelection = -1;
    int mission = kNoSelection;
    bool mustSurvive = false;
    friend bool operator==(const UnitSettingsForm&, const UnitSettingsForm&) = default;
  };

  // "Toughness Modifiers per Ammo Type": one named field per ammunition type.
  struct AmmoToughnessForm {
    static constexpr int kTypes = 8;
    // A percentage 0 to 250, and 251 for no damage from that type at all.
    static constexpr int kMin = 0, kMax = 251;
    std::array<std::string, kTypes> names;
    std::array<int, kTypes> values{};
  };

  virtual ~UnitDialogsUi() = default;

  // The form as "OK" left it, or nothing for "Cancel".
  virtual std::optional<UnitSettingsForm> EditUnitSettings(const UnitSettingsForm& current) {
    (void)current;
    return std::nullopt;
  }
  // The eight values as "OK" left them, each checked against kMin..kMax before the dialog
  // closes, or nothing for "Cancel".
  virtual std::optional<std::array<int, AmmoToughnessForm::kTypes>> EditAmmoToughness(
      const AmmoToughnessForm& current) {
    (void)current;
    return std::nullopt;
  }
};

}  // namespace ov
