/*
 * Fills a document with dense data in which the variant shifts or offsets values, so one index
 * holds different data in the two scenarios. Squares, tables, settings and armies are written in
 * turn. Units are built from the templates, so the templates must be filled first.
 */
#pragma once
// Two full scenarios that differ everywhere, for the comparison's benchmarks: 80 x 80
// squares of which every one differs in every plane, 125 units a side each moved and
// changed, every weapon, terrain type and template changed, and changed rules.

#include <memory>
#include <string>

#include "model/COVDoc.h"

namespace ovbench {

// `variant` 0 or 1 gives the earlier and the later scenario.
inline void FillForCompare(COVDoc& doc, int variant) {
  const int v = variant;
  doc.fieldWidth = 80;
  doc.fieldHeight = 80 - v;
  CField& f = doc.battlefield;
  for (int i = 0; i < CField::kSquares; ++i) {
    f.terrain[i] = (i + v * 7) % 1000;
    // The low part stays below 80 and never reaches the 0x80 bit, which the shift flips: square 5
    // holds 0x85, then 0x06.
    f.fogPortalX[i] = static_cast<uint8_t>(((i + v) % 2 ? 0x80 : 0) | ((i + v) % 80));
    f.buildingPortalY[i] = static_cast<uint8_t>(((i + v) % 3 ? 0x80 : 0) | (i % 79));
    // The sum wraps to a byte, but an offset of 0x55 still changes it: square 30 goes from 210 to
    // 39.
    f.areaFlags[i] = static_cast<uint8_t>(i * 7 + v * 0x55);
    f.objectType[i] = static_cast<uint8_t>((i + v) % 13);
    f.objectAmount[i] = static_cast<uint8_t>(1 + (i + v) % 200);
    f.weaponOfObject[i] = static_cast<uint8_t>((i + v) % 200);
    f.victoryPointsA[i] = static_cast<uint8_t>((i + v) % 50);
    f.victoryPointsB[i] = static_cast<uint8_t>((i + v) % 40);
    if (i % 3 == 0)
      f.message.Set(i,
                    "Reinforcements arrive from the north at turn " + std::to_string(i % 30 + v));
  }
  for (int i = 0; i < ov::kWeaponSlots; ++i) {
    CWeapons& w = doc.weapons[i];
    w.name = "Heavy Plasma Repeater Mk " + std::to_string(i + v);
    w.maxRange = static_cast<uint8_t>(10 + v);
    w.ammo = i * 3 + v;
  }
  for (int i = 0; i < ov::kTerrainSlots; ++i) {
    CTerrain& t = doc.terrainTypes[i];
    t.name = "Broken Marshland " + std::to_string(i + v);
    t.changesTo = (i + 1 + v) % ov::kTerrainSlots;
  }
  for (int i = 0; i < ov::kTemplateSlots; ++i) {
    CUnit& u = doc.unitTemplates[i];
    u.name = {"Assault Walker Squad " + std::to_string(i + v), "Assault Walker Squad (deployed)"};
    u.movement = {100 + v, 120};
  }
  // Added to what the document already holds, so a second call with variant 1 adds one again.
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i) ov::IntSetting(doc, i) += v;
  for (ov::ArmySlots* side : {&doc.armyUnitsA, &doc.armyUnitsB}) {
    for (int i = 0; i < 125; ++i) {
      auto u = std::make_shared<CArmy>(doc.unitTemplates[i % 50], i % 50);
      u->name[0] = "Trooper " + std::to_string(i);
      u->fieldX = (i + v) % 80;
      // Variant 0 uses rows 0 and 1, variant 1 rows 2 and 3: unit 100 moves from (20, 1) to (21,
      // 3).
      u->fieldY = i / 80 + 2 * v;
      u->wounds = static_cast<uint8_t>(10 + v);
      u->SetFacing(v);
      (*side)[static_cast<std::size_t>(i)] = u;
    }
  }
  doc.armyNameA = "1st Expeditionary";
  doc.armyNameB = "Border Watch";
  // Taken from side B only once its slots are filled; currentArmySide below must name the same
  // side.
  doc.armyUnits = doc.armyUnitsB;
  doc.armyName = doc.armyNameB;
  doc.armySoundSet = doc.armySoundSetB;
  doc.currentArmySide = 1;
}

}  // namespace ovbench
