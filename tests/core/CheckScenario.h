#pragma once
// A small scenario the scenario checks find nothing wrong with, for the checks' tests, the
// tool's and the Problems panel's: a 30 x 20 battlefield of grass with both setup areas and
// all four objective areas, a portal pair, a recover object, and on each side a placed unit
// made from a named template, side A with a transport carrying a second unit.

#include <memory>

#include "model/COVDoc.h"

namespace ov::test {

enum CheckTile { kGrass = 0, kWall = 1 };

// Side A: slot 0 a 1 x 1 unit at (1, 1), slot 1 a transport at (2, 5) of capacity 2
// carrying slot 2. Side B: slot 0 at (26, 1).
inline std::shared_ptr<CArmy> AddCheckUnit(COVDoc& doc, ov::ArmySlots& side, int slot, int x,
                                           int y) {
  auto u = std::make_shared<CArmy>(doc.unitTemplates[0], 0);
  u->fieldX = x;
  u->fieldY = y;
  u->SetPlaced(0, x != -1);
  side[slot] = u;
  return u;
}

inline void MakeCleanScenario(COVDoc& doc) {
  doc.terrainTypes[kGrass].SetDefaults();
  doc.terrainTypes[kGrass].name = "Grass";
  doc.terrainTypes[kWall].SetDefaults();
  doc.terrainTypes[kWall].name = "Wall";
  doc.terrainTypes[kWall].SetMovementModifierIndex(CTerrain::kImpassable);
  doc.SetFieldSize(30, 20);
  doc.battlefield.terrain.fill(kGrass);
  CField& f = doc.battlefield;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 5; ++x) {
      f.SetArea(x, y, CField::kSetupA, true);
      f.SetArea(25 + x, y, CField::kSetupB, true);
    }
  f.SetArea(15, 5, CField::kObjectiveA1, true);
  f.SetArea(15, 6, CField::kObjectiveA2, true);
  f.SetArea(16, 5, CField::kObjectiveB1, true);
  f.SetArea(16, 6, CField::kObjectiveB2, true);
  f.SetPortal(10, 10, 12, 12);
  f.SetPortal(12, 12, 10, 10);
  f.SetRecoverSides(20, 10, 3);
  f.SetMessage(5, 5, "Reinforcements arrive at dawn");

  doc.weapons[0].name = "Rifle";
  CUnit& t = doc.unitTemplates[0];
  t.name = {"Rifle Squad", "Rifle Squad (prone)"};
  t.points = 0;
  t.SetWeapon(0, 0, 0);
  t.SetWeapon(1, 0, 0);
  t.SetSize(0, 1);
  t.SetSize(1, 1);
  t.SetGraphic(0, {0, 40});
  t.SetGraphic(1, {50, 40});

  doc.armyUnitsA = {};
  doc.armyUnitsB = {};
  AddCheckUnit(doc, doc.armyUnitsA, 0, 1, 1);
  auto transport = AddCheckUnit(doc, doc.armyUnitsA, 1, 2, 5);
  transport->SetTransport(true);
  transport->SetTransportCapacity(2);
  transport->loadedCount = 1;
  auto rider = AddCheckUnit(doc, doc.armyUnitsA, 2, -1, -1);
  rider->SetCarrier(1);
  rider->SetPlaced(0, true);
  AddCheckUnit(doc, doc.armyUnitsB, 0, 26, 1);
  doc.mode = COVDoc::kModeDraw;
  doc.TakeWorkingArmyFrom(0);
}

}  // namespace ov::test
