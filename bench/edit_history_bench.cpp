// Undo on a full scenario (80 x 80 squares, a third with messages, 125 units a side, every
// table full): taking a snapshot, ending a command with and without a change, and undoing
// and redoing steps of different sizes. Each must fit well inside one 60 Hz frame (16.7 ms).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/COVDoc.h"
#include "model/DocSnapshot.h"
#include "model/EditCommand.h"

namespace {

constexpr int kUnitsPerSide = 125;

void Fill(COVDoc& doc) {
  doc.fieldWidth = 80;
  doc.fieldHeight = 80;
  CField& f = doc.battlefield;
  for (int i = 0; i < CField::kSquares; ++i) {
    f.terrain[i] = i % 1000;
    f.fogPortalX[i] = static_cast<uint8_t>(i % 3 ? 127 : 0x80 | (i % 80));
    f.areaFlags[i] = static_cast<uint8_t>(i * 7);
    f.objectType[i] = static_cast<uint8_t>(i % 13);
    f.objectAmount[i] = static_cast<uint8_t>(1 + i % 200);
    if (i % 3 == 0)
      f.message[i] = "Reinforcements arrive from the north at turn " + std::to_string(i % 30);
  }
  for (int i = 0; i < ov::kWeaponSlots; ++i)
    doc.weapons[i].name = "Heavy Plasma Repeater Mk " + std::to_string(i);
  for (int i = 0; i < ov::kTerrainSlots; ++i)
    doc.terrainTypes[i].name = "Broken Marshland " + std::to_string(i);
  for (int i = 0; i < ov::kTemplateSlots; ++i) {
    CUnit& u = doc.unitTemplates[i];
    u.name = {"Assault Walker Squad " + std::to_string(i), "Assault Walker Squad (deployed)"};
    u.soundAcknowledge = {"ack" + std::to_string(i) + ".wav", "ack2.wav"};
  }
  for (ov::ArmySlots* side : {&doc.armyUnitsA, &doc.armyUnitsB})
    for (int i = 0; i < kUnitsPerSide; ++i) {
      auto u = std::make_shared<CArmy>(doc.unitTemplates[i % 50], i % 50);
      u->name[0] = "Trooper " + std::to_string(i);
      u->fieldX = i % 80;
      u->fieldY = i / 80;
      (*side)[i] = u;
    }
  doc.armyUnits = doc.armyUnitsB;
  doc.currentArmySide = 1;
  doc.history.Reset();
}

struct Fixture {
  ov::Platform platform;
  COVDoc doc{platform, "."};
  Fixture() { Fill(doc); }
};

// A whole snapshot, every part copied.
void BM_SnapshotOfAFullScenario(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    ov::DocSnapshot s = ov::DocSnapshot::Take(f.doc);
    benchmark::DoNotOptimize(&s);
  }
}
BENCHMARK(BM_SnapshotOfAFullScenario)->Unit(benchmark::kMicrosecond);

// A press that changed nothing: End compares the whole document and leaves no step.
void BM_CommandThatChangedNothing(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    ov::EditCommand command(f.doc, "Paint");
  }
  if (f.doc.history.UndoCount() != 0) state.SkipWithError("a step was left");
}
BENCHMARK(BM_CommandThatChangedNothing)->Unit(benchmark::kMicrosecond);

// A paint stroke: End compares, copies the battlefield and keeps the history in its budget.
void BM_CommandThatPaintedASquare(benchmark::State& state) {
  Fixture f;
  int tile = 0;
  for (auto _ : state) {
    ov::EditCommand command(f.doc, "Paint");
    f.doc.battlefield.terrain[0] = ++tile % 1000;
  }
  state.counters["steps_kept"] = static_cast<double>(f.doc.history.UndoCount());
  state.counters["history_MB"] = static_cast<double>(f.doc.history.MemoryUsed()) / (1 << 20);
}
BENCHMARK(BM_CommandThatPaintedASquare)->Unit(benchmark::kMicrosecond);

// One Undo, then the Redo that brings it back, of a step that changed `parts`:
// 0 the battlefield, 1 one side's army, 2 everything.
void BM_UndoAndRedo(benchmark::State& state) {
  Fixture f;
  {
    ov::EditCommand command(f.doc, "Step");
    switch (state.range(0)) {
      case 0:
        f.doc.battlefield.terrain[0] = 999;
        break;
      case 1:
        f.doc.armyUnits[3]->fieldX = 40;
        break;
      default:
        f.doc.battlefield.terrain[0] = 999;
        f.doc.armyUnits[3]->fieldX = 40;
        f.doc.armyUnitsA[3]->fieldX = 40;
        f.doc.weapons[0].name = "Changed";
        f.doc.terrainTypes[0].name = "Changed";
        f.doc.unitTemplates[0].name[0] = "Changed";
        f.doc.gasStrength = 1;
        break;
    }
  }
  for (auto _ : state) {
    if (!f.doc.history.Undo() || !f.doc.history.Redo()) state.SkipWithError("nothing to undo");
  }
  state.SetItemsProcessed(2 * static_cast<int64_t>(state.iterations()));  // per undo or redo
}
BENCHMARK(BM_UndoAndRedo)
    ->ArgName("battlefield0_army1_all2")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
