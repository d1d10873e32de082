/*
 * Fills, reads and writes one unit template by putting the stream blocks of CUnitStats in order
 * around the fields read here. Load goes through the first stance, second stance, victory and role
 * blocks, and gives each block an older layout lacks a substitute. Store writes the same sequence
 * without conditions, so a change of order has to be made in both.
 */
#include "model/CUnit.h"

CUnit::CUnit() {
  // Set here because SetDefaults leaves the graphic positions alone.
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
  // Values held once per unit are mixed in with those of stance 0.
  wounds = ar.ReadByte();
  toughnessFront[0] = ar.ReadByte();
  damageSave[0] = ar.ReadByte();
  points = ar.ReadByte();
  acceleration[0] = ar.ReadByte();
  transportCapacity = ar.ReadByte();
  stealth[0] = ar.ReadByte();
  morale[0] = ar.ReadByte();
  abilityFlags[0] = ar.ReadByte();
  inspirationDistance[0] = ar.ReadByte();
  inspirationShadow[0] = ar.ReadByte();
  scanRange[0] = ar.ReadByte();
  CPoint g = ar.ReadPoint();
  graphicX[0] = g.x;
  graphicY[0] = g.y;
  LoadStanceClosing(ar, 0);

  if (version >= 1) {
    // Block B: the second stance.
    LoadSecondStance(ar, nullptr, true);
  } else {
    FillAmmoToughness(100);
    // Must come before the copy, which passes this byte on to stance 1.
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
    // The portrait points lie between the role bytes and the role tail, which is why those are two
    // calls.
    for (int s = 0; s < kStances; ++s) {
      CPoint p = ar.ReadPoint();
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
  // The list order is the stored order and has to match the reads in Load.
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
