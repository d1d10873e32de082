#pragma once
// The Draw Battlefield mode's dialogs: a square's object, a square's message, the
// battlefield size and the battlefield generator. The defaults answer every dialog with
// "Cancel".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "values/Slots.h"

namespace ov {

class DrawDialogsUi {
 public:
  virtual ~DrawDialogsUi() = default;

  // The object dialog's controls, as the dialog shows them and as "OK" gives them back.
  struct SquareObjectForm {
    // The six choices; kNoChoice when none is selected.
    enum Choice { kNoChoice = -1, kNoObject, kAmmunition, kArmor, kWeapon, kAccuracy, kStealth };
    // Accepted ranges of the number fields.
    static constexpr int kMinAmount = 1, kMaxAmount = 250, kMaxStealth = 100;
    // The weapon's rounds field goes down to this value, which means unlimited.
    static constexpr int kUnlimitedRounds = -1;

    int choice = kNoChoice;
    int ammoType = -1;     // "Type" list position 0..7, -1 for no selection
    int ammoRounds = 1;    // "# of Rounds (1 - 250)"
    int toughness = 1;     // "Toughness Increase (1% - 250%)"
    int weapon = -1;       // the weapon slot (the list position, or outsideWeapon); -1 for none
    int weaponRounds = 1;  // "# of Rounds (0 - 250, -1 = Unlimited)"
    int accuracy = 1;      // "(1% - 250%)"
    int stealth = 1;       // "(1% - 100%)"
    friend bool operator==(const SquareObjectForm&, const SquareObjectForm&) = default;
  };
  // What the object dialog opens with: its controls and the texts of its two lists.
  struct SquareObjectDialog {
    SquareObjectForm form;
    std::array<std::string, kAmmoTypes> ammoTypeNames;
    // The weapon list: the first `weaponCount` names, list position = weapon slot.
    std::array<std::string, kWeaponSlots> weaponNames;
    int weaponCount = 0;
    // A stored weapon byte the list does not reach, shown after the list as its own entry
    // ("Weapon #N"), so that "OK" keeps it; empty when the square's weapon is in the list.
    std::string outsideWeaponName;
  };
  // The object dialog of one square; the form as "OK" left it, or nothing for "Cancel".
  // The fields show the stored values as they are; before it closes with "OK" the dialog
  // checks every number the user typed against its field's range (a stored value left as
  // it was passes).
  virtual std::optional<SquareObjectForm> EditSquareObject(const SquareObjectDialog& dialog) {
    (void)dialog;
    return std::nullopt;
  }

  // The message dialog: at most this many characters.
  static constexpr int kMaxFieldMessage = 250;
  // The text as "OK" left it (empty removes the message), or nothing for "Cancel".
  virtual std::optional<std::string> EditFieldMessage(const std::string& current) {
    (void)current;
    return std::nullopt;
  }

  // The battlefield size dialog, in squares. The label says 20x20 - 80x80, but a
  // height down to 10 is accepted.
  struct FieldSize {
    static constexpr int kMinWidth = 20, kMaxWidth = 80, kMinHeight = 10, kMaxHeight = 80;
    int width = 40;
    int height = 40;
    friend bool operator==(const FieldSize&, const FieldSize&) = default;
  };
  // The size as "OK" left it (both numbers checked against the ranges above), or
  // nothing for "Cancel".
  virtual std::optional<FieldSize> EditFieldSize(const FieldSize& current) {
    (void)current;
    return std::nullopt;
  }

  // "Generate Battlefield...": the generator's options and its role table, as the dialog
  // opens with them and as "Generate" gives them back.
  struct GenerateForm {
    enum Water { kNoWater, kRiver, kLake, kCoast };
    // Woods and fields together take at most the whole land.
    static constexpr int kMaxRoads = 8, kMaxVillages = 10, kMaxPercent = 100;
    uint32_t seed = 1;
    int width = 80;  // in FieldSize's limits
    int height = 80;
    int water = kRiver;
    int roads = 2;
    int woodsPercent = 15;
    int fieldsPercent = 10;
    int villages = 2;
    bool setupAreas = true;
    bool objectives = false;
    // The terrain slots of each of the generator's roles, in its role order; the first of a
    // role is its main tile, an empty list leaves the role out. The dialog opens with the
    // roles found in the terrain table, unless the designer chose others for the working
    // folder before.
    std::vector<std::vector<int32_t>> roles;
    friend bool operator==(const GenerateForm&, const GenerateForm&) = default;
  };
  virtual std::optional<GenerateForm> EditGenerateBattlefield(const GenerateForm& current) {
    (void)current;
    return std::nullopt;
  }
};

}  // namespace ov
