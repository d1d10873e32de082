/*
 * Packs and unpacks the per-stance statistics, supplies their defaults and moves them to and from
 * an archive in pieces that the records put together. Several values share a byte, so the setters
 * of packed bytes replace just their own bits. Each Load piece has a Store piece with the same
 * byte order and hand-counted run sizes, so a change to one needs the same change in the other.
 * Version 0 data goes through the copy and merge helpers instead of LoadSecondStance.
 */
#include "model/CUnitStats.h"

#include <iterator>

int CUnitStats::Size(int stance) const { return (unitFlags[StanceIndex(stance)] & kSizeMask) >> 1; }

void CUnitStats::SetSize(int stance, int size) {
  uint8_t& b = unitFlags[StanceIndex(stance)];
  b = uint8_t((b & ~kSizeMask) | (std::clamp(size, 1, 3) << 1));
}

int CUnitStats::Morale(int stance) const {
  int v = morale[StanceIndex(stance)];
  if (v == kNeverRoutsByte) return kNeverRouts;
  return v <= 20 ? v - 10 : 0;
}

void CUnitStats::SetMorale(int stance, int value) {
  // Starts from the byte for 0, so a value that matches neither branch, such as 50, ends up as 10;
  // -3 is stored as 7.
  uint8_t b = 10;
  if (value >= -10 && value <= 10)
    b = uint8_t(value + 10);
  else if (value == kNeverRouts)
    b = kNeverRoutsByte;
  morale[StanceIndex(stance)] = b;
}

int CUnitStats::InspirationModifier(int stance) const {
  // Reading doesn't clamp: six bits holding 63 give 53, although the setter stores only 0 to 20.
  return (inspirationShadow[StanceIndex(stance)] & kInspirationMask) - 10;
}

void CUnitStats::SetInspirationModifier(int stance, int value) {
  uint8_t& b = inspirationShadow[StanceIndex(stance)];
  b = uint8_t((b & ~kInspirationMask) | (std::clamp(value, -10, 10) + 10));
}

int CUnitStats::ShadowHeight(int stance) const {
  int s = StanceIndex(stance);
  // The shifts bind tighter than the bitwise or. With 0x40 in the first byte and 0x60 in the
  // second, the low part is 1 and the high part is 3 shifted to 12, which makes 13.
  return (inspirationShadow[s] & kShadowLowMask) >> 6 | ((abilityFlags[s] & kShadowHighMask) >> 5)
                                                            << 2;
}

void CUnitStats::SetShadowHeight(int stance, int height) {
  int s = StanceIndex(stance);
  // Without the clamp, h >> 2 could exceed 3 and spill into the thermal-scan flag at bit 7 of the
  // ability byte; a height of 16 would set it.
  int h = std::clamp(height, 0, 15);
  inspirationShadow[s] = uint8_t((inspirationShadow[s] & ~kShadowLowMask) | (h & 3) << 6);
  abilityFlags[s] = uint8_t((abilityFlags[s] & ~kShadowHighMask) | (h >> 2) << 5);
}

int CUnitStats::Weapon(int stance, int slot) const {
  if (!ValidSlot(slot)) return -1;
  int w = slotWeapon[slot][StanceIndex(stance)];
  return w < kWeaponCount ? w : -1;
}

void CUnitStats::SetWeapon(int stance, int slot, int weapon) {
  if (!ValidSlot(slot)) return;
  slotWeapon[slot][StanceIndex(stance)] =
      weapon >= 0 && weapon < kWeaponCount ? uint8_t(weapon) : kEmptySlot;
}

int CUnitStats::Placement(int stance, int slot) const {
  if (!ValidSlot(slot)) return 0;
  return slotFlags[slot][StanceIndex(stance)] & kPlacementMask;
}

void CUnitStats::SetPlacement(int stance, int slot, int placement) {
  if (!ValidSlot(slot)) return;
  uint8_t& b = slotFlags[slot][StanceIndex(stance)];
  b = uint8_t((b & ~kPlacementMask) | std::clamp(placement, 0, 15));
}

int CUnitStats::StanceChangePoints(int stance) const {
  return (stanceChange[StanceIndex(stance)] & kStanceCostMask) * kStanceCostStep;
}

void CUnitStats::SetStanceChangePoints(int stance, int cost) {
  uint8_t& b = stanceChange[StanceIndex(stance)];
  // A cost of 130 gives 5 and reads back as 125; 5000 gives 200, which is cut to 127 and reads
  // back as 3175. Negative costs end up as 0.
  b = uint8_t((b & ~kStanceCostMask) | std::clamp(cost / kStanceCostStep, 0, int(kStanceCostMask)));
}

int CUnitStats::DeathScene(int stance) const { return roleFlags[StanceIndex(stance)] >> 5; }

void CUnitStats::SetDeathScene(int stance, int scene) {
  uint8_t& b = roleFlags[StanceIndex(stance)];
  b = uint8_t((b & ~kDeathSceneMask) | std::clamp(scene, 0, 7) << 5);
}

// The getter takes 50 off again, so values from -50 to 205 come back unchanged, while -60 wraps to
// the byte 246 and reads as 196.
void CUnitStats::SetVictoryPointsValue(int stance, int value) {
  // Modulo 256 for any typed number, without overflowing.
  victoryPoints[StanceIndex(stance)] = uint8_t(unsigned(value) + 50u);
}

int CUnitStats::AverageToughness(int stance) const {
  int s = StanceIndex(stance);
  // The sum is an int of at most 1020, so the bytes can't overflow it; 100, 50 and 25 give 225 / 4
  // = 56.
  return (toughnessFront[s] + 2 * toughnessSide[s] + toughnessRear[s]) / 4;
}

void CUnitStats::SetSharedDefaults(const char* defaultName) {
  for (int s = 0; s < kStances; ++s) {
    name[s] = defaultName;
    unitFlags[s] = 2;  // size 1
    // 0x80 is the flag for showing on thermal scans and 0x20 the lower of the two high shadow
    // bits. The low shadow bits in the inspiration byte below are clear, so the shadow height is
    // 4.
    abilityFlags[s] = 0xA0;
    scanRange[s] = 10;
    inspirationDistance[s] = 0;
    inspirationShadow[s] = 10;
    weaponSkill[s] = 75;
    for (int k = 0; k < kWeaponSlots; ++k) {
      slotWeapon[k][s] = kEmptySlot;
      slotFlags[k][s] = kNewSlot;
      slotGroup[k][s] = 0;
      slotArcStart[k][s] = 7;  // -45 degrees
      slotArcEnd[k][s] = 1;    // +45 degrees
    }
    movement[s] = 4;
    viewingArc[s] = 180;
    spareStanceByte[s] = 50;
    turningRatio[s] = 10;
    stunSave[s] = 100;
    toughnessFront[s] = 80;
    toughnessSide[s] = 80;
    toughnessRear[s] = 80;
    damageSave[s] = 100;
    stealth[s] = 100;
    morale[s] = 10;
    acceleration[s] = 2;
    enduranceRecovery[s] = 50;
  }
  wounds = 8;
  points = 20;
  FillAmmoToughness(100);
  SetRoleDefaults();
}

void CUnitStats::FillAmmoToughness(uint8_t value) {
  for (auto& a : ammoToughness) a = {value, value};
}

// Leaves out the ammunition, victory, regeneration, role, portrait and sound values, so the caller
// has to set those for both stances. A field missing here keeps whatever the second stance held
// before.
void CUnitStats::CopyFirstStanceToSecond() {
  name[1] = name[0];
  unitFlags[1] = unitFlags[0];
  weaponSkill[1] = weaponSkill[0];
  for (int k = 0; k < kWeaponSlots; ++k) {
    slotWeapon[k][1] = slotWeapon[k][0];
    slotFlags[k][1] = slotFlags[k][0];
    slotArcStart[k][1] = slotArcStart[k][0];
    slotArcEnd[k][1] = slotArcEnd[k][0];
    slotGroup[k][1] = slotGroup[k][0];
  }
  stanceChange[1] = stanceChange[0];
  movement[1] = movement[0];
  viewingArc[1] = viewingArc[0];
  spareStanceByte[1] = spareStanceByte[0];
  turningRatio[1] = turningRatio[0];
  toughnessFront[1] = toughnessFront[0];
  damageSave[1] = damageSave[0];
  acceleration[1] = acceleration[0];
  stealth[1] = stealth[0];
  morale[1] = morale[0];
  abilityFlags[1] = abilityFlags[0];
  inspirationDistance[1] = inspirationDistance[0];
  inspirationShadow[1] = inspirationShadow[0];
  scanRange[1] = scanRange[0];
  stunSave[1] = stunSave[0];
  toughnessSide[1] = toughnessSide[0];
  toughnessRear[1] = toughnessRear[0];
  enduranceRecovery[1] = enduranceRecovery[0];
  graphicX[1] = graphicX[0];
  graphicY[1] = graphicY[0];
}

// Shifting left by one moves bits 5 and 6 of the ability byte to bits 6 and 7, where the low
// shadow bits sit, and the cast drops the former bit 7. An ability byte of 0xA0 becomes 0x140 and
// adds 0x40. The ability byte itself isn't changed.
void CUnitStats::MergeOldShadowHeight() {
  for (int s = 0; s < kStances; ++s)
    inspirationShadow[s] = uint8_t(inspirationShadow[s] | (abilityFlags[s] & 0xE0) << 1);
}

void CUnitStats::SetVictoryDefaults() {
  victoryPoints = {50, 50};
  regenChance = {0, 0};
  regenMin = {0, 0};
  regenMax = {0, 0};
}

// Also runs when an older layout is loaded, so it clears the sound names too: the object may still
// hold those of an earlier record.
void CUnitStats::SetRoleDefaults() {
  roleFlags = {25, 25};  // transportable, can occupy objectives, can hold a recover object
  deathSceneChance = {0, 0};
  portraitX = {-1, -1};
  portraitY = {-1, -1};
  repairsPerTurn = {0, 0};
  rearmsPerTurn = {0, 0};
  for (int s = 0; s < kStances; ++s) {
    soundAcknowledge[s].clear();
    soundDying[s].clear();
    soundPanic[s].clear();
    soundRecover[s].clear();
  }
  weaponStrengthMod = {0, 0};
  deathDamageMin = {100, 100};
  deathDamageMax = {100, 100};
  deathStrength = {100, 100};
  deathSave = {100, 100};
}

void CUnitStats::LoadWeaponSlots(CArchive& ar, int s) {
  // A slot takes 11 bytes: weapon, flags, two 4-byte arc ends and group, which makes 66 for the
  // six slots. The size must match the reads in the loop and the layout in StoreWeaponSlots.
  ArchiveRun run(ar, kWeaponSlots * 11);
  for (int k = 0; k < kWeaponSlots; ++k) {
    slotWeapon[k][s] = run.Byte();
    slotFlags[k][s] = run.Byte();
    slotArcStart[k][s] = run.Int();
    slotArcEnd[k][s] = run.Int();
    slotGroup[k][s] = run.Byte();
  }
}

void CUnitStats::StoreWeaponSlots(CArchive& ar, int s) const {
  uint8_t* out = ar.Extend(kWeaponSlots * 11);
  for (int k = 0; k < kWeaponSlots; ++k) {
    out[0] = slotWeapon[k][s];
    out[1] = slotFlags[k][s];
    out = CArchive::PutInt(out + 2, slotArcStart[k][s]);
    out = CArchive::PutInt(out, slotArcEnd[k][s]);
    *out++ = slotGroup[k][s];
  }
}

void CUnitStats::LoadVictoryBlock(CArchive& ar) {
  ArchiveRun run(ar, 8);
  // Grouped by stance, all four values of the first and then of the second, unlike the role bytes,
  // which are grouped by field.
  for (int s = 0; s < kStances; ++s) {
    victoryPoints[s] = run.Byte();
    regenChance[s] = run.Byte();
    regenMin[s] = run.Byte();
    regenMax[s] = run.Byte();
  }
}

void CUnitStats::StoreVictoryBlock(CArchive& ar) const {
  const uint8_t bytes[] = {victoryPoints[0], regenChance[0], regenMin[0], regenMax[0],
                           victoryPoints[1], regenChance[1], regenMin[1], regenMax[1]};
  ar.WriteBlock(bytes, sizeof bytes);
}

// Takes one column of the table, a byte per ammunition type for one stance. The two columns aren't
// adjacent in the stream: LoadSecondStance reads the first at its start and the second near its
// end.
void CUnitStats::LoadAmmoToughness(CArchive& ar, int s) {
  ArchiveRun run(ar, ammoToughness.size());
  for (auto& a : ammoToughness) a[s] = run.Byte();
}

void CUnitStats::StoreAmmoToughness(CArchive& ar, int s) const {
  uint8_t* out = ar.Extend(ammoToughness.size());
  for (const auto& a : ammoToughness) *out++ = a[s];
}

void CUnitStats::LoadRoleBytes(CArchive& ar) {
  ArchiveRun run(ar, 4);
  roleFlags[0] = run.Byte();
  roleFlags[1] = run.Byte();
  deathSceneChance[0] = run.Byte();
  deathSceneChance[1] = run.Byte();
}

void CUnitStats::StoreRoleBytes(CArchive& ar) const {
  const uint8_t bytes[] = {roleFlags[0], roleFlags[1], deathSceneChance[0], deathSceneChance[1]};
  ar.WriteBlock(bytes, sizeof bytes);
}

void CUnitStats::LoadRoleTail(CArchive& ar) {
  ArchiveRun head(ar, 4);
  repairsPerTurn[0] = head.Byte();
  repairsPerTurn[1] = head.Byte();
  rearmsPerTurn[0] = head.Byte();
  rearmsPerTurn[1] = head.Byte();
  // The names vary in length, so the fixed bytes around them need two separate runs, and the
  // second may be opened only once the strings have been read.
  for (auto* sound : {&soundAcknowledge, &soundDying, &soundPanic, &soundRecover}) {
    ar.ReadString((*sound)[0]);
    ar.ReadString((*sound)[1]);
  }
  ArchiveRun tail(ar, 16);
  weaponStrengthMod[0] = tail.Int();
  weaponStrengthMod[1] = tail.Int();
  for (auto* death : {&deathDamageMin, &deathDamageMax, &deathStrength, &deathSave}) {
    (*death)[0] = tail.Byte();
    (*death)[1] = tail.Byte();
  }
}

void CUnitStats::StoreRoleTail(CArchive& ar) const {
  const uint8_t head[] = {repairsPerTurn[0], repairsPerTurn[1], rearmsPerTurn[0], rearmsPerTurn[1]};
  ar.WriteBlock(head, sizeof head);
  for (const auto* sound : {&soundAcknowledge, &soundDying, &soundPanic, &soundRecover}) {
    ar.WriteString((*sound)[0]);
    ar.WriteString((*sound)[1]);
  }
  ar.WriteInt(weaponStrengthMod[0]);
  ar.WriteInt(weaponStrengthMod[1]);
  const uint8_t tail[] = {deathDamageMin[0], deathDamageMin[1], deathDamageMax[0],
                          deathDamageMax[1], deathStrength[0],  deathStrength[1],
                          deathSave[0],      deathSave[1]};
  ar.WriteBlock(tail, sizeof tail);
}

bool CUnitStats::StanceStatsIdentical() const {
  // Bits that may differ: the hover flag, and the transport flag that only the
  // first stance's byte carries.
  constexpr uint8_t kFree = kHoverer | kTransport;
  auto same = [](const auto& field) { return field[0] == field[1]; };
  // With the two free bits masked out, 0x42 and 0x0A compare equal, since each leaves 0x02. The
  // other six bits still count.
  if (!same(name) || (unitFlags[0] & ~kFree) != (unitFlags[1] & ~kFree)) return false;
  for (int k = 0; k < kWeaponSlots; ++k) {
    if (!same(slotWeapon[k]) || !same(slotFlags[k]) || !same(slotGroup[k]) ||
        !same(slotArcStart[k]) || !same(slotArcEnd[k]))
      return false;
  }
  for (const auto& a : ammoToughness)
    if (!same(a)) return false;
  // Flag bytes are compared whole here, so one differing bit in abilities, stance change or roles
  // is enough for false. The unit picture and spareStanceByte aren't compared, and a new
  // per-stance field counts only once it is added by hand.
  return same(abilityFlags) && same(scanRange) && same(inspirationDistance) &&
         same(inspirationShadow) && same(weaponSkill) && same(movement) && same(viewingArc) &&
         same(turningRatio) && same(stunSave) && same(toughnessFront) && same(toughnessSide) &&
         same(toughnessRear) && same(damageSave) && same(stealth) && same(morale) &&
         same(acceleration) && same(enduranceRecovery) && same(stanceChange) &&
         same(victoryPoints) && same(regenChance) && same(regenMin) && same(regenMax) &&
         same(roleFlags) && same(deathSceneChance) && same(portraitX) && same(portraitY) &&
         same(repairsPerTurn) && same(rearmsPerTurn) && same(soundAcknowledge) &&
         same(soundDying) && same(soundPanic) && same(soundRecover) && same(weaponStrengthMod) &&
         same(deathDamageMin) && same(deathDamageMax) && same(deathStrength) && same(deathSave);
}

namespace {
using StanceBytes = CUnitStats::PerStance<uint8_t> CUnitStats::*;
// The second stance's byte runs of block B, in stored order.
constexpr StanceBytes kSecondStanceHead[] = {&CUnitStats::toughnessFront, &CUnitStats::damageSave,
                                             &CUnitStats::acceleration, &CUnitStats::stealth,
                                             &CUnitStats::morale};
// Head and middle are separate lists because the optional scheme byte is stored between morale and
// abilities. Loader and storer both walk them, so reordering an entry changes the layout in both
// directions at once, and files already saved would be misread.
constexpr StanceBytes kSecondStanceMiddle[] = {
    &CUnitStats::abilityFlags, &CUnitStats::inspirationDistance, &CUnitStats::inspirationShadow,
    &CUnitStats::scanRange};
constexpr StanceBytes kStanceClosing[] = {&CUnitStats::stunSave, &CUnitStats::toughnessSide,
                                          &CUnitStats::toughnessRear,
                                          &CUnitStats::enduranceRecovery};
}  // namespace

void CUnitStats::LoadStanceOpening(CArchive& ar, int s) {
  ar.ReadString(name[s]);
  ArchiveRun flags(ar, 2);
  unitFlags[s] = flags.Byte();
  weaponSkill[s] = flags.Byte();
  LoadWeaponSlots(ar, s);
  ArchiveRun tail(ar, 10);
  movement[s] = tail.Int();
  viewingArc[s] = tail.Int();
  spareStanceByte[s] = tail.Byte();
  turningRatio[s] = tail.Byte();
}

void CUnitStats::StoreStanceOpening(CArchive& ar, int s) const {
  ar.WriteString(name[s]);
  const uint8_t flags[] = {unitFlags[s], weaponSkill[s]};
  ar.WriteBlock(flags, sizeof flags);
  StoreWeaponSlots(ar, s);
  uint8_t* out = ar.Extend(10);
  out = CArchive::PutInt(CArchive::PutInt(out, movement[s]), viewingArc[s]);
  out[0] = spareStanceByte[s];
  out[1] = turningRatio[s];
}

void CUnitStats::LoadStanceClosing(CArchive& ar, int s) {
  ArchiveRun run(ar, std::size(kStanceClosing));
  for (StanceBytes f : kStanceClosing) (this->*f)[s] = run.Byte();
}

void CUnitStats::StoreStanceClosing(CArchive& ar, int s) const {
  uint8_t* out = ar.Extend(std::size(kStanceClosing));
  for (StanceBytes f : kStanceClosing) *out++ = (this->*f)[s];
}

void CUnitStats::LoadSecondStance(CArchive& ar, uint8_t* schemeByte, bool withGraphic) {
  // The block begins with data of the first stance, so skipping it leaves that stance incomplete
  // too; for version 0, CUnit::Load fills these values in.
  LoadAmmoToughness(ar, 0);
  ArchiveRun stance(ar, 2);
  currentStance = stance.Byte();
  stanceChange[0] = stance.Byte();
  LoadStanceOpening(ar, 1);
  // The optional parts must be counted here. A template takes 5 + 0 + 4 + 8 = 17 bytes, while a
  // call with a scheme byte and no picture takes 5 + 1 + 4 + 0 = 10.
  ArchiveRun run(ar, std::size(kSecondStanceHead) + (schemeByte ? 1 : 0) +
                         std::size(kSecondStanceMiddle) + (withGraphic ? 8 : 0));
  for (StanceBytes f : kSecondStanceHead) (this->*f)[1] = run.Byte();
  if (schemeByte) *schemeByte = run.Byte();
  for (StanceBytes f : kSecondStanceMiddle) (this->*f)[1] = run.Byte();
  if (withGraphic) {
    const CPoint g = run.Point();
    graphicX[1] = g.x;
    graphicY[1] = g.y;
  }
  LoadStanceClosing(ar, 1);
  LoadAmmoToughness(ar, 1);
  stanceChange[1] = ar.ReadByte();
}

void CUnitStats::StoreSecondStance(CArchive& ar, const uint8_t* schemeByte,
                                   bool withGraphic) const {
  StoreAmmoToughness(ar, 0);
  ar.WriteByte(currentStance);
  ar.WriteByte(stanceChange[0]);
  StoreStanceOpening(ar, 1);
  // Leaves the picture out of the count, unlike the loader's run, because WritePoint below appends
  // it separately.
  uint8_t* out = ar.Extend(std::size(kSecondStanceHead) + (schemeByte ? 1 : 0) +
                           std::size(kSecondStanceMiddle));
  for (StanceBytes f : kSecondStanceHead) *out++ = (this->*f)[1];
  if (schemeByte) *out++ = *schemeByte;
  for (StanceBytes f : kSecondStanceMiddle) *out++ = (this->*f)[1];
  if (withGraphic) ar.WritePoint({graphicX[1], graphicY[1]});
  StoreStanceClosing(ar, 1);
  StoreAmmoToughness(ar, 1);
  ar.WriteByte(stanceChange[1]);
}
