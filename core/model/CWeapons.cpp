#include "model/CWeapons.h"

CWeapons::CWeapons() { SetDefaults(); }

void CWeapons::SetDefaults() {
  name = "EmptyWeaponSlot";
  secondText.clear();
  damageStrength = 50;
  maxRange = 15;
  shortRange = 5;
  longRange = 15;
  spareByte = 0;
  longRangeDamageBonus = 0;
  shortRangeDamageBonus = 0;
  minDamagePerSquare = 101;
  maxDamagePerSquare = 104;
  damageSaveMod = 100;
  shotType = 0;
  explosionArea = 1;
  shotEffect = 0;
  weaponFlags = 0;
  maxShotsPerFiring = 1;
  minShotsPerFiring = 1;
  ammo = 100;
  ammoType = 0;
  stunChance = 0;
  stunTurns = 0x11;
  stunSaveMod = 100;
  longRangeToHitBonus = 100;
  shortRangeToHitBonus = 100;
  jamChance = 0;
  clearChance = 0;
  breakChance = 0;
  iconX = -1;
  iconY = -1;
  effectiveOn = 15;
}

void CWeapons::Load(CArchive& ar, int version) {
  if (!ar.IsLoading()) return;
  const uint8_t v = uint8_t(version);

  ar.ReadString(name);
  damageStrength = ar.ReadByte();
  maxRange = ar.ReadByte();
  shortRange = ar.ReadByte();
  longRangeDamageBonus = ar.ReadSignedByte();
  shortRangeDamageBonus = ar.ReadSignedByte();
  minDamagePerSquare = ar.ReadByte();
  maxDamagePerSquare = ar.ReadByte();
  damageSaveMod = ar.ReadByte();
  shotType = ar.ReadByte();
  explosionArea = ar.ReadByte();
  shotEffect = ar.ReadByte();
  weaponFlags = ar.ReadByte();
  ar.ReadString(secondText);
  maxShotsPerFiring = ar.ReadByte();
  minShotsPerFiring = ar.ReadByte();
  ammo = ar.ReadInt();
  ammoType = ar.ReadByte();
  stunChance = ar.ReadByte();
  stunTurns = ar.ReadByte();
  stunSaveMod = ar.ReadByte();

  if (v >= 1) {
    longRange = ar.ReadByte();
    spareByte = ar.ReadByte();
  }
  if (v >= 2) {
    longRangeToHitBonus = ar.ReadByte();
    shortRangeToHitBonus = ar.ReadByte();
    jamChance = ar.ReadByte();
    clearChance = ar.ReadByte();
    breakChance = ar.ReadByte();
  }
  if (v >= 3) {
    CPoint icon = ar.ReadPoint();
    iconX = icon.x;
    iconY = icon.y;
    effectiveOn = ar.ReadByte();
  }

  // What the older layouts lack, filled in once everything present is read.
  if (v < 1) {
    longRange = maxRange;
    spareByte = 0;
  }
  if (v < 2) {
    longRangeToHitBonus = 100;
    shortRangeToHitBonus = 100;
    jamChance = clearChance = breakChance = 0;
  }
  if (v < 3) {
    iconX = iconY = -1;
    effectiveOn = 15;
    // These two bytes held the plain value before they were biased.
    minDamagePerSquare = uint8_t(minDamagePerSquare + 100);
    maxDamagePerSquare = uint8_t(maxDamagePerSquare + 100);
  }
}

void CWeapons::Store(CArchive& ar) const {
  if (!ar.IsStoring()) return;
  ar.WriteString(name);
  const uint8_t head[] = {damageStrength,
                          maxRange,
                          shortRange,
                          uint8_t(longRangeDamageBonus),
                          uint8_t(shortRangeDamageBonus),
                          minDamagePerSquare,
                          maxDamagePerSquare,
                          damageSaveMod,
                          shotType,
                          explosionArea,
                          shotEffect,
                          weaponFlags};
  ar.WriteBlock(head, sizeof head);
  ar.WriteString(secondText);
  ar.WriteByte(maxShotsPerFiring);
  ar.WriteByte(minShotsPerFiring);
  ar.WriteInt(ammo);
  const uint8_t tail[] = {ammoType,  stunChance,  stunTurns,           stunSaveMod,
                          longRange, spareByte,   longRangeToHitBonus, shortRangeToHitBonus,
                          jamChance, clearChance, breakChance};
  ar.WriteBlock(tail, sizeof tail);
  ar.WritePoint({iconX, iconY});
  ar.WriteByte(effectiveOn);
}
