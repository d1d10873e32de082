#pragma once
// The weapons editor's rules: one weapon as the dialog shows it, how those values go into
// the weapon record with their limits, and the editor's copy, default and import
// operations. The dialog only moves values between its controls and these functions.

#include <array>
#include <string>

#include "editors/EditorSlots.h"

class COVDoc;

namespace ov {

inline constexpr int kLastWeaponSlot = 199;
// Lengths the dialog's text checks allow.
inline constexpr int kMaxWeaponNameChars = 24;
inline constexpr int kMaxAmmoTypeNameChars = 20;

// The "Laser Color" list: the three colours, then the dash item for the colour field's
// fourth value.
enum WeaponLaserItem { kLaserRedItem, kLaserYellowItem, kLaserGreenItem, kLaserNoColourItem };

// One value per control of the weapons editor, plain: signed values unbiased, the ammo
// type 1 to 8, lists as item positions (-1 for no item shown).
struct WeaponFields {
  int slot = 0;  // "Weapon Index"
  std::string name;
  int damageStrength = 0;
  int maxRange = 0;
  int longRange = 0;  // start of the long range band
  int shortRange = 0;
  int shortRangeDamageBonus = 0;
  int longRangeDamageBonus = 0;
  int shortRangeToHitBonus = 0;
  int longRangeToHitBonus = 0;
  int minDamagePerSquare = 0;
  int maxDamagePerSquare = 0;
  int damageSaveMod = 0;
  int ammo = 0;
  bool damageProrated = false;
  int jamChance = 0;
  int clearChance = 0;
  int breakChance = 0;
  int stunChance = 0;
  int stunSaveMod = 0;
  int stunTurnsMin = 0;
  int stunTurnsMax = 0;
  int iconX = 0;
  int iconY = 0;
  int shotType = -1;               // "Type of Shot" position
  int shotEffect = -1;             // "Effect of Shot" position
  int laserColor = kLaserRedItem;  // WeaponLaserItem
  bool biological = false;
  bool mechanical = false;
  bool vehicles = false;
  bool nonVehicles = false;
  int explosionArea = -1;  // "Area of Explosion" position, area - 1
  int minShots = 0;
  int maxShots = 0;
  int ammoType = 1;  // shown 1-8
  bool ignoresTerrain = false;
  bool usesSpotter = false;
  bool cannotAttackIfMoved = false;
  bool canAttackEvenIfCharged = false;
  bool modifiedByStrength = false;
  // "Types of Ammo (Global to All Weapons)", shared by every weapon.
  std::array<std::string, 8> ammoTypeNames;
  // The label after the y field of "Bitmap Location (".
  std::string iconCornerText;

  friend bool operator==(const WeaponFields&, const WeaponFields&) = default;
};

// Weapon `slot` as the dialog shows it, with the document's ammo type names. A slot
// outside 0..199 gives the fields of a default weapon.
WeaponFields LoadWeaponFields(const COVDoc& doc, int slot);

// Writes `fields` into weapon `slot` with every limit, then the range rules, then the
// ammo type names into the document. Nothing for a slot outside 0..199. The weapon's
// second text and spare byte stay as they are.
void StoreWeaponFields(COVDoc& doc, int slot, const WeaponFields& fields);

// "Bitmap Location": only the icon position of weapon `slot`, as entered.
void StoreWeaponIcon(COVDoc& doc, int slot, int x, int y);

// The corner label after the y field: after a load ") - ( x+50 , y+50 )", after the
// position was edited ")-(x+50,y+50)".
std::string WeaponIconCornerText(int iconX, int iconY);
std::string EditedWeaponIconCornerText(int iconX, int iconY);

// "Copy These Stats from Weapon": every value of weapon `source` but the laser colour onto
// weapon `target`, with no limits. False, and nothing copied, for a source or target
// outside 0..199.
bool CopyWeaponStats(COVDoc& doc, int source, int target);

// "Set to &Default": the record defaults, the name "EmptyWeaponSlot#<slot>" and the
// slot's default icon position. "Set &ALL to Default" does it for every slot.
void DefaultWeapon(COVDoc& doc, int slot);
void DefaultAllWeapons(COVDoc& doc);

// "Default &Loc" and "All Default Lo&c": the slot's own icon position.
void DefaultWeaponIcon(COVDoc& doc, int slot);
void DefaultAllWeaponIcons(COVDoc& doc);

// The import group's "Load": with all three fields in 0..199, the document's weapons
// import range is set from them and the weapons file command runs (it asks for the
// file). False when a field is out of range and nothing was asked.
bool ImportWeapons(COVDoc& doc, const ImportFields& fields);

}  // namespace ov
