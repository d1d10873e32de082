/*
 * Gives a weapon record its starting values and moves it between memory and an archive. Load takes
 * the fields in a fixed order, reads the groups that layouts 1, 2 and 3 each append, then fills in
 * the groups an older layout lacks. Store writes all the groups in that same order, without a
 * version number, so its output reads back correctly only with version 3 or higher.
 */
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
  // Biased by 100, so 101 and 104 stand for 1 to 4 damage per square.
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
  // Two nibbles: a minimum and a maximum of 1 turn.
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
  // Only the low byte counts: 256 is read as layout 0, and -1 as 255, which takes every group.
  const uint8_t v = uint8_t(version);

  ar.ReadString(name);
  ArchiveRun head(ar, 12);
  damageStrength = head.Byte();
  maxRange = head.Byte();
  shortRange = head.Byte();
  longRangeDamageBonus = head.SignedByte();
  shortRangeDamageBonus = head.SignedByte();
  minDamagePerSquare = head.Byte();
  maxDamagePerSquare = head.Byte();
  damageSaveMod = head.Byte();
  shotType = head.Byte();
  explosionArea = head.Byte();
  shotEffect = head.Byte();
  weaponFlags = head.Byte();
  ar.ReadString(secondText);
  // The size must equal the bytes taken below: 10 for layout 0, 12 for 1, 17 for 2 and 26 for 3,
  // where the icon's two coordinates take 8 of the last 9.
  ArchiveRun tail(ar, 10 + (v >= 1 ? 2 : 0) + (v >= 2 ? 5 : 0) + (v >= 3 ? 9 : 0));
  maxShotsPerFiring = tail.Byte();
  minShotsPerFiring = tail.Byte();
  ammo = tail.Int();
  ammoType = tail.Byte();
  stunChance = tail.Byte();
  stunTurns = tail.Byte();
  stunSaveMod = tail.Byte();

  if (v >= 1) {
    longRange = tail.Byte();
    spareByte = tail.Byte();
  }
  if (v >= 2) {
    longRangeToHitBonus = tail.Byte();
    shortRangeToHitBonus = tail.Byte();
    jamChance = tail.Byte();
    clearChance = tail.Byte();
    breakChance = tail.Byte();
  }
  if (v >= 3) {
    CPoint icon = tail.Point();
    iconX = icon.x;
    iconY = icon.y;
    effectiveOn = tail.Byte();
  }

  // What the older layouts lack, filled in once everything present is read.
  if (v < 1) {
    longRange = maxRange;
    spareByte = 0;
  }
  // 100 is the biased form of a zero bonus.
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
    // The sum wraps at 256, so a plain byte of 251, which is -5 when signed, becomes 95, the
    // biased -5.
    maxDamagePerSquare = uint8_t(maxDamagePerSquare + 100);
  }
}

void CWeapons::Store(CArchive& ar) const {
  if (!ar.IsStoring()) return;
  ar.WriteString(name);
  // The order must match the head reads in Load; the casts keep the bit patterns of negative
  // bonuses.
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
