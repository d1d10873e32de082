#include "model/CTerrain.h"

#include <cstring>

CTerrain::CTerrain() { SetDefaults(); }

void CTerrain::SetDefaults() {
  name = "EmptyTerrainSlot";
  hits = 10;
  changesTo = -1;
  visibilityReduction = 0;
  triggerChanceSmall = 0;
  triggerChanceMedium = 0;
  triggerChanceLarge = 0;
  toughness = 0;
  firePowerReduction = 0;
  damageStrength = 20;
  // Biased bytes: 101 and 110 mean damage 1 to 10.
  damageMin = 101;
  damageMax = 110;
  save = 0;
  damageSave = 0;
  damageEffect = 0;
  terrainFlags = 0;
  terrainFlags2 = kOnlyTriggersOnce;
  terrainFlags3 = 0;
  stunChance = 0;
  // Both nibbles are 1, so the stun lasts from 1 to 1 turn.
  stunDuration = 0x11;
  stunSave = 100;
}

void CTerrain::Load(CArchive& ar, int version) {
  if (!ar.IsLoading()) return;
  const uint8_t v = uint8_t(version);

  ar.ReadString(name);
  ArchiveRun run(ar, 4 + 15 + (v >= 1 ? 1 : 0) + (v >= 3 ? 3 : 0));
  changesTo = run.Int();
  hits = run.Byte();
  terrainFlags = run.Byte();
  terrainFlags2 = run.Byte();
  visibilityReduction = run.Byte();
  triggerChanceSmall = run.Byte();
  triggerChanceMedium = run.Byte();
  triggerChanceLarge = run.Byte();
  toughness = run.Byte();
  firePowerReduction = run.Byte();
  damageStrength = run.Byte();
  damageMin = run.Byte();
  damageMax = run.Byte();
  save = run.Byte();
  // On disk the effect comes before the save, unlike the editor's order.
  damageEffect = run.Byte();
  damageSave = run.Byte();
  if (v >= 1) terrainFlags3 = run.Byte();
  if (v >= 3) {
    stunChance = run.Byte();
    stunDuration = run.Byte();
    stunSave = run.Byte();
  }

  if (v < 1) {
    terrainFlags3 = 0;
    // The oldest layout kept a four-step movement cost in bits 0-1 of the
    // first flag byte; it maps onto x1, x2, x4 and impassable.
    static constexpr int kFromOldCost[4] = {0, 2, 6, kImpassable};
    SetMovementModifierIndex(kFromOldCost[terrainFlags & kOldMovementMask]);
  }
  if (v < 3) {
    stunChance = 0;
    stunDuration = 0x11;
    stunSave = 100;
    // These two bytes held the plain value before they were biased.
    damageMin = uint8_t(damageMin + 100);
    damageMax = uint8_t(damageMax + 100);
  }
}

void CTerrain::Store(CArchive& ar) const {
  if (!ar.IsStoring()) return;
  // The record is written in one run; its bytes in stored order, the effect before the save.
  const uint8_t bytes[] = {hits,
                           terrainFlags,
                           terrainFlags2,
                           visibilityReduction,
                           triggerChanceSmall,
                           triggerChanceMedium,
                           triggerChanceLarge,
                           toughness,
                           firePowerReduction,
                           damageStrength,
                           damageMin,
                           damageMax,
                           save,
                           damageEffect,
                           damageSave,
                           terrainFlags3,
                           stunChance,
                           stunDuration,
                           stunSave};
  uint8_t* out = ar.Extend(CArchive::StringBytes(name.size()) + 4 + sizeof bytes);
  out = CArchive::PutInt(CArchive::PutString(out, name), changesTo);
  std::memcpy(out, bytes, sizeof bytes);
}
