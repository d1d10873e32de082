#pragma once
// One weapon of the 200-slot weapons table.
//
// Fields hold the bytes as they are on disk. Several are biased (value + 100,
// so 0..200 stands for -100..+100) or packed; the accessors below give and
// take the plain values that editors and reports show.

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/CArchive.h"
#include "model/StoredBytes.h"

class CWeapons {
 public:
  static constexpr int kSlots = 200;

  // Bits of `weaponFlags`.
  static constexpr uint8_t kIgnoresTerrain = 0x01;
  static constexpr uint8_t kLaserColorMask = 0x06;  // bits 1-2
  static constexpr uint8_t kCannotAttackIfMoved = 0x08;
  static constexpr uint8_t kUsesSpotter = 0x10;
  static constexpr uint8_t kCanAttackEvenIfCharged = 0x20;
  static constexpr uint8_t kDamageProrated = 0x40;
  static constexpr uint8_t kModifiedByStrength = 0x80;

  // Bits of `effectiveOn`.
  static constexpr uint8_t kBiological = 0x01;
  static constexpr uint8_t kMechanical = 0x02;
  static constexpr uint8_t kVehicles = 0x04;
  static constexpr uint8_t kNonVehicles = 0x08;

  // Laser colours held in bits 1-2 of `weaponFlags`; 3 is possible in a file
  // but names no colour.
  enum LaserColor { kRed = 0, kYellow = 1, kGreen = 2 };

  CWeapons();

  void SetDefaults();
  // Reads one record in the layout of `version` (compared as an unsigned byte)
  // and fills in what that layout lacks. Does nothing on a storing archive.
  // Throws ov::FormatError when the data ends early; fields read before the
  // failure keep their new values.
  void Load(CArchive& ar, int version);
  // Writes the newest layout. Does nothing on a loading archive.
  void Store(CArchive& ar) const;

  // The icon position a slot gets by default: ten icons of 50 pixels a row.
  static CPoint DefaultIconPosition(int slot) { return {(slot % 10) * 50, (slot / 10) * 50}; }

  // Flags of `weaponFlags` by their bit (kIgnoresTerrain, kUsesSpotter, ...).
  bool HasFlag(uint8_t bit) const { return (weaponFlags & bit) != 0; }
  void SetFlag(uint8_t bit, bool on) { weaponFlags = ov::Bits(weaponFlags, bit, on); }
  bool IgnoresTerrain() const { return HasFlag(kIgnoresTerrain); }
  bool CannotAttackIfMoved() const { return HasFlag(kCannotAttackIfMoved); }
  bool UsesSpotter() const { return HasFlag(kUsesSpotter); }
  bool CanAttackEvenIfCharged() const { return HasFlag(kCanAttackEvenIfCharged); }
  bool DamageProrated() const { return HasFlag(kDamageProrated); }
  bool ModifiedByStrength() const { return HasFlag(kModifiedByStrength); }

  // 0 red, 1 yellow, 2 green, or 3 (no colour) as a file may hold it.
  int LaserColor() const { return (weaponFlags & kLaserColorMask) >> 1; }
  // Anything but yellow or green is stored as red.
  void SetLaserColor(int color) {
    uint8_t c = (color == kYellow || color == kGreen) ? uint8_t(color) : uint8_t(kRed);
    weaponFlags = uint8_t((weaponFlags & ~kLaserColorMask) | (c << 1));
  }
  // Shot types 4, 7, 8 and 10 draw a laser, and only they use the colour.
  bool IsLaserShot() const {
    return shotType == 4 || shotType == 7 || shotType == 8 || shotType == 10;
  }

  // Flags of `effectiveOn` by their bit (kBiological, kMechanical, ...).
  bool IsEffectiveOn(uint8_t bit) const { return (effectiveOn & bit) != 0; }
  void SetEffectiveOn(uint8_t bit, bool on) { effectiveOn = ov::Bits(effectiveOn, bit, on); }

  // Turns stunned: minimum in the low nibble of `stunTurns`, maximum in the
  // high one; setters keep the value to 0..15, the nibble's range.
  int StunTurnsMin() const { return stunTurns & 0x0F; }
  int StunTurnsMax() const { return stunTurns >> 4; }
  void SetStunTurnsMin(int n) { stunTurns = uint8_t((stunTurns & 0xF0) | ov::Nibble(n)); }
  void SetStunTurnsMax(int n) { stunTurns = uint8_t((stunTurns & 0x0F) | (ov::Nibble(n) << 4)); }

  // Biased values, plain: -100..+100 for what the editor stores; a damaged
  // byte shows as it is (up to +155). Setters limit to -100..+100.
  int MinDamagePerSquare() const { return ov::Unbiased(minDamagePerSquare); }
  int MaxDamagePerSquare() const { return ov::Unbiased(maxDamagePerSquare); }
  int DamageSaveMod() const { return ov::Unbiased(damageSaveMod); }
  int StunSaveMod() const { return ov::Unbiased(stunSaveMod); }
  int LongRangeToHitBonus() const { return ov::Unbiased(longRangeToHitBonus); }
  int ShortRangeToHitBonus() const { return ov::Unbiased(shortRangeToHitBonus); }
  void SetMinDamagePerSquare(int v) { minDamagePerSquare = ov::Biased(v); }
  void SetMaxDamagePerSquare(int v) { maxDamagePerSquare = ov::Biased(v); }
  void SetDamageSaveMod(int v) { damageSaveMod = ov::Biased(v); }
  void SetStunSaveMod(int v) { stunSaveMod = ov::Biased(v); }
  void SetLongRangeToHitBonus(int v) { longRangeToHitBonus = ov::Biased(v); }
  void SetShortRangeToHitBonus(int v) { shortRangeToHitBonus = ov::Biased(v); }

  CPoint IconPosition() const { return {iconX, iconY}; }
  void SetIconPosition(CPoint p) {
    iconX = p.x;
    iconY = p.y;
  }
  // -1, -1: no position chosen; the file readers then give the slot's default.
  bool IconPositionUnset() const { return iconX == -1 && iconY == -1; }

  friend bool operator==(const CWeapons&, const CWeapons&) = default;

  std::string name;
  std::string secondText;  // kept and copied, shown nowhere
  uint8_t damageStrength;
  uint8_t maxRange;
  uint8_t shortRange;  // end of the short range band
  uint8_t longRange;   // start of the long range band
  uint8_t spareByte;
  int8_t longRangeDamageBonus;
  int8_t shortRangeDamageBonus;
  uint8_t minDamagePerSquare;  // biased
  uint8_t maxDamagePerSquare;  // biased
  uint8_t damageSaveMod;       // biased
  uint8_t shotType;            // 0-23, index of the shot descriptions
  uint8_t explosionArea;       // 1, 2, 3 for 1x1, 3x3, 5x5
  uint8_t shotEffect;          // 0-11, index of the effect descriptions
  uint8_t weaponFlags;
  uint8_t maxShotsPerFiring;
  uint8_t minShotsPerFiring;
  int32_t ammo;      // 500 = unlimited
  uint8_t ammoType;  // 0-7
  uint8_t stunChance;
  uint8_t stunTurns;             // two nibbles
  uint8_t stunSaveMod;           // biased
  uint8_t longRangeToHitBonus;   // biased
  uint8_t shortRangeToHitBonus;  // biased
  uint8_t jamChance;
  uint8_t clearChance;
  uint8_t breakChance;
  int32_t iconX;
  int32_t iconY;
  uint8_t effectiveOn;
};
