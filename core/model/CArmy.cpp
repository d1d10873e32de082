/*
 * Keeps one army unit in memory and moves it to and from the archive. A unit begins from defaults
 * or from a template, whose shared statistics are copied through the base class, while placement,
 * carrier and flag bytes stay the unit's own. Load and Store must walk the fields in the same
 * order, as the stream carries no field names; Load also fills in what older layouts lack. The
 * setters pack several values into one byte and preserve the neighbouring bits.
 */
#include "model/CArmy.h"

#include <utility>

CArmy::CArmy() { SetDefaults(); }

CArmy::CArmy(const CUnit& tmpl, int slot) {
  SetDefaults();
  // Copies the shared base part only, and after SetDefaults, so the template's names replace
  // "EmptyArmySlot".
  static_cast<CUnitStats&>(*this) = tmpl;
  SetTransportCapacity(tmpl.transportCapacity);
  templateSlot = uint8_t(std::clamp(slot, 0, 255));
}

void CArmy::SetDefaults() {
  SetSharedDefaults("EmptyArmySlot");
  for (auto& slot : slotFlags) slot = {0, 0};
  inspirationShadow = {0, 0};
  graphicX = {-1, -1};
  graphicY = {-1, -1};
  fieldX = -1;
  fieldY = -1;
  carrierIndex = kNoCarrier;
  loadedCount = 0;
  transportInfo = 0;
  schemeFlags = {0, 0};
  facingFlags = 0;
  battleHonors = 0;
  battlesFought = 0;
}

void CArmy::Load(int indexOffset, CArchive& ar, int version) {
  if (!ar.IsLoading()) return;

  // Block A: the first stance and the unit's own values.
  LoadStanceOpening(ar, 0);
  // Two second-stance bytes sit here; block B or the version 0 copy replaces them.
  ArchiveRun run(ar, 13 + 8 + 8);
  abilityFlags[1] = run.Byte();
  toughnessSide[1] = run.Byte();
  wounds = run.Byte();
  toughnessFront[0] = run.Byte();
  damageSave[0] = run.Byte();
  points = run.Byte();
  acceleration[0] = run.Byte();
  // Still counted from the file's first unit here; the last step of Load turns it into an army
  // slot.
  carrierIndex = run.Byte();
  transportInfo = run.Byte();
  stealth[0] = run.Byte();
  morale[0] = run.Byte();
  schemeFlags[0] = run.Byte();
  templateSlot = run.Byte();
  fieldX = run.Int();
  fieldY = run.Int();
  facingFlags = run.Byte();
  battleHonors = run.Byte();
  loadedCount = run.Byte();
  abilityFlags[0] = run.Byte();
  battlesFought = run.Byte();
  inspirationDistance[0] = run.Byte();
  inspirationShadow[0] = run.Byte();
  scanRange[0] = run.Byte();
  LoadStanceClosing(ar, 0);

  if (version >= 1) {
    // Block B: the second stance.
    LoadSecondStance(ar, &schemeFlags[1], false);
  } else {
    FillAmmoToughness(100);
    stanceChange = {0, 0};
    currentStance = 0;
    CopyFirstStanceToSecond();
    schemeFlags[1] = schemeFlags[0];
    // Replaces the byte read in block A, so a version 0 unit gets 20 whatever its file held.
    points = 20;
    MergeOldShadowHeight();
  }

  if (version >= 2)
    LoadVictoryBlock(ar);
  else
    SetVictoryDefaults();

  if (version >= 3) {
    LoadRoleBytes(ar);
    ArchiveRun pictures(ar, 4 * 8);
    // Both stances' portraits come first, then both stances' graphics, four points in all, as
    // Store writes them.
    for (auto [xs, ys] : {std::pair{&portraitX, &portraitY}, std::pair{&graphicX, &graphicY}}) {
      for (int s = 0; s < kStances; ++s) {
        CPoint p = pictures.Point();
        (*xs)[s] = p.x;
        (*ys)[s] = p.y;
      }
    }
    LoadRoleTail(ar);
  } else {
    SetRoleDefaults();
    graphicX = {-1, -1};
    graphicY = {-1, -1};
  }

  // The subtraction wraps in 8 bits, mirroring Store: slot 9 with offset 250 is stored as 259 -
  // 256 = 3, and 3 - 250 wraps back to 9.
  if (carrierIndex != kNoCarrier) carrierIndex = uint8_t(carrierIndex - indexOffset);
}

void CArmy::Store(CArchive& ar, int indexOffset, uint8_t carrierSlot) const {
  if (!ar.IsStoring()) return;

  const uint8_t carrier =
      carrierSlot == kNoCarrier ? kNoCarrier : uint8_t(carrierSlot + indexOffset);
  StoreStanceOpening(ar, 0);
  for (uint8_t b : {abilityFlags[1], toughnessSide[1], wounds, toughnessFront[0], damageSave[0],
                    points, acceleration[0], carrier, transportInfo, stealth[0], morale[0],
                    schemeFlags[0], templateSlot})
    ar.WriteByte(b);
  ar.WriteInt(fieldX);
  ar.WriteInt(fieldY);
  for (uint8_t b : {facingFlags, battleHonors, loadedCount, abilityFlags[0], battlesFought,
                    inspirationDistance[0], inspirationShadow[0], scanRange[0]})
    ar.WriteByte(b);
  StoreStanceClosing(ar, 0);

  StoreSecondStance(ar, &schemeFlags[1], false);

  StoreVictoryBlock(ar);

  StoreRoleBytes(ar);
  for (int s = 0; s < kStances; ++s) ar.WritePoint({portraitX[s], portraitY[s]});
  for (int s = 0; s < kStances; ++s) ar.WritePoint({graphicX[s], graphicY[s]});
  StoreRoleTail(ar);
}

void CArmy::ResetToTemplate(const CUnit& tmpl, bool includeName) {
  // The base assignment below overwrites name and stance, so both are set aside first.
  PerStance<std::string> ownName = std::move(name);
  uint8_t stance = currentStance;
  static_cast<CUnitStats&>(*this) = tmpl;
  if (!includeName) name = std::move(ownName);
  currentStance = stance;
  SetTransportCapacity(tmpl.transportCapacity);
}

bool CArmy::StancesIdentical() const {
  return StanceStatsIdentical() && graphicX[0] == graphicX[1] && graphicY[0] == graphicY[1];
}

void CArmy::SetColourScheme(int scheme) {
  // Clamping to 63 keeps the value within bits 0-5: scheme 70 on byte 0x85 gives 0x80 | 0x3F =
  // 0xBF, still placed.
  schemeFlags[0] = uint8_t((schemeFlags[0] & ~kSchemeMask) | std::clamp(scheme, 0, 63));
}

void CArmy::SetPlaced(int stance, bool on) {
  uint8_t& b = schemeFlags[StanceIndex(stance)];
  b = on ? uint8_t(b | kPlaced) : uint8_t(b & ~kPlaced);
}

void CArmy::SetFacing(int facing) {
  // Masking wraps instead of clamping: 9 becomes 1, and -1 becomes 7.
  facingFlags = uint8_t((facingFlags & ~kFacingMask) | (facing & kFacingMask));
}

void CArmy::SetMustSurvive(bool on) {
  facingFlags = on ? uint8_t(facingFlags | kMustSurvive) : uint8_t(facingFlags & ~kMustSurvive);
}

void CArmy::SetCarrier(int slot) {
  carrierIndex = slot >= 0 && slot < kSlots ? uint8_t(slot) : kNoCarrier;
}

void CArmy::SetTransportCapacity(int n) {
  transportInfo = uint8_t((transportInfo & kMissionMask) | std::clamp(n, 0, 15));
}

void CArmy::SetMission(int mission) {
  // The shift binds tighter than the OR, so mission 3 with capacity 5 gives 0x35.
  transportInfo = uint8_t((transportInfo & kCapacityMask) | std::clamp(mission, 0, 15) << 4);
}

namespace ov {

CPoint ArmyUnitGraphic(const CArmy& unit, int stance, const std::vector<CUnit>& templates) {
  CPoint at = unit.Graphic(stance);
  const int t = unit.TemplateSlot();
  // Only x marks an unset picture. A slot beyond the end of `templates` leaves the position at -1,
  // so callers must be ready for that.
  if (at.x == -1 && t >= 0 && t < static_cast<int>(templates.size()))
    at = templates[static_cast<size_t>(t)].Graphic(stance);
  return at;
}

}  // namespace ov
