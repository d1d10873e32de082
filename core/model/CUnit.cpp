/*
 * Reads and writes one unit template as consecutive blocks: first stance, second stance, victory
 * and regeneration values, then roles, portraits and sounds. CUnitStats supplies the shared
 * pieces, and the bytes whose place is particular to a template are handled here between them.
 * Store writes every block, while Load reads as far as the version reaches and fills in the rest,
 * so both must keep the same field order.
 */
#include "model/CUnit.h"

CUnit::CUnit() {
  graphicX = {-1, -1};
  graphicY = {-1, -1};
  SetDefaults();
}

void CUnit::SetDefaults() {
  SetSharedDefaults("EmptyUnitSlot");
  transportCapacity = 0;
  stanceChange = {0, 0};
  currentStance = 0;
  SetVictoryDefaults();
}

void CUnit::Load(CArchive& ar, int version) {
  if (!ar.IsLoading()) return;

  // Block A: the first stance.
  LoadStanceOpening(ar, 0);
  // Twelve single bytes, then a point of two 4-byte integers.
  ArchiveRun run(ar, 12 + 8);
  wounds = run.Byte();
  toughnessFront[0] = run.Byte();
  damageSave[0] = run.Byte();
  points = run.Byte();
  acceleration[0] = run.Byte();
  transportCapacity = run.Byte();
  stealth[0] = run.Byte();
  morale[0] = run.Byte();
  abilityFlags[0] = run.Byte();
  inspirationDistance[0] = run.Byte();
  inspirationShadow[0] = run.Byte();
  scanRange[0] = run.Byte();
  CPoint g = run.Point();
  graphicX[0] = g.x;
  graphicY[0] = g.y;
  LoadStanceClosing(ar, 0);

  if (version >= 1) {
    // Block B: the second stance.
    LoadSecondStance(ar, nullptr, true);
  } else {
    // The copy leaves out the ammunition table, so this fills both stances. The change byte is
    // zeroed before the copy carries it to the second stance.
    FillAmmoToughness(100);
    stanceChange[0] = 0;
    currentStance = 0;
    CopyFirstStanceToSecond();
    MergeOldShadowHeight();
  }

  if (version >= 2)
    LoadVictoryBlock(ar);
  else
    SetVictoryDefaults();

  if (version >= 3) {
    LoadRoleBytes(ar);
    ArchiveRun portraits(ar, 2 * 8);
    for (int s = 0; s < kStances; ++s) {
      CPoint p = portraits.Point();
      portraitX[s] = p.x;
      portraitY[s] = p.y;
    }
    LoadRoleTail(ar);
  } else {
    SetRoleDefaults();
  }
}

void CUnit::Store(CArchive& ar) const {
  if (!ar.IsStoring()) return;

  StoreStanceOpening(ar, 0);
  for (uint8_t b : {wounds, toughnessFront[0], damageSave[0], points, acceleration[0],
                    transportCapacity, stealth[0], morale[0], abilityFlags[0],
                    inspirationDistance[0], inspirationShadow[0], scanRange[0]})
    ar.WriteByte(b);
  ar.WritePoint({graphicX[0], graphicY[0]});
  StoreStanceClosing(ar, 0);

  StoreSecondStance(ar, nullptr, true);

  StoreVictoryBlock(ar);

  StoreRoleBytes(ar);
  ar.WritePoint({portraitX[0], portraitY[0]});
  ar.WritePoint({portraitX[1], portraitY[1]});
  StoreRoleTail(ar);
}
