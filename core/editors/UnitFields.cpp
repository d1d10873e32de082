/*
 * Moves one stance of a unit record into the flat values of UnitFields and back, and holds the
 * edits, copies, resets and point estimate that work on the same record. Loading runs through
 * LoadShared and LoadWeaponSlot; storing runs through StoreCommon, then either the limits of
 * StoreLimited or the raw bytes of WriteBackArmyUnit. The record's current stance picks the array
 * element, so a stance change between load and store would send the shown values to the wrong
 * stance. Some helpers write the record at once, others leave a change in the fields until the
 * next store, so callers must know which they use.
 */
#include "editors/UnitFields.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "model/COVDoc.h"
#include "model/Geometry.h"
#include "reports/NumberText.h"

namespace ov {

namespace {

// Indexed by DeathSceneItem, so the order must follow that enum. An enum item added without a text
// here would leave a null pointer at the end.
constexpr std::array<const char*, kDeathSceneItems> kDeathSceneTexts = {
    "No Explosion",  "1x1 Explosion", "3x3 Explosion",
    "5x5 Explosion", "Smoke Billows", "Gas Billows"};
constexpr std::array<const char*, 3> kSizeTexts = {"1x1", "2x2", "3x3"};

// A "byte" field: the entered number modulo 256 (so -5 is 251), as the byte keeps it.
uint8_t Byte(int value) { return static_cast<uint8_t>(value); }
// The byte of `value` + `offset`, modulo 256 as well: any typed number, with no overflow.
uint8_t Byte(int value, int offset) {
  // Unsigned addition wraps by definition, where a signed sum near the int limits would be
  // undefined. -30 with offset 100 gives 70, 200 with offset 100 gives 300 and so 44, and 0 with
  // offset -1 gives 255.
  return static_cast<uint8_t>(static_cast<unsigned>(value) + static_cast<unsigned>(offset));
}
// A byte field with an upper limit, after the modulo.
uint8_t ByteAtMost(int value, int most) {
  // The limit sees the wrapped byte, not the typed number: with a limit of 100, 300 becomes 44,
  // while -5 becomes 251 and then 100.
  return static_cast<uint8_t>(std::min<int>(Byte(value), most));
}
// A byte field where 0 means 1, with an upper limit.
uint8_t ByteOneTo(int value, int most) {
  // The zero test comes after the modulo, so 256 wraps to 0 and ends as 1 too.
  const uint8_t b = ByteAtMost(value, most);
  return b == 0 ? 1 : b;
}
// A biased death-scene value: -100..100 stored plus 100.
uint8_t Biased(int value) { return static_cast<uint8_t>(std::clamp(value, -100, 100) + 100); }

// What a record of either kind shows; the capacity is the one value kept differently.
UnitFields LoadShared(const CUnitStats& u, int capacity, int weaponSlot) {
  // Members indexed by s belong to the shown stance. Wounds, points and the vehicle and transport
  // flags have no stance index: editing them while one stance is shown changes them for both.
  const int s = u.CurrentStance();
  UnitFields f;
  f.name = u.name[s];
  f.size = u.Size(s);
  f.vehicle = u.IsVehicle();
  f.boat = u.IsBoat(s);
  f.hoverer = u.IsHoverer(s);
  f.rammer = u.IsRammer(s);
  f.canEnterWater = u.CanEnterWater(s);
  f.thermalScanner = u.HasThermalScanner(s);
  f.scanRange = u.scanRange[s];
  f.affectedByGas = u.AffectedByGas(s);
  f.ignoresDangerousTerrain = u.IgnoresDangerousTerrain(s);
  f.ignoresMovementModifiers = u.IgnoresMovementModifiers(s);
  f.biological = u.IsBiological(s);
  f.showsOnThermalScans = u.ShowsOnThermalScans(s);
  f.morale = u.Morale(s);
  f.weaponSkill = u.weaponSkill[s];
  f.movement = u.movement[s];
  f.acceleration = u.acceleration[s];
  f.turningRatio = u.turningRatio[s];
  f.shadowHeight = u.ShadowHeight(s);
  f.wounds = u.wounds;
  f.enduranceRecovery = u.enduranceRecovery[s];
  f.victoryPoints = u.VictoryPointsValue(s);
  f.regenChance = u.regenChance[s];
  f.regenMin = u.regenMin[s];
  f.regenMax = u.regenMax[s];
  f.transportable = u.IsTransportable(s);
  f.toughnessFront = u.toughnessFront[s];
  f.toughnessSide = u.toughnessSide[s];
  f.toughnessRear = u.toughnessRear[s];
  f.damageSave = u.damageSave[s];
  f.stunSave = u.stunSave[s];
  f.points = u.points;
  f.stealth = u.stealth[s];
  f.inspirationModifier = u.InspirationModifier(s);
  f.inspirationDistance = u.inspirationDistance[s];
  f.weaponStrengthMod = u.weaponStrengthMod[s];
  f.canOccupyObjective = u.CanOccupyObjective(s);
  f.canHoldRecoverObject = u.CanHoldRecoverObject(s);
  f.graphicX = u.graphicX[s];
  f.graphicY = u.graphicY[s];
  f.portraitX = u.portraitX[s];
  f.portraitY = u.portraitY[s];
  f.transport = u.IsTransport();
  f.transportCapacity = capacity;
  f.repairsPerTurn = u.repairsPerTurn[s];
  f.rearmsPerTurn = u.rearmsPerTurn[s];
  // Types 6 and 7 have no item: the list shows none.
  f.deathScene = u.DeathScene(s) < kDeathSceneItems ? u.DeathScene(s) : -1;
  f.deathSceneChance = u.deathSceneChance[s];
  // These four are stored with 100 added, so a stored 70 shows as -30. Biased and the two-argument
  // Byte are the way back.
  f.deathDamageMin = u.deathDamageMin[s] - 100;
  f.deathDamageMax = u.deathDamageMax[s] - 100;
  f.deathStrength = u.deathStrength[s] - 100;
  f.deathSave = u.deathSave[s] - 100;
  f.soundAcknowledge = u.soundAcknowledge[s];
  f.soundPanic = u.soundPanic[s];
  f.soundRecover = u.soundRecover[s];
  f.soundDying = u.soundDying[s];
  f.stanceChangePoints = u.StanceChangePoints(s);
  f.canChangeStance = u.CanChangeStance(s);
  // Loaded for display; neither way of storing writes it back, so a changed value in the fields
  // has no effect on the record.
  f.viewingAngle = u.viewingArc[s];
  // Must be set before LoadWeaponSlot, which reads the slot number from the fields to know which
  // slot to show.
  f.weaponSlot = std::clamp(weaponSlot, 0, CUnitStats::kWeaponSlots - 1);
  LoadWeaponSlot(u, f);
  return f;
}

// The values both ways of storing treat alike: texts, flags, lists, positions and the
// values that go through the record's own encoders.
void StoreCommon(CUnitStats& u, const UnitFields& f) {
  const int s = u.CurrentStance();
  u.name[s] = f.name;
  // A size outside 1..3, such as the 0 that SizeFromText returns for an unknown text, keeps the
  // record's size. The weapon placements are not reset here; ChangeSize does that.
  if (f.size >= 1 && f.size <= 3) u.SetSize(s, f.size);
  u.SetVehicle(f.vehicle);
  u.SetBoat(s, f.boat);
  u.SetHoverer(s, f.hoverer);
  u.SetRammer(s, f.rammer);
  u.SetCanEnterWater(s, f.canEnterWater);
  u.SetThermalScanner(s, f.thermalScanner);
  u.SetAffectedByGas(s, f.affectedByGas);
  u.SetIgnoresDangerousTerrain(s, f.ignoresDangerousTerrain);
  u.SetIgnoresMovementModifiers(s, f.ignoresMovementModifiers);
  u.SetBiological(s, f.biological);
  u.SetShowsOnThermalScans(s, f.showsOnThermalScans);
  u.SetMorale(s, f.morale);
  u.SetShadowHeight(s, f.shadowHeight);
  u.SetVictoryPointsValue(s, f.victoryPoints);
  u.SetTransportable(s, f.transportable);
  u.SetInspirationModifier(s, f.inspirationModifier);
  u.SetCanOccupyObjective(s, f.canOccupyObjective);
  u.SetCanHoldRecoverObject(s, f.canHoldRecoverObject);
  u.SetGraphic(s, {f.graphicX, f.graphicY});
  u.SetPortrait(s, {f.portraitX, f.portraitY});
  u.SetTransport(f.transport);
  // The -1 that LoadShared gives for types 6 and 7 is skipped, so loading and storing such a
  // record keeps its type.
  if (f.deathScene >= 0 && f.deathScene < kDeathSceneItems) u.SetDeathScene(s, f.deathScene);
  u.soundAcknowledge[s] = f.soundAcknowledge;
  u.soundPanic[s] = f.soundPanic;
  u.soundRecover[s] = f.soundRecover;
  u.soundDying[s] = f.soundDying;
  u.SetStanceChangePoints(s, f.stanceChangePoints);
  u.SetCanChangeStance(s, f.canChangeStance);
}

// The numbers with the limits of the template editor's table.
void StoreLimited(CUnitStats& u, const UnitFields& f) {
  StoreCommon(u, f);
  const int s = u.CurrentStance();
  u.scanRange[s] = ByteAtMost(f.scanRange, 100);
  u.weaponSkill[s] = ByteOneTo(f.weaponSkill, 100);
  // Clamped without the modulo, unlike the byte fields around it: 300 gives 100 and -5 gives 0,
  // where the scan range would give 44 and 100.
  u.movement[s] = std::clamp(f.movement, 0, 100);
  u.acceleration[s] = ByteOneTo(f.acceleration, 20);
  u.turningRatio[s] = ByteAtMost(f.turningRatio, 20);
  u.wounds = ByteOneTo(f.wounds, 250);
  u.enduranceRecovery[s] = ByteAtMost(f.enduranceRecovery, 100);
  // The three regeneration values have no upper limit beyond the byte itself, so 0..255 can be
  // stored.
  u.regenChance[s] = Byte(f.regenChance);
  u.regenMin[s] = Byte(f.regenMin);
  u.regenMax[s] = Byte(f.regenMax);
  u.toughnessFront[s] = ByteAtMost(f.toughnessFront, 100);
  u.toughnessSide[s] = ByteAtMost(f.toughnessSide, 100);
  u.toughnessRear[s] = ByteAtMost(f.toughnessRear, 100);
  u.damageSave[s] = ByteAtMost(f.damageSave, 100);
  u.stunSave[s] = ByteAtMost(f.stunSave, 100);
  u.points = ByteAtMost(f.points, 250);
  u.stealth[s] = ByteAtMost(f.stealth, 100);
  u.inspirationDistance[s] = ByteOneTo(f.inspirationDistance, 100);
  u.weaponStrengthMod[s] = std::clamp(f.weaponStrengthMod, -100, 1000);
  // Clamping before the cast keeps large entries at the limit: 300 is stored as 100, not as 44.
  u.repairsPerTurn[s] = static_cast<uint8_t>(std::clamp(f.repairsPerTurn, 0, 100));
  u.rearmsPerTurn[s] = static_cast<uint8_t>(std::clamp(f.rearmsPerTurn, 0, 100));
  u.deathSceneChance[s] = static_cast<uint8_t>(std::clamp(f.deathSceneChance, 0, 100));
  // The shown range -100..100 becomes 0..200, which fits the byte; LoadShared takes the 100 off
  // again.
  u.deathDamageMin[s] = Biased(f.deathDamageMin);
  u.deathDamageMax[s] = Biased(f.deathDamageMax);
  u.deathStrength[s] = Biased(f.deathStrength);
  u.deathSave[s] = Biased(f.deathSave);
  // Writes just the slot the fields show. The other slots were stored when SelectWeaponSlot left
  // them.
  StoreWeaponSlot(u, f);
}

// Shared by both record kinds so that their limits agree. The modulo comes first here as well: 260
// gives 4 and -1 gives 10.
int CapacityAtMost10(int value) { return ByteAtMost(value, 10); }

// The weapon term of the estimate: the largest sum of one weapon group.
int LargestGroupSum(const CUnitStats& u, const std::vector<CWeapons>& weapons, bool& anyWeapon) {
  const int s = u.CurrentStance();
  // Indexed by the stored group byte, which is not checked here. 256 sums cover whatever value a
  // byte can hold, including groups beyond the six the editor offers.
  std::array<int, 256> sums{};
  anyWeapon = false;
  for (int k = 0; k < CUnitStats::kWeaponSlots; ++k) {
    const int w = u.Weapon(s, k);
    // An empty slot (-1) or a weapon number beyond the table adds nothing and does not count as a
    // weapon.
    if (w < 0 || w >= static_cast<int>(weapons.size())) continue;
    const CWeapons& weapon = weapons[static_cast<size_t>(w)];
    int strength = weapon.damageStrength;
    // The reduction applies once, even when both ammo and range are low, and rounds down: strength
    // 10 counts as 7.
    if (weapon.ammo < 5 || weapon.maxRange < 3) strength = strength * 3 / 4;
    sums[u.slotGroup[k][s]] += strength;
    // Set even when the strength is 0, so the caller can tell a weapon that adds nothing from no
    // weapon at all.
    anyWeapon = true;
  }
  return *std::max_element(sums.begin(), sums.end());
}

// Adds up the stance's qualities and scales the total down. For example, toughness 40, 4 wounds,
// stealth 50, weapon term 20, movement 40, morale 0 and no special abilities give 40 + 40 + 40 +
// 20 + 100 = 240, and 240 / 8 = 30 points.
int StanceScore(const CUnitStats& u, int capacity, int weaponTerm) {
  const int s = u.CurrentStance();
  const int t = u.AverageToughness(s);
  // Wide enough for any movement an army unit's editor stores as entered.
  int64_t score = t;
  // One bonus at most: toughness 81 to 90 adds 60, and 91 or more adds 100 instead.
  if (t > 90)
    score += 100;
  else if (t > 80)
    score += 60;
  // A lower stealth number scores higher: 0 to 9 adds 100, 10 to 39 adds 60, and 40 or more adds
  // nothing.
  if (u.stealth[s] < 10)
    score += 100;
  else if (u.stealth[s] < 40)
    score += 60;
  score += u.wounds * 10;
  // Multiplied before dividing to lose less to rounding: toughness 41 with 3 wounds gives 123 / 4
  // = 30.
  score += t * u.wounds / 4;
  score += weaponTerm;
  const int modifier = u.InspirationModifier(s);
  const int range = u.inspirationDistance[s];
  // The sign is dropped, so a modifier of -2 at distance 3 adds 30 just as +2 does.
  if (range != 0 && modifier != 0) score += std::abs(modifier * range * 5);
  // Staying off thermal scans is worth 100, and a scanner adds to that by range. The rate doubles
  // at 20: range 19 adds 95, range 20 adds 200.
  int thermal = u.ShowsOnThermalScans(s) ? 0 : 100;
  if (u.HasThermalScanner(s))
    thermal += u.scanRange[s] < 20 ? 5 * u.scanRange[s] : 10 * u.scanRange[s];
  score += thermal;
  if (u.IsTransport()) score += 5 * capacity;
  if (!u.IsVehicle() && u.enduranceRecovery[s] > 75) score += 16;
  if (!u.AffectedByGas(s)) score += 16;
  if (u.IsVehicle() && u.IsRammer(s)) score += t / 2;
  // The division comes first and drops the remainder, so movement 40 to 43 all add 100. The 64-bit
  // type keeps the product from overflowing.
  score += int64_t{u.movement[s]} / 4 * 10;
  const int morale = u.Morale(s);
  const int size = u.Size(s);
  if (morale < -4) score += 20 * size;
  if (morale == CUnitStats::kNeverRouts) score += 20 * size;
  // These two tests add up: at size 2, morale 5 loses 40 and morale 7 loses 80.
  if (morale > 3) score -= 20 * size;
  if (morale > 6) score -= 20 * size;
  // Clamped after the division and before the cast, so the result fits an int: a score of 7 gives
  // 0 and then 1, and 2400 gives 300 and then 250.
  return static_cast<int>(std::clamp<int64_t>(score / 8, 1, 250));
}

// A template so that the call below picks the overload for the record's own kind, with its weapon
// term and capacity. The record cannot be const because its stance is switched while scoring.
template <class Record>
int EstimateBoth(Record& unit, const std::vector<CWeapons>& weapons) {
  // Current stance first, then the other; two switches bring it back.
  int best = 0;
  for (int pass = 0; pass < CUnitStats::kStances; ++pass) {
    best = std::max(best, EstimateStancePoints(unit, weapons));
    unit.SetCurrentStance(1 - unit.CurrentStance());
  }
  return best;
}

// The store must come before the switch, or the edits would be lost or land in the other stance.
// The reload replaces all the fields, so whole-unit values come back as limited: wounds typed as 0
// show as 1.
template <class Record>
void Switch(Record& unit, UnitFields& fields) {
  StoreUnitFields(unit, fields);
  unit.SetCurrentStance(1 - unit.CurrentStance());
  fields = LoadUnitFields(unit, fields.weaponSlot);
}

}  // namespace

// Positions outside the list, including the -1 for no item, give an empty text.
const char* DeathSceneText(int item) {
  return item >= 0 && item < kDeathSceneItems ? kDeathSceneTexts[static_cast<size_t>(item)] : "";
}

const char* SizeText(int size) {
  return size >= 1 && size <= 3 ? kSizeTexts[static_cast<size_t>(size - 1)] : "";
}

// Matches the list texts exactly. StoreCommon takes the 0 as "keep the size".
int SizeFromText(const std::string& text) {
  for (int size = 1; size <= 3; ++size)
    if (text == kSizeTexts[static_cast<size_t>(size - 1)]) return size;
  return 0;
}

// ---- Loading and storing ---------------------------------------------------------------

UnitFields LoadUnitFields(const CUnit& unit, int weaponSlot) {
  // A template has no template slot or veteran information of its own, so those two fields keep
  // their defaults.
  return LoadShared(unit, unit.TransportCapacity(), weaponSlot);
}

// The two extra values are for display; no store function writes them back.
UnitFields LoadUnitFields(const CArmy& unit, int weaponSlot) {
  UnitFields f = LoadShared(unit, unit.TransportCapacity(), weaponSlot);
  f.templateSlot = unit.templateSlot;
  f.veteranInfo = VeteranText(unit);
  return f;
}

void StoreUnitFields(CUnit& unit, const UnitFields& fields) {
  StoreLimited(unit, fields);
  // A template keeps the capacity as a plain byte, while an army unit goes through its own setter,
  // which is why the two overloads exist.
  unit.transportCapacity = static_cast<uint8_t>(CapacityAtMost10(fields.transportCapacity));
}

void StoreUnitFields(CArmy& unit, const UnitFields& fields) {
  StoreLimited(unit, fields);
  unit.SetTransportCapacity(CapacityAtMost10(fields.transportCapacity));
}

void SwitchStance(CUnit& unit, UnitFields& fields) { Switch(unit, fields); }
void SwitchStance(CArmy& unit, UnitFields& fields) { Switch(unit, fields); }

void WriteBackArmyUnit(CArmy& u, const UnitFields& f) {
  // Even in this write-back, a size outside 1..3 or a death scene outside the list leaves the
  // record's value alone.
  StoreCommon(u, f);
  const int s = u.CurrentStance();
  u.scanRange[s] = Byte(f.scanRange);
  u.weaponSkill[s] = Byte(f.weaponSkill);
  // Movement and the weapon strength modifier are kept at full width, not cut to a byte, so a
  // large entry reaches the record whole.
  u.movement[s] = f.movement;
  u.acceleration[s] = Byte(f.acceleration);
  u.turningRatio[s] = Byte(f.turningRatio);
  u.wounds = Byte(f.wounds);
  u.enduranceRecovery[s] = Byte(f.enduranceRecovery);
  u.regenChance[s] = Byte(f.regenChance);
  u.regenMin[s] = Byte(f.regenMin);
  u.regenMax[s] = Byte(f.regenMax);
  u.toughnessFront[s] = Byte(f.toughnessFront);
  u.toughnessSide[s] = Byte(f.toughnessSide);
  u.toughnessRear[s] = Byte(f.toughnessRear);
  u.damageSave[s] = Byte(f.damageSave);
  u.stunSave[s] = Byte(f.stunSave);
  u.points = Byte(f.points);
  u.stealth[s] = Byte(f.stealth);
  u.inspirationDistance[s] = Byte(f.inspirationDistance);
  u.weaponStrengthMod[s] = f.weaponStrengthMod;
  u.repairsPerTurn[s] = Byte(f.repairsPerTurn);
  u.rearmsPerTurn[s] = Byte(f.rearmsPerTurn);
  u.deathSceneChance[s] = Byte(f.deathSceneChance);
  // Stored with 100 added and no clamp: -30 becomes 70, but 200 becomes 44 and shows as -56 at the
  // next load.
  u.deathDamageMin[s] = Byte(f.deathDamageMin, 100);
  u.deathDamageMax[s] = Byte(f.deathDamageMax, 100);
  u.deathStrength[s] = Byte(f.deathStrength, 100);
  u.deathSave[s] = Byte(f.deathSave, 100);
  u.SetTransportCapacity(f.transportCapacity);
  // The slot number is used as an index as it stands, so it must be within 0..5, as LoadWeaponSlot
  // and SelectWeaponSlot leave it.
  u.SetWeapon(s, f.weaponSlot, f.weapon);
  // The shown group is 1-based and the stored one 0-based: 1 is stored as 0, and an entered 0
  // wraps to 255.
  u.slotGroup[static_cast<size_t>(f.weaponSlot)][s] = Byte(f.weaponGroup, -1);
  u.SetCanDrop(s, f.weaponSlot, f.canDrop);
  u.SetCanFill(s, f.weaponSlot, f.canFill);
}

// ---- Weapon slots ----------------------------------------------------------------------

void LoadWeaponSlot(const CUnitStats& unit, UnitFields& f) {
  const int s = unit.CurrentStance();
  const int k = std::clamp(f.weaponSlot, 0, CUnitStats::kWeaponSlots - 1);
  // The clamped number goes back into the fields, so later calls can use it as an index.
  f.weaponSlot = k;
  f.weapon = unit.Weapon(s, k);
  f.weaponGroup = unit.slotGroup[static_cast<size_t>(k)][s] + 1;
  f.canDrop = unit.CanDrop(s, k);
  f.canFill = unit.CanFill(s, k);
}

// The fields are const here, so values limited on the way in still show as typed until the next
// load. SetWeaponGroup and SetSlotWeapon limit the field itself first for that reason.
void StoreWeaponSlot(CUnitStats& unit, const UnitFields& f) {
  const int s = unit.CurrentStance();
  const int k = std::clamp(f.weaponSlot, 0, CUnitStats::kWeaponSlots - 1);
  unit.SetWeapon(s, k, std::clamp(f.weapon, kNoWeapon, kLastWeapon));
  // Clamped before the cast, unlike in WriteBackArmyUnit: a shown group of 0 counts as 1 and is
  // stored as 0, and 9 is stored as 5.
  unit.slotGroup[static_cast<size_t>(k)][s] =
      static_cast<uint8_t>(std::clamp(f.weaponGroup, kFirstWeaponGroup, kLastWeaponGroup) - 1);
  unit.SetCanDrop(s, k, f.canDrop);
  unit.SetCanFill(s, k, f.canFill);
}

// The old slot has to be stored before the slot number changes, or its values would be written
// into the new slot. Number 9 is limited to 6 and selects index 5.
void SelectWeaponSlot(CUnitStats& unit, UnitFields& fields, int number) {
  StoreWeaponSlot(unit, fields);
  fields.weaponSlot = std::clamp(number, kFirstWeaponSlotNumber, kLastWeaponSlotNumber) - 1;
  LoadWeaponSlot(unit, fields);
}

void SetWeaponGroup(CUnitStats& unit, UnitFields& fields, int group) {
  fields.weaponGroup = std::clamp(group, kFirstWeaponGroup, kLastWeaponGroup);
  // Stores the whole slot, so the weapon and both flags go into the record along with the group.
  StoreWeaponSlot(unit, fields);
}

void SetSlotWeapon(CUnitStats& unit, UnitFields& fields, int weapon) {
  fields.weapon = std::clamp(weapon, kNoWeapon, kLastWeapon);
  // Just the weapon is written; the group and the two flags wait in the fields for the next store.
  unit.SetWeapon(fields.weaponSlot, fields.weapon);
}

void StepPlacement(CUnitStats& unit, int weaponSlot, int step) {
  // A size of 0 (a damaged file) covers one square, as on the battlefield.
  const int size = unit.Footprint();
  const int squares = size * size;
  // A placement beyond the footprint (a damaged file) counts from the last square.
  const int p = std::min(unit.Placement(weaponSlot), squares - 1);
  // In C++ the remainder of a negative number is negative, so the square count is added before the
  // second remainder. On a 2x2 footprint, -1 from square 0 gives 3, and +1 from square 3 gives 0.
  unit.SetPlacement(weaponSlot, ((p + step) % squares + squares) % squares);
}

void StepFiringArc(CUnitStats& unit, int weaponSlot, ArcEnd end, int step) {
  if (weaponSlot < 0 || weaponSlot >= CUnitStats::kWeaponSlots) return;
  const int s = unit.CurrentStance();
  auto& arc = end == ArcEnd::kStart ? unit.slotArcStart : unit.slotArcEnd;
  int32_t& d = arc[static_cast<size_t>(weaponSlot)][s];
  // The first remainder brings a stored value outside 0..7 back near the range before stepping: 10
  // with +1 gives 3. Adding kDirections handles going below zero, so -1 from 0 gives 7.
  d = ((d % kDirections + step) % kDirections + kDirections) % kDirections;
}

// The old placements may not exist in the new footprint: square 8 of a 3x3 unit lies outside the
// 0..3 of a 2x2 one. Square 0 exists in each size.
void ChangeSize(CUnitStats& unit, int size) {
  unit.SetSize(size);
  for (int k = 0; k < CUnitStats::kWeaponSlots; ++k) unit.SetPlacement(k, 0);
}

// Just the sign of step counts. The record changes at once but the fields do not, so the shown
// angle has to be refreshed by the caller.
void StepViewingAngle(CUnitStats& unit, int step) {
  int32_t& angle = unit.viewingArc[unit.CurrentStance()];
  if (step < 0 && angle != 0) angle -= kViewingAngleStep;
  if (step > 0 && angle != kMaxViewingAngle) angle += kViewingAngleStep;
  // Matters for angles off the 45-degree steps: 20 stepped down gives -25 and then 0, and 350
  // stepped up gives 395 and then 360.
  angle = std::clamp(angle, 0, kMaxViewingAngle);
}

// ---- Texts -----------------------------------------------------------------------------

std::string StanceButtonText(const CUnitStats& unit) {
  return "Stance " + NumberText(unit.CurrentStance() + 1);
}

std::string WeaponSlotText(int weaponSlot) { return "Weapon " + NumberText(weaponSlot + 1); }

std::string WeaponGroupText(int group) { return "Weapon Group " + NumberText(group); }

std::string SlotWeaponText(const std::vector<CWeapons>& weapons, int weapon) {
  // The same test as in LargestGroupSum, so a number beyond the table reads as no weapon in the
  // text and in the estimate alike.
  if (weapon < 0 || weapon >= static_cast<int>(weapons.size())) return "No Weapon";
  return weapons[static_cast<size_t>(weapon)].name;
}

CPoint NorthEastPosition(const UnitFields& fields) {
  // One footprint width to the right of the stored picture: x 100 at size 2 gives 150, with y
  // unchanged.
  return {fields.graphicX + kSquarePixels * fields.size, fields.graphicY};
}

std::string VeteranText(const CArmy& unit) {
  // No battles means a new recruit, whatever the honors say. Otherwise each count picks its own
  // singular, as in "1 Battle, 0 Battle Honors".
  if (unit.battlesFought == 0) return "New Recruit";
  return NumberText(unit.battlesFought) + (unit.battlesFought == 1 ? " Battle, " : " Battles, ") +
         NumberText(unit.battleHonors) +
         (unit.battleHonors == 1 ? " Battle Honor" : " Battle Honors");
}

// ---- Copies ----------------------------------------------------------------------------

void CopyUnitStats(CUnit& target, const CUnit& source) {
  // The members that must stay are saved by value before the whole record is overwritten, then put
  // back. A member added to CUnit is therefore copied by default and needs a line here and below
  // if it should stay.
  const auto graphicX = target.graphicX, graphicY = target.graphicY;
  const auto viewingArc = target.viewingArc;
  const uint8_t stance = target.currentStance;
  target = source;
  target.graphicX = graphicX;
  target.graphicY = graphicY;
  target.viewingArc = viewingArc;
  target.currentStance = stance;
}

bool CopyTemplateStats(std::vector<CUnit>& templates, int source, int target) {
  const int n = static_cast<int>(templates.size());
  if (source < 0 || source >= n || target < 0 || target >= n) return false;
  // Copying a slot onto itself changes nothing but still counts as success.
  if (source != target)
    CopyUnitStats(templates[static_cast<size_t>(target)], templates[static_cast<size_t>(source)]);
  return true;
}

void CopyFromOtherStance(CUnitStats& u) {
  const int to = u.CurrentStance();
  const int from = 1 - to;
  // Works for members of different element types, as long as they are indexed by stance. The list
  // below is written out by hand, so a new per-stance member is left behind until it is added
  // there.
  auto copy = [&](auto& field) { field[to] = field[from]; };
  // The vehicle and transport bits belong to the whole unit and stay.
  constexpr uint8_t kWhole = CUnitStats::kVehicle | CUnitStats::kTransport;
  // The first part takes the other stance's bits without the whole-unit ones, and the second adds
  // back this stance's own whole-unit bits.
  u.unitFlags[to] =
      static_cast<uint8_t>((u.unitFlags[from] & ~kWhole) | (u.unitFlags[to] & kWhole));
  copy(u.name);
  copy(u.abilityFlags);
  copy(u.scanRange);
  copy(u.inspirationDistance);
  copy(u.inspirationShadow);
  copy(u.weaponSkill);
  // Slot members are indexed by slot first and stance second, so the copy is made for one slot's
  // pair at a time.
  for (int k = 0; k < CUnitStats::kWeaponSlots; ++k) {
    const auto i = static_cast<size_t>(k);
    copy(u.slotWeapon[i]);
    copy(u.slotFlags[i]);
    copy(u.slotGroup[i]);
    copy(u.slotArcStart[i]);
    copy(u.slotArcEnd[i]);
  }
  copy(u.movement);
  // Viewing arcs and picture positions are copied here, although CopyUnitStats leaves them alone
  // between units.
  copy(u.viewingArc);
  copy(u.spareStanceByte);
  copy(u.turningRatio);
  copy(u.stunSave);
  copy(u.toughnessFront);
  copy(u.toughnessSide);
  copy(u.toughnessRear);
  copy(u.damageSave);
  copy(u.stealth);
  copy(u.morale);
  copy(u.acceleration);
  copy(u.enduranceRecovery);
  for (auto& a : u.ammoToughness) copy(a);
  copy(u.stanceChange);
  copy(u.graphicX);
  copy(u.graphicY);
  copy(u.victoryPoints);
  copy(u.regenChance);
  copy(u.regenMin);
  copy(u.regenMax);
  copy(u.roleFlags);
  copy(u.deathSceneChance);
  copy(u.portraitX);
  copy(u.portraitY);
  copy(u.repairsPerTurn);
  copy(u.rearmsPerTurn);
  copy(u.soundAcknowledge);
  copy(u.soundDying);
  copy(u.soundPanic);
  copy(u.soundRecover);
  copy(u.weaponStrengthMod);
  copy(u.deathDamageMin);
  copy(u.deathDamageMax);
  copy(u.deathStrength);
  copy(u.deathSave);
}

// ---- Point estimate --------------------------------------------------------------------

int EstimateStancePoints(const CUnit& unit, const std::vector<CWeapons>& weapons) {
  bool anyWeapon = false;
  // For a template the sum is used as it is, so the weapon flag is not looked at.
  const int term = LargestGroupSum(unit, weapons, anyWeapon);
  return StanceScore(unit, unit.TransportCapacity(), term);
}

int EstimateStancePoints(const CArmy& unit, const std::vector<CWeapons>& weapons) {
  bool anyWeapon = false;
  const int sum = LargestGroupSum(unit, weapons, anyWeapon);
  // Without a weapon the term is 0 rather than -1. The one less can cost a point after the
  // division: 240 gives 30, but 239 gives 29.
  return StanceScore(unit, unit.TransportCapacity(), anyWeapon ? sum - 1 : 0);
}

int EstimatePoints(CUnit& unit, const std::vector<CWeapons>& weapons) {
  return EstimateBoth(unit, weapons);
}

int EstimatePoints(CArmy& unit, const std::vector<CWeapons>& weapons) {
  return EstimateBoth(unit, weapons);
}

// The estimate reads the record, not the fields, so the shown values must be stored first. The
// other stance is scored as it was last stored. Fields other than the points are not loaded again
// and may still show entries beyond the limits.
void EstimateIntoFields(CUnit& unit, UnitFields& fields, const std::vector<CWeapons>& weapons) {
  StoreUnitFields(unit, fields);
  fields.points = EstimatePoints(unit, weapons);
}

void EstimateIntoFields(CArmy& unit, UnitFields& fields, const std::vector<CWeapons>& weapons) {
  StoreUnitFields(unit, fields);
  fields.points = EstimatePoints(unit, weapons);
}

// ---- Army units and their templates ----------------------------------------------------

bool ImportUnitTemplates(COVDoc& doc, const ImportFields& fields) {
  if (!ImportFieldsValid(fields, kLastTemplateSlot)) return false;
  // The range has to be in the document before the command runs. A true result means that the
  // command ran, not that templates were loaded.
  doc.forcesImportRange = {fields.first, fields.last, fields.start};
  doc.OnLoadForces();
  return true;
}

void ResetToTemplate(CArmy& unit, const std::vector<CUnit>& templates, bool includeName) {
  const int slot = unit.TemplateSlot();
  // Checked against the actual table, so a shorter table leaves the unit unchanged instead of
  // being read past its end.
  if (slot < 0 || slot >= static_cast<int>(templates.size())) return;
  unit.ResetToTemplate(templates[static_cast<size_t>(slot)], includeName);
}

void ResetAllToTemplate(std::span<const std::shared_ptr<CArmy>> army,
                        const std::vector<CUnit>& templates, bool includeName) {
  // Empty entries are skipped, and a unit without a valid template stays as it is while the rest
  // are reset.
  for (const auto& unit : army)
    if (unit) ResetToTemplate(*unit, templates, includeName);
}

}  // namespace ov

namespace ov {

void ResetShownUnit(CArmy& unit, UnitFields& fields, const std::vector<CUnit>& templates,
                    bool includeName) {
  // The reload below replaces all the fields, so a typed name would be lost if it were not stored
  // first. Other unstored edits are dropped on purpose of the reset; with includeName the
  // template's name replaces the typed one as well.
  unit.name[unit.CurrentStance()] = fields.name;
  ResetToTemplate(unit, templates, includeName);
  fields = LoadUnitFields(unit, fields.weaponSlot);
}

void ResetAllShown(CArmy& unit, UnitFields& fields, std::span<const std::shared_ptr<CArmy>> army,
                   const std::vector<CUnit>& templates, bool includeName) {
  unit.name[unit.CurrentStance()] = fields.name;
  ResetAllToTemplate(army, templates, includeName);
  // The shown unit is loaded again even if it is not in the army list; in that case just its name
  // has changed.
  fields = LoadUnitFields(unit, fields.weaponSlot);
}

}  // namespace ov
