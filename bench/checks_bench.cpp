// The scenario checks on the largest scenario the editor holds: 80 x 80 squares with every
// kind of mark, 125 placed units a side (transports carrying some), every table in use. The
// Problems panel runs them after each command, so they must stay far below a frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "checks/Checks.h"
#include "model/COVDoc.h"

namespace {

void Fill(COVDoc& doc) {
  doc.fieldWidth = 80;
  doc.fieldHeight = 80;
  for (int t = 0; t < ov::kTerrainSlots; ++t)
    doc.terrainTypes[t].name = "Plain " + std::to_string(t);
  CField& f = doc.battlefield;
  for (int x = 0; x < 80; ++x)
    for (int y = 0; y < 80; ++y) {
      f.SetTerrain(x, y, (x * 80 + y) % 900);
      if (x < 40) f.SetArea(x, y, CField::kSetupA, true);
      if (x >= 40) f.SetArea(x, y, CField::kSetupB, true);
      if (y == 40) f.SetArea(x, y, x % 2 ? CField::kObjectiveA1 : CField::kObjectiveB1, true);
      if (y == 41) f.SetArea(x, y, x % 2 ? CField::kObjectiveA2 : CField::kObjectiveB2, true);
      if ((x + y) % 7 == 0)
        f.SetMessage(x, y, "Reinforcements arrive at turn " + std::to_string(x));
      if ((x * y) % 11 == 0) f.SetVictoryPointsA(x, y, 5);
      if ((x * y) % 13 == 0) f.SetVictoryPointsB(x, y, 5);
      if (x % 9 == 0 && y % 9 == 0) f.SetPortal(x, y, 79 - x, 79 - y);
    }
  f.SetRecoverSides(20, 20, 3);
  for (int w = 0; w < ov::kWeaponSlots; ++w) doc.weapons[w].name = "Gun " + std::to_string(w);
  for (int t = 0; t < ov::kTemplateSlots; ++t) {
    CUnit& u = doc.unitTemplates[t];
    u.name = {"Squad " + std::to_string(t), "Squad (prone)"};
    for (int s = 0; s < 6; ++s) u.SetWeapon(0, s, (t * 6 + s) % 200);
    u.SetGraphic(0, {0, 40});
    u.SetGraphic(1, {50, 40});
  }
  for (int side = 0; side < 2; ++side) {
    ov::ArmySlots& army = side == 0 ? doc.armyUnitsA : doc.armyUnitsB;
    for (int i = 0; i < 125; ++i) {
      auto u = std::make_shared<CArmy>(doc.unitTemplates[i % 50], i % 50);
      // Two columns of squares per side, every unit in its own square; every fifth a
      // transport carrying the unit after it.
      if (i % 5 == 1 && army[i - 1] && army[i - 1]->IsTransport()) {
        u->SetCarrier(i - 1);
        army[i - 1]->loadedCount = 1;
      } else {
        u->fieldX = side * 40 + (i % 20) * 2;
        u->fieldY = (i / 20) * 6;
      }
      if (i % 5 == 0) {
        u->SetTransport(true);
        u->SetTransportCapacity(2);
      }
      u->SetPlaced(0, true);
      army[i] = u;
    }
  }
  doc.TakeWorkingArmyFrom(0);
}

void BM_CheckFullScenario(benchmark::State& state) {
  ov::Platform none;
  auto doc = std::make_unique<COVDoc>(none, ".");
  Fill(*doc);
  ov::CheckOptions options;
  options.scenarioPath = (std::filesystem::temp_directory_path() / "bench.zqm").string();
  ov::ArtSheets art;
  art.terrain = art.units = art.weapons = art.portraits = {true, 1000, 625};
  options.art = art;
  std::size_t problems = 0;
  for (auto _ : state) {
    const ov::Problems found = ov::CheckDocument(*doc, options);
    problems = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["problems"] = double(problems);
}
BENCHMARK(BM_CheckFullScenario)->Unit(benchmark::kMillisecond);

}  // namespace
