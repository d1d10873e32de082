#pragma once
// One terrain type of the 1000-slot terrain table. The slot number is also the
// terrain's tile in the terrain sheet.
//
// Fields hold the bytes as they are on disk; `damageMin`, `damageMax`,
// `damageSave` and `stunSave` are biased (value + 100), and the three flag
// bytes pack several values. The accessors give and take the plain values.

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/CArchive.h"
#include "model/StoredBytes.h"

class CTerrain {
 public:
  static constexpr int kSlots = 1000;

  // Bits of `terrainFlags`.
  static constexpr uint8_t kOldMovementMask = 0x03;  // bits 0-1, the oldest layout's movement cost
  static constexpr uint8_t kPathMask = 0x0C;         // bits 2-3
  static constexpr uint8_t kDangerous = 0x10;
  static constexpr uint8_t kDamageAreaMask = 0x60;  // bits 5-6
  static constexpr uint8_t kWater = 0x80;

  // Bits of `terrainFlags2`.
  static constexpr uint8_t kOnlyTriggersOnce = 0x01;
  static constexpr uint8_t kDoesntShowDead = 0x02;
  static constexpr uint8_t kBlocksFireAndScans = 0x04;
  static constexpr uint8_t kMovementMask = 0x70;  // bits 4-6

  // Bits of `terrainFlags3`.
  static constexpr uint8_t kAmmoTypeMask = 0x07;  // bits 0-2
  static constexpr uint8_t kVehiclesBarred = 0x08;
  static constexpr uint8_t kNonVehiclesBarred = 0x10;
  static constexpr uint8_t kHiddenFromGamer = 0x20;

  // Movement modifier index of "Impassable"; 0..6 are x1 to x4 in halves.
  static constexpr int kImpassable = 7;

  CTerrain();

  void SetDefaults();
  // Reads one record in the layout of `version` (compared as an unsigned byte)
  // and fills in what that layout lacks. Does nothing on a storing archive.
  // Throws ov::FormatError when the data ends early; fields read before the
  // failure keep their new values.
  void Load(CArchive& ar, int version);
  // Writes the newest layout. Does nothing on a loading archive.
  void Store(CArchive& ar) const;

  // Movement modifier as the list index 0-7 ("x1" .. "Impassable").
  int MovementModifierIndex() const { return (terrainFlags2 & kMovementMask) >> 4; }
  void SetMovementModifierIndex(int index) {
    terrainFlags2 = uint8_t((terrainFlags2 & ~kMovementMask) | (std::clamp(index, 0, 7) << 4));
  }
  // The same as a count 1-8, as the editor holds it: count - 1 is stored.
  int MovementModifier() const { return MovementModifierIndex() + 1; }
  void SetMovementModifier(int count) { SetMovementModifierIndex(std::clamp(count, 1, 8) - 1); }

  // Path left by following forces: 0 none, 1 small, 2 medium, 3 large.
  int PathLeft() const { return (terrainFlags & kPathMask) >> 2; }
  void SetPathLeft(int path) {
    terrainFlags = uint8_t((terrainFlags & ~kPathMask) | (std::clamp(path, 0, 3) << 2));
  }

  // Explosion size of dangerous terrain, 1, 2, 3 for 1x1, 3x3, 5x5. A file may
  // hold 0, which the getter gives as it is; the setter keeps to 1..3.
  int DamageArea() const { return (terrainFlags & kDamageAreaMask) >> 5; }
  void SetDamageArea(int n) {
    terrainFlags = uint8_t((terrainFlags & ~kDamageAreaMask) | (std::clamp(n, 1, 3) << 5));
  }

  bool Dangerous() const { return (terrainFlags & kDangerous) != 0; }
  void SetDangerous(bool on) { terrainFlags = ov::Bits(terrainFlags, kDangerous, on); }
  bool Water() const { return (terrainFlags & kWater) != 0; }
  void SetWater(bool on) { terrainFlags = ov::Bits(terrainFlags, kWater, on); }

  bool OnlyTriggersOnce() const { return (terrainFlags2 & kOnlyTriggersOnce) != 0; }
  void SetOnlyTriggersOnce(bool on) {
    terrainFlags2 = ov::Bits(terrainFlags2, kOnlyTriggersOnce, on);
  }
  bool DoesntShowDead() const { return (terrainFlags2 & kDoesntShowDead) != 0; }
  void SetDoesntShowDead(bool on) { terrainFlags2 = ov::Bits(terrainFlags2, kDoesntShowDead, on); }
  bool BlocksFireAndScans() const { return (terrainFlags2 & kBlocksFireAndScans) != 0; }
  void SetBlocksFireAndScans(bool on) {
    terrainFlags2 = ov::Bits(terrainFlags2, kBlocksFireAndScans, on);
  }

  // Ammunition type 0-7 of dangerous terrain (shown 1-8).
  int AmmoType() const { return terrainFlags3 & kAmmoTypeMask; }
  void SetAmmoType(int type) {
    terrainFlags3 = uint8_t((terrainFlags3 & ~kAmmoTypeMask) | std::clamp(type, 0, 7));
  }
  // The record keeps "barred" bits; "can enter" is what the editor shows.
  bool VehiclesBarred() const { return (terrainFlags3 & kVehiclesBarred) != 0; }
  void SetVehiclesBarred(bool on) { terrainFlags3 = ov::Bits(terrainFlags3, kVehiclesBarred, on); }
  bool NonVehiclesBarred() const { return (terrainFlags3 & kNonVehiclesBarred) != 0; }
  void SetNonVehiclesBarred(bool on) {
    terrainFlags3 = ov::Bits(terrainFlags3, kNonVehiclesBarred, on);
  }
  bool VehiclesCanEnter() const { return !VehiclesBarred(); }
  bool NonVehiclesCanEnter() const { return !NonVehiclesBarred(); }
  bool HiddenFromGamer() const { return (terrainFlags3 & kHiddenFromGamer) != 0; }
  void SetHiddenFromGamer(bool on) {
    terrainFlags3 = ov::Bits(terrainFlags3, kHiddenFromGamer, on);
  }

  // Stun duration in turns: minimum in the low nibble, maximum in the high one;
  // setters keep to 0..15, the nibble's range.
  int StunDurationMin() const { return stunDuration & 0x0F; }
  int StunDurationMax() const { return stunDuration >> 4; }
  void SetStunDurationMin(int n) { stunDuration = uint8_t((stunDuration & 0xF0) | ov::Nibble(n)); }
  void SetStunDurationMax(int n) {
    stunDuration = uint8_t((stunDuration & 0x0F) | (ov::Nibble(n) << 4));
  }

  // Biased values, plain; setters limit to -100..+100.
  int DamageMin() const { return ov::Unbiased(damageMin); }
  int DamageMax() const { return ov::Unbiased(damageMax); }
  int DamageSave() const { return ov::Unbiased(damageSave); }
  int StunSave() const { return ov::Unbiased(stunSave); }
  void SetDamageMin(int v) { damageMin = ov::Biased(v); }
  void SetDamageMax(int v) { damageMax = ov::Biased(v); }
  void SetDamageSave(int v) { damageSave = ov::Biased(v); }
  void SetStunSave(int v) { stunSave = ov::Biased(v); }

  friend bool operator==(const CTerrain&, const CTerrain&) = default;

  std::string name;
  uint8_t hits;       // 100 = indestructible
  int32_t changesTo;  // slot it turns into when destroyed; -1 not set
  uint8_t visibilityReduction;
  uint8_t triggerChanceSmall;
  uint8_t triggerChanceMedium;
  uint8_t triggerChanceLarge;
  uint8_t toughness;
  uint8_t firePowerReduction;
  uint8_t damageStrength;  // plain, not biased
  uint8_t damageMin;       // biased
  uint8_t damageMax;       // biased
  uint8_t save;
  uint8_t damageSave;    // biased
  uint8_t damageEffect;  // 0-11, index of the effect descriptions
  uint8_t terrainFlags;
  uint8_t terrainFlags2;
  uint8_t terrainFlags3;
  uint8_t stunChance;
  uint8_t stunDuration;  // two nibbles
  uint8_t stunSave;      // biased
};
