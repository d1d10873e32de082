// The weapons editor's store, load, copy, default and import rules.
#include "editors/WeaponFields.h"

#include <algorithm>
#include <cstdio>

#include "model/COVDoc.h"

namespace ov {

namespace {

bool ValidSlot(int slot) { return slot >= 0 && slot <= kLastWeaponSlot; }

// An unsigned byte field with an upper limit. The value is compared as entered; a
// negative number, which the dialog does not refuse, is kept at 0.
uint8_t UpTo(int value, int max) { return static_cast<uint8_t>(std::clamp(value, 0, max)); }

// The four range rules, in their order: the short band ends before the long band
// starts, and the long band starts no later than the maximum range.
void ApplyRangeRules(CWeapons& w) {
  auto shortBeforeLong = [&w] {
    if (w.shortRange >= w.longRange) w.shortRange = w.longRange == 0 ? 0 : w.longRange - 1;
  };
  if (w.longRange <= w.shortRange) w.longRange = w.shortRange == 0 ? 0 : w.shortRange + 1;
  shortBeforeLong();
  if (w.longRange > w.maxRange) w.longRange = w.maxRange;
  shortBeforeLong();
}

// The corner 50 beyond a position, in 64 bits: a typed position may be as large as an
// int holds.
std::string CornerText(const char* pattern, int iconX, int iconY) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, static_cast<long long>(iconX) + 50,
                static_cast<long long>(iconY) + 50);
  return text;
}

}  // namespace

WeaponFields LoadWeaponFields(const COVDoc& doc, int slot) {
  const CWeapons w = ValidSlot(slot) ? doc.weapons[size_t(slot)] : CWeapons();
  WeaponFields f;
  f.slot = slot;
  f.name = w.name;
  f.damageStrength = w.damageStrength;
  f.maxRange = w.maxRange;
  f.longRange = w.longRange;
  f.shortRange = w.shortRange;
  f.shortRangeDamageBonus = w.shortRangeDamageBonus;
  f.longRangeDamageBonus = w.longRangeDamageBonus;
  f.shortRangeToHitBonus = w.ShortRangeToHitBonus();
  f.longRangeToHitBonus = w.LongRangeToHitBonus();
  f.minDamagePerSquare = w.MinDamagePerSquare();
  f.maxDamagePerSquare = w.MaxDamagePerSquare();
  f.damageSaveMod = w.DamageSaveMod();
  f.ammo = w.ammo;
  f.damageProrated = w.DamageProrated();
  f.jamChance = w.jamChance;
  f.clearChance = w.clearChance;
  f.breakChance = w.breakChance;
  f.stunChance = w.stunChance;
  f.stunSaveMod = w.StunSaveMod();
  f.stunTurnsMin = w.StunTurnsMin();
  f.stunTurnsMax = w.StunTurnsMax();
  f.iconX = w.iconX;
  f.iconY = w.iconY;
  // A damaged file's index past the lists shows no item.
  f.shotType = w.shotType < kShotDescriptions ? w.shotType : -1;
  f.shotEffect = w.shotEffect < kEffectDescriptions ? w.shotEffect : -1;
  f.laserColor = w.LaserColor();  // 0..3 are the list's items in order
  f.biological = w.IsEffectiveOn(CWeapons::kBiological);
  f.mechanical = w.IsEffectiveOn(CWeapons::kMechanical);
  f.vehicles = w.IsEffectiveOn(CWeapons::kVehicles);
  f.nonVehicles = w.IsEffectiveOn(CWeapons::kNonVehicles);
  f.explosionArea = w.explosionArea >= 1 && w.explosionArea <= 3 ? w.explosionArea - 1 : -1;
  f.minShots = w.minShotsPerFiring;
  f.maxShots = w.maxShotsPerFiring;
  f.ammoType = w.ammoType + 1;
  f.ignoresTerrain = w.IgnoresTerrain();
  f.usesSpotter = w.UsesSpotter();
  f.cannotAttackIfMoved = w.CannotAttackIfMoved();
  f.canAttackEvenIfCharged = w.CanAttackEvenIfCharged();
  f.modifiedByStrength = w.ModifiedByStrength();
  f.ammoTypeNames = doc.ammoTypeNames;
  f.iconCornerText = WeaponIconCornerText(w.iconX, w.iconY);
  return f;
}

void StoreWeaponFields(COVDoc& doc, int slot, const WeaponFields& f) {
  if (!ValidSlot(slot)) return;
  CWeapons& w = doc.weapons[size_t(slot)];
  w.name = f.name;
  w.damageStrength = UpTo(f.damageStrength, 100);
  w.maxRange = UpTo(f.maxRange, 100);
  w.longRange = UpTo(f.longRange, 100);
  w.shortRange = UpTo(f.shortRange, 100);
  w.shortRangeDamageBonus = static_cast<int8_t>(std::clamp(f.shortRangeDamageBonus, -100, 100));
  w.longRangeDamageBonus = static_cast<int8_t>(std::clamp(f.longRangeDamageBonus, -100, 100));
  w.SetShortRangeToHitBonus(f.shortRangeToHitBonus);
  w.SetLongRangeToHitBonus(f.longRangeToHitBonus);
  // The maximum is not compared with the minimum.
  w.SetMinDamagePerSquare(f.minDamagePerSquare);
  w.SetMaxDamagePerSquare(f.maxDamagePerSquare);
  w.SetDamageSaveMod(f.damageSaveMod);
  w.ammo = std::clamp(f.ammo, 1, 500);
  w.SetFlag(CWeapons::kDamageProrated, f.damageProrated);
  w.jamChance = UpTo(f.jamChance, 100);
  w.clearChance = UpTo(f.clearChance, 100);
  w.breakChance = UpTo(f.breakChance, 100);
  w.stunChance = UpTo(f.stunChance, 100);
  w.SetStunSaveMod(f.stunSaveMod);
  // Each kept to 1..10; a minimum above the maximum stays.
  w.SetStunTurnsMin(std::clamp(f.stunTurnsMin, 1, 10));
  w.SetStunTurnsMax(std::clamp(f.stunTurnsMax, 1, 10));
  w.iconX = f.iconX;
  w.iconY = f.iconY;
  // With no item shown the weapon keeps its number.
  if (f.shotType >= 0 && f.shotType < kShotDescriptions) w.shotType = uint8_t(f.shotType);
  if (f.shotEffect >= 0 && f.shotEffect < kEffectDescriptions) w.shotEffect = uint8_t(f.shotEffect);
  // The dash item, like anything but yellow or green, writes red.
  w.SetLaserColor(f.laserColor);
  w.SetEffectiveOn(CWeapons::kBiological, f.biological);
  w.SetEffectiveOn(CWeapons::kMechanical, f.mechanical);
  w.SetEffectiveOn(CWeapons::kVehicles, f.vehicles);
  w.SetEffectiveOn(CWeapons::kNonVehicles, f.nonVehicles);
  w.explosionArea = static_cast<uint8_t>(std::clamp(f.explosionArea, 0, 2) + 1);
  w.minShotsPerFiring = UpTo(f.minShots, 10);
  w.maxShotsPerFiring = std::max(UpTo(f.maxShots, 10), w.minShotsPerFiring);
  w.ammoType = f.ammoType >= 1 && f.ammoType <= kAmmoTypes ? uint8_t(f.ammoType - 1)
                                                           : uint8_t(kAmmoTypes - 1);
  w.SetFlag(CWeapons::kIgnoresTerrain, f.ignoresTerrain);
  w.SetFlag(CWeapons::kUsesSpotter, f.usesSpotter);
  w.SetFlag(CWeapons::kCannotAttackIfMoved, f.cannotAttackIfMoved);
  w.SetFlag(CWeapons::kCanAttackEvenIfCharged, f.canAttackEvenIfCharged);
  w.SetFlag(CWeapons::kModifiedByStrength, f.modifiedByStrength);
  ApplyRangeRules(w);
  doc.ammoTypeNames = f.ammoTypeNames;
}

void StoreWeaponIcon(COVDoc& doc, int slot, int x, int y) {
  if (!ValidSlot(slot)) return;
  doc.weapons[size_t(slot)].SetIconPosition({x, y});
}

std::string WeaponIconCornerText(int iconX, int iconY) {
  return CornerText(") - ( %lld , %lld )", iconX, iconY);
}

std::string EditedWeaponIconCornerText(int iconX, int iconY) {
  return CornerText(")-(%lld,%lld)", iconX, iconY);
}

bool CopyWeaponStats(COVDoc& doc, int source, int target) {
  if (!ValidSlot(source) || !ValidSlot(target)) return false;
  CWeapons& to = doc.weapons[size_t(target)];
  const int keptColour = to.LaserColor();
  to = doc.weapons[size_t(source)];
  // The colour field goes back bit for bit, its fourth value too.
  to.weaponFlags = uint8_t((to.weaponFlags & ~CWeapons::kLaserColorMask) | (keptColour << 1));
  return true;
}

void DefaultWeapon(COVDoc& doc, int slot) {
  if (!ValidSlot(slot)) return;
  CWeapons& w = doc.weapons[size_t(slot)];
  w.SetDefaults();
  w.name = "EmptyWeaponSlot#" + std::to_string(slot);
  w.SetIconPosition(CWeapons::DefaultIconPosition(slot));
}

void DefaultAllWeapons(COVDoc& doc) {
  for (int s = 0; s <= kLastWeaponSlot; ++s) DefaultWeapon(doc, s);
}

void DefaultWeaponIcon(COVDoc& doc, int slot) {
  if (!ValidSlot(slot)) return;
  doc.weapons[size_t(slot)].SetIconPosition(CWeapons::DefaultIconPosition(slot));
}

void DefaultAllWeaponIcons(COVDoc& doc) {
  for (int s = 0; s <= kLastWeaponSlot; ++s) DefaultWeaponIcon(doc, s);
}

bool ImportWeapons(COVDoc& doc, const ImportFields& fields) {
  if (!ImportFieldsValid(fields, kLastWeaponSlot)) return false;
  doc.weaponsImportRange = {fields.first, fields.last, fields.start};
  doc.OnLoadWeapons();
  return true;
}

}  // namespace ov
