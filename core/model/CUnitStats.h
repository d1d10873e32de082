#pragma once
// The statistics a unit template (CUnit) and an army unit (CArmy) share.
//
// Both records hold the same fields under the same names and in the same
// coding; only their stream layouts differ. Every packing rule for those
// fields lives here, so a template and an army unit can never disagree on
// what a bit means.
//
// Fields hold the bytes as they are on disk. Per-stance fields are indexed
// [stance]; weapon-slot fields [slot][stance]; `ammoToughness` [ammoType][stance].
//
// Stance indexes. `currentStance` keeps the byte a file held, so a record
// saves back unchanged, but every accessor reads it as a stance index with
// StanceIndex(): 0 is the first stance and ANY other value the second. A
// stance argument goes through the same mapping (values below 1 are the
// first stance, values above 0 the second), so no stance index can leave the
// two-entry arrays. A weapon slot outside 0..5 reads as an empty slot and is
// ignored by the setters.
//
// Accessors work on the current stance; each has an overload that takes the
// stance explicitly. The stance, when given, is always the first argument and
// the value to set always the last: Weapon(slot), Weapon(stance, slot),
// SetWeapon(slot, weapon), SetWeapon(stance, slot, weapon).

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "model/CArchive.h"

namespace ov {

// A std::array whose comparison is value by value, inline. A record has dozens of these
// small arrays and is compared whole at every edit step; std::array's own comparison makes
// a library call for each of them.
template <class T, std::size_t N>
struct ValueArray : std::array<T, N> {
  friend bool operator==(const ValueArray& a, const ValueArray& b) {
    for (std::size_t i = 0; i < N; ++i)
      if (!(a[i] == b[i])) return false;
    return true;
  }
};

}  // namespace ov

struct CUnitStats {
  template <class T>
  using PerStance = ov::ValueArray<T, 2>;
  template <class T>
  using PerSlot = ov::ValueArray<PerStance<T>, 6>;
  using PerAmmoType = ov::ValueArray<PerStance<uint8_t>, 8>;

  static constexpr int kStances = 2;
  static constexpr int kWeaponSlots = 6;
  static constexpr int kAmmoTypes = 8;
  // Weapon numbers index the 200-slot weapons table.
  static constexpr int kWeaponCount = 200;
  static constexpr uint8_t kEmptySlot = 0xFF;

  // Bits of `unitFlags`.
  static constexpr uint8_t kVehicle = 0x01;   // first stance's byte only
  static constexpr uint8_t kSizeMask = 0x06;  // bits 1-2: 1..3 squares a side
  static constexpr uint8_t kHoverer = 0x08;
  static constexpr uint8_t kRammer = 0x10;
  static constexpr uint8_t kBoat = 0x20;
  static constexpr uint8_t kTransport = 0x40;  // first stance's byte only
  static constexpr uint8_t kCanEnterWater = 0x80;

  // Bits of `abilityFlags`.
  static constexpr uint8_t kIgnoresDangerousTerrain = 0x01;
  static constexpr uint8_t kIgnoresMovementModifiers = 0x02;
  static constexpr uint8_t kAffectedByGas = 0x04;
  static constexpr uint8_t kThermalScanner = 0x08;
  static constexpr uint8_t kBiological = 0x10;
  static constexpr uint8_t kShadowHighMask = 0x60;  // bits 2-3 of the shadow height
  static constexpr uint8_t kShowsOnThermalScans = 0x80;

  // Bits of `inspirationShadow`.
  static constexpr uint8_t kInspirationMask = 0x3F;  // modifier + 10
  static constexpr uint8_t kShadowLowMask = 0xC0;    // bits 0-1 of the shadow height

  // Bits of `slotFlags`.
  static constexpr uint8_t kPlacementMask = 0x0F;
  static constexpr uint8_t kNewSlot = 0x10;  // set in every new slot, nothing changes it
  static constexpr uint8_t kCanDrop = 0x20;
  static constexpr uint8_t kCanFill = 0x40;

  // Bits of `stanceChange`.
  static constexpr uint8_t kStanceCostMask = 0x7F;  // movement points / kStanceCostStep
  static constexpr int kStanceCostStep = 25;
  static constexpr uint8_t kCanChangeStance = 0x80;

  // Bits of `roleFlags`.
  static constexpr uint8_t kTransportable = 0x01;
  static constexpr uint8_t kCanOccupyObjective = 0x08;
  static constexpr uint8_t kCanHoldRecoverObject = 0x10;
  static constexpr uint8_t kDeathSceneMask = 0xE0;  // bits 5-7

  // The morale byte that means "never routs", and the value it shows.
  static constexpr uint8_t kNeverRoutsByte = 21;
  static constexpr int kNeverRouts = 100;

  // --- Stances -------------------------------------------------------------
  static int StanceIndex(int stance) { return stance > 0 ? 1 : 0; }
  int CurrentStance() const { return StanceIndex(currentStance); }
  void SetCurrentStance(int stance) { currentStance = uint8_t(StanceIndex(stance)); }

  // --- Whole-unit flags (first stance's `unitFlags`) --------------------------
  bool IsVehicle() const { return (unitFlags[0] & kVehicle) != 0; }
  void SetVehicle(bool on) { SetBit(unitFlags[0], kVehicle, on); }
  bool IsTransport() const { return (unitFlags[0] & kTransport) != 0; }
  void SetTransport(bool on) { SetBit(unitFlags[0], kTransport, on); }

  // --- Size: 1..3 squares a side ----------------------------------------------
  // The stored size bits, 0..3, as reports, dumps and dialogs show them; a damaged
  // byte can hold 0.
  int Size(int stance) const;
  int Size() const { return Size(CurrentStance()); }
  // The squares a side the unit covers, for geometry (footprints, drawing, hit tests):
  // the size, with a damaged 0 taken as 1 so that a footprint is never empty.
  int Footprint(int stance) const { return std::max(Size(stance), 1); }
  int Footprint() const { return Footprint(CurrentStance()); }
  // Values below 1 are stored as 1, above 3 as 3.
  void SetSize(int stance, int size);
  void SetSize(int size) { SetSize(CurrentStance(), size); }

  // --- Per-stance flags of `unitFlags`, `abilityFlags` and `roleFlags` --------
  bool IsHoverer(int s) const { return Has(unitFlags, s, kHoverer); }
  bool IsRammer(int s) const { return Has(unitFlags, s, kRammer); }
  bool IsBoat(int s) const { return Has(unitFlags, s, kBoat); }
  bool CanEnterWater(int s) const { return Has(unitFlags, s, kCanEnterWater); }
  bool IgnoresDangerousTerrain(int s) const {
    return Has(abilityFlags, s, kIgnoresDangerousTerrain);
  }
  bool IgnoresMovementModifiers(int s) const {
    return Has(abilityFlags, s, kIgnoresMovementModifiers);
  }
  bool AffectedByGas(int s) const { return Has(abilityFlags, s, kAffectedByGas); }
  bool HasThermalScanner(int s) const { return Has(abilityFlags, s, kThermalScanner); }
  bool IsBiological(int s) const { return Has(abilityFlags, s, kBiological); }
  bool ShowsOnThermalScans(int s) const { return Has(abilityFlags, s, kShowsOnThermalScans); }
  bool IsTransportable(int s) const { return Has(roleFlags, s, kTransportable); }
  bool CanOccupyObjective(int s) const { return Has(roleFlags, s, kCanOccupyObjective); }
  bool CanHoldRecoverObject(int s) const { return Has(roleFlags, s, kCanHoldRecoverObject); }
  bool CanChangeStance(int s) const { return Has(stanceChange, s, kCanChangeStance); }

  void SetHoverer(int s, bool on) { Set(unitFlags, s, kHoverer, on); }
  void SetRammer(int s, bool on) { Set(unitFlags, s, kRammer, on); }
  void SetBoat(int s, bool on) { Set(unitFlags, s, kBoat, on); }
  void SetCanEnterWater(int s, bool on) { Set(unitFlags, s, kCanEnterWater, on); }
  void SetIgnoresDangerousTerrain(int s, bool on) {
    Set(abilityFlags, s, kIgnoresDangerousTerrain, on);
  }
  void SetIgnoresMovementModifiers(int s, bool on) {
    Set(abilityFlags, s, kIgnoresMovementModifiers, on);
  }
  void SetAffectedByGas(int s, bool on) { Set(abilityFlags, s, kAffectedByGas, on); }
  void SetThermalScanner(int s, bool on) { Set(abilityFlags, s, kThermalScanner, on); }
  void SetBiological(int s, bool on) { Set(abilityFlags, s, kBiological, on); }
  void SetShowsOnThermalScans(int s, bool on) { Set(abilityFlags, s, kShowsOnThermalScans, on); }
  void SetTransportable(int s, bool on) { Set(roleFlags, s, kTransportable, on); }
  void SetCanOccupyObjective(int s, bool on) { Set(roleFlags, s, kCanOccupyObjective, on); }
  void SetCanHoldRecoverObject(int s, bool on) { Set(roleFlags, s, kCanHoldRecoverObject, on); }
  void SetCanChangeStance(int s, bool on) { Set(stanceChange, s, kCanChangeStance, on); }

  bool IsHoverer() const { return IsHoverer(CurrentStance()); }
  bool IsRammer() const { return IsRammer(CurrentStance()); }
  bool IsBoat() const { return IsBoat(CurrentStance()); }
  bool CanEnterWater() const { return CanEnterWater(CurrentStance()); }
  bool IgnoresDangerousTerrain() const { return IgnoresDangerousTerrain(CurrentStance()); }
  bool IgnoresMovementModifiers() const { return IgnoresMovementModifiers(CurrentStance()); }
  bool AffectedByGas() const { return AffectedByGas(CurrentStance()); }
  bool HasThermalScanner() const { return HasThermalScanner(CurrentStance()); }
  bool IsBiological() const { return IsBiological(CurrentStance()); }
  bool ShowsOnThermalScans() const { return ShowsOnThermalScans(CurrentStance()); }
  bool IsTransportable() const { return IsTransportable(CurrentStance()); }
  bool CanOccupyObjective() const { return CanOccupyObjective(CurrentStance()); }
  bool CanHoldRecoverObject() const { return CanHoldRecoverObject(CurrentStance()); }
  bool CanChangeStance() const { return CanChangeStance(CurrentStance()); }

  void SetHoverer(bool on) { SetHoverer(CurrentStance(), on); }
  void SetRammer(bool on) { SetRammer(CurrentStance(), on); }
  void SetBoat(bool on) { SetBoat(CurrentStance(), on); }
  void SetCanEnterWater(bool on) { SetCanEnterWater(CurrentStance(), on); }
  void SetIgnoresDangerousTerrain(bool on) { SetIgnoresDangerousTerrain(CurrentStance(), on); }
  void SetIgnoresMovementModifiers(bool on) { SetIgnoresMovementModifiers(CurrentStance(), on); }
  void SetAffectedByGas(bool on) { SetAffectedByGas(CurrentStance(), on); }
  void SetThermalScanner(bool on) { SetThermalScanner(CurrentStance(), on); }
  void SetBiological(bool on) { SetBiological(CurrentStance(), on); }
  void SetShowsOnThermalScans(bool on) { SetShowsOnThermalScans(CurrentStance(), on); }
  void SetTransportable(bool on) { SetTransportable(CurrentStance(), on); }
  void SetCanOccupyObjective(bool on) { SetCanOccupyObjective(CurrentStance(), on); }
  void SetCanHoldRecoverObject(bool on) { SetCanHoldRecoverObject(CurrentStance(), on); }
  void SetCanChangeStance(bool on) { SetCanChangeStance(CurrentStance(), on); }

  // --- Morale ------------------------------------------------------------------
  // -10..10, or 100 for "never routs" (byte 21). A damaged byte above 21 reads as 0.
  int Morale(int stance) const;
  int Morale() const { return Morale(CurrentStance()); }
  // -10..10 stored plus 10, 100 as 21, anything else as 10 (shown 0).
  void SetMorale(int stance, int value);
  void SetMorale(int value) { SetMorale(CurrentStance(), value); }

  // --- Inspiration modifier: -10..10 in bits 0-5 of `inspirationShadow` --------
  // Reads the six bits minus 10, as a file holds them.
  int InspirationModifier(int stance) const;
  int InspirationModifier() const { return InspirationModifier(CurrentStance()); }
  // Clamped to -10..10; the shadow bits stay.
  void SetInspirationModifier(int stance, int value);
  void SetInspirationModifier(int value) { SetInspirationModifier(CurrentStance(), value); }

  // --- Shadow height 0..15 ---------------------------------------------------
  // Bits 0-1 sit in bits 6-7 of `inspirationShadow`, bits 2-3 in bits 5-6 of
  // `abilityFlags`.
  int ShadowHeight(int stance) const;
  int ShadowHeight() const { return ShadowHeight(CurrentStance()); }
  // Clamped to 0..15; every other bit of both bytes stays.
  void SetShadowHeight(int stance, int height);
  void SetShadowHeight(int height) { SetShadowHeight(CurrentStance(), height); }

  // --- Weapon slots ------------------------------------------------------------
  // The weapon number 0..199, or -1 for an empty slot. A damaged byte naming no
  // weapon (200..254) reads as -1 too, so callers can index the weapons table.
  int Weapon(int stance, int slot) const;
  int Weapon(int slot) const { return Weapon(CurrentStance(), slot); }
  // -1 (or anything that names no weapon) is stored as the empty mark 0xFF.
  void SetWeapon(int stance, int slot, int weapon);
  void SetWeapon(int slot, int weapon) { SetWeapon(CurrentStance(), slot, weapon); }

  // Which square of the unit's footprint the weapon sits on: bits 0-3 of
  // `slotFlags`. The setter clamps to 0..15 and keeps the other bits.
  int Placement(int stance, int slot) const;
  int Placement(int slot) const { return Placement(CurrentStance(), slot); }
  void SetPlacement(int stance, int slot, int placement);
  void SetPlacement(int slot, int placement) { SetPlacement(CurrentStance(), slot, placement); }

  bool CanDrop(int stance, int slot) const { return SlotHas(stance, slot, kCanDrop); }
  bool CanFill(int stance, int slot) const { return SlotHas(stance, slot, kCanFill); }
  void SetCanDrop(int stance, int slot, bool on) { SlotSet(stance, slot, kCanDrop, on); }
  void SetCanFill(int stance, int slot, bool on) { SlotSet(stance, slot, kCanFill, on); }
  bool CanDrop(int slot) const { return CanDrop(CurrentStance(), slot); }
  bool CanFill(int slot) const { return CanFill(CurrentStance(), slot); }
  void SetCanDrop(int slot, bool on) { SetCanDrop(CurrentStance(), slot, on); }
  void SetCanFill(int slot, bool on) { SetCanFill(CurrentStance(), slot, on); }

  // --- Stance change cost --------------------------------------------------------
  // Movement points needed to change to the other stance: bits 0-6 of
  // `stanceChange` times 25.
  int StanceChangePoints(int stance) const;
  int StanceChangePoints() const { return StanceChangePoints(CurrentStance()); }
  // Stored divided by 25, the remainder dropped, limited to what seven bits
  // hold (0..127); the can-change bit stays.
  void SetStanceChangePoints(int stance, int cost);
  void SetStanceChangePoints(int cost) { SetStanceChangePoints(CurrentStance(), cost); }

  // --- Death scene 0..5 in bits 5-7 of `roleFlags` ----------------------------------
  // 0 none, 1 1x1, 2 3x3, 3 5x5 explosion, 4 smoke, 5 gas; a file may hold 6 or 7.
  int DeathScene(int stance) const;
  int DeathScene() const { return DeathScene(CurrentStance()); }
  // Clamped to 0..7, the three bits; the other role flags stay.
  void SetDeathScene(int stance, int scene);
  void SetDeathScene(int scene) { SetDeathScene(CurrentStance(), scene); }

  // --- Victory points: -50..+50 stored plus 50 -----------------------------------
  int VictoryPointsValue(int stance) const { return victoryPoints[StanceIndex(stance)] - 50; }
  int VictoryPointsValue() const { return VictoryPointsValue(CurrentStance()); }
  // Stored plus 50 in one byte, wrapping as the byte does.
  void SetVictoryPointsValue(int stance, int value);
  void SetVictoryPointsValue(int value) { SetVictoryPointsValue(CurrentStance(), value); }

  // --- Toughness --------------------------------------------------------------------
  // (front + 2 x side + rear) / 4, remainder dropped.
  int AverageToughness(int stance) const;
  int AverageToughness() const { return AverageToughness(CurrentStance()); }

  // --- Pictures ----------------------------------------------------------------------
  CPoint Graphic(int s) const { return {graphicX[StanceIndex(s)], graphicY[StanceIndex(s)]}; }
  void SetGraphic(int s, CPoint p) {
    graphicX[StanceIndex(s)] = p.x;
    graphicY[StanceIndex(s)] = p.y;
  }
  CPoint Portrait(int s) const { return {portraitX[StanceIndex(s)], portraitY[StanceIndex(s)]}; }
  void SetPortrait(int s, CPoint p) {
    portraitX[StanceIndex(s)] = p.x;
    portraitY[StanceIndex(s)] = p.y;
  }

  friend bool operator==(const CUnitStats&, const CUnitStats&) = default;

  // Stance fields in stream and table order; see the records for their defaults.
  PerStance<std::string> name;
  PerStance<uint8_t> unitFlags{};
  PerStance<uint8_t> abilityFlags{};
  PerStance<uint8_t> scanRange{};
  PerStance<uint8_t> inspirationDistance{};
  PerStance<uint8_t> inspirationShadow{};
  PerStance<uint8_t> weaponSkill{};
  PerSlot<uint8_t> slotWeapon{};
  PerSlot<uint8_t> slotFlags{};
  PerSlot<uint8_t> slotGroup{};     // 0-5, shown 1-6
  PerSlot<int32_t> slotArcStart{};  // direction 0-7, 5-7 meaning -135..-45 degrees
  PerSlot<int32_t> slotArcEnd{};
  PerStance<int32_t> movement{};
  PerStance<int32_t> viewingArc{};  // degrees, 0-360 in steps of 45
  PerStance<uint8_t> spareStanceByte{};
  PerStance<uint8_t> turningRatio{};
  uint8_t wounds = 0;
  PerStance<uint8_t> stunSave{};
  PerStance<uint8_t> toughnessFront{};
  PerStance<uint8_t> toughnessSide{};
  PerStance<uint8_t> toughnessRear{};
  PerStance<uint8_t> damageSave{};
  uint8_t points = 0;
  PerStance<uint8_t> stealth{};
  PerStance<uint8_t> morale{};
  PerStance<uint8_t> acceleration{};
  PerStance<uint8_t> enduranceRecovery{};
  PerAmmoType ammoToughness{};  // percent, [ammoType][stance]
  PerStance<uint8_t> stanceChange{};
  uint8_t currentStance = 0;
  PerStance<int32_t> graphicX{};
  PerStance<int32_t> graphicY{};
  PerStance<uint8_t> victoryPoints{};  // value + 50
  PerStance<uint8_t> regenChance{};
  PerStance<uint8_t> regenMin{};
  PerStance<uint8_t> regenMax{};
  PerStance<uint8_t> roleFlags{};
  PerStance<uint8_t> deathSceneChance{};
  PerStance<int32_t> portraitX{};
  PerStance<int32_t> portraitY{};
  PerStance<uint8_t> repairsPerTurn{};
  PerStance<uint8_t> rearmsPerTurn{};
  PerStance<std::string> soundAcknowledge;
  PerStance<std::string> soundDying;
  PerStance<std::string> soundPanic;
  PerStance<std::string> soundRecover;
  PerStance<int32_t> weaponStrengthMod{};
  PerStance<uint8_t> deathDamageMin{};  // value + 100
  PerStance<uint8_t> deathDamageMax{};  // value + 100
  PerStance<uint8_t> deathStrength{};   // value + 100
  PerStance<uint8_t> deathSave{};       // value + 100

 protected:
  // The defaults both records share. Leaves the graphic positions and the
  // fields an army unit takes from its creator (stance, stance change,
  // victory points, regeneration) alone; each record sets those itself.
  void SetSharedDefaults(const char* defaultName);

  // Version 0 files had no second stance: give it the first stance's values
  // (the fields both records' old layouts carried), with no ammunition
  // modifiers and the shadow height's high bits moved to where they are now.
  void FillAmmoToughness(uint8_t value);
  void CopyFirstStanceToSecond();
  void MergeOldShadowHeight();
  // Versions before 2 have no victory points or regeneration; before 3 none of
  // the role, portrait, transport, sound and death-scene values.
  void SetVictoryDefaults();
  void SetRoleDefaults();

  // The stream pieces both layouts hold in the same order.
  void LoadWeaponSlots(CArchive& ar, int stance);
  void StoreWeaponSlots(CArchive& ar, int stance) const;
  void LoadVictoryBlock(CArchive& ar);
  void StoreVictoryBlock(CArchive& ar) const;
  void LoadAmmoToughness(CArchive& ar, int stance);
  void StoreAmmoToughness(CArchive& ar, int stance) const;
  // The runs both stances of both layouts begin and end with: the name up to the turning
  // ratio, and the stun save up to the endurance recovery.
  void LoadStanceOpening(CArchive& ar, int stance);
  void StoreStanceOpening(CArchive& ar, int stance) const;
  void LoadStanceClosing(CArchive& ar, int stance);
  void StoreStanceClosing(CArchive& ar, int stance) const;
  // Block B, the second stance, from the first stance's ammunition modifiers on.
  // An army unit keeps its second scheme byte after the morale byte (`schemeByte`,
  // null for a template); a template keeps its second unit picture after the scan
  // range (`withGraphic`).
  void LoadSecondStance(CArchive& ar, uint8_t* schemeByte, bool withGraphic);
  void StoreSecondStance(CArchive& ar, const uint8_t* schemeByte, bool withGraphic) const;
  // Block D apart from its points, whose order the two layouts give differently.
  void LoadRoleBytes(CArchive& ar);
  void StoreRoleBytes(CArchive& ar) const;
  void LoadRoleTail(CArchive& ar);
  void StoreRoleTail(CArchive& ar) const;

  // Every per-stance value a report prints apart from the unit picture agrees
  // in both stances (the hover and transport bits of `unitFlags` may differ).
  bool StanceStatsIdentical() const;

 private:
  static void SetBit(uint8_t& b, uint8_t bit, bool on) {
    b = on ? uint8_t(b | bit) : uint8_t(b & ~bit);
  }
  static bool Has(const PerStance<uint8_t>& f, int s, uint8_t bit) {
    return (f[StanceIndex(s)] & bit) != 0;
  }
  static void Set(PerStance<uint8_t>& f, int s, uint8_t bit, bool on) {
    SetBit(f[StanceIndex(s)], bit, on);
  }
  static bool ValidSlot(int slot) { return slot >= 0 && slot < kWeaponSlots; }
  bool SlotHas(int stance, int slot, uint8_t bit) const {
    return ValidSlot(slot) && (slotFlags[slot][StanceIndex(stance)] & bit) != 0;
  }
  void SlotSet(int stance, int slot, uint8_t bit, bool on) {
    if (ValidSlot(slot)) SetBit(slotFlags[slot][StanceIndex(stance)], bit, on);
  }
};
