// Undo on a full scenario (80 x 80 squares, a message on every third, 125 units a side, every
// table full): what one step costs in bytes and time, how many one-square paints the default
// budget keeps, whether a command costs the same with a long history, and undo plus redo of
// each kind of step. Undo and redo must fit well inside one 60 Hz frame (16.7 ms).

#include <benchmark/benchmark.h>

#include <functional>
#include <limits>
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
      f.message.Set(i, "Reinforcements arrive from the north at turn " + std::to_string(i % 30));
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
      u->fieldX = 2 * (i % 40);
      u->fieldY = 2 * (i / 40);
      u->SetPlaced(0, true);
      (*side)[i] = u;
    }
  doc.armyUnits = doc.armyUnitsB;
  doc.currentArmySide = 1;
  doc.ComputeSizes();
  doc.history.Reset();
}

struct Fixture {
  ov::Platform platform;
  COVDoc doc{platform, "."};
  int tile = 0;
  Fixture() { Fill(doc); }

  // The field pixel in the middle of square (x, y) of a step's count.
  static int Px(int square) { return 25 * square + 12; }

  // One click of the Normal tool on square `n` of the field, with a new tile each time.
  void PaintOneSquare(int n) {
    doc.brushTile = ++tile % 1000;
    ov::EditCommand press(doc, "Paint");
    doc.DrawClick(Px(n / 80 % 80), Px(n % 80));
  }
  void FillAll() {
    doc.brushTile = ++tile % 1000;
    doc.FillAll();
  }
  // A click on a placed unit of the working army: it turns to its other stance or leaves
  // the field.
  void PlaceUnit() {
    ov::EditCommand press(doc, "Place Unit");
    doc.PlaceClick(Px(6), Px(2));
  }
  void ChangeRules() {
    ov::EditCommand rules(doc, "Modify Rules");
    doc.gasStrength = doc.gasStrength == 1 ? 2 : 1;
  }
};

using StepKind = void (*)(Fixture&);
void Paint(Fixture& f) { f.PaintOneSquare(1234); }
void FillAllStep(Fixture& f) { f.FillAll(); }
void Placement(Fixture& f) { f.PlaceUnit(); }
void Rules(Fixture& f) { f.ChangeRules(); }
constexpr StepKind kKinds[] = {Paint, FillAllStep, Placement, Rules};
constexpr const char* kKindArg = "paint0_fillAll1_placement2_rules3";

// A snapshot of the whole document, every part copied.
void BM_SnapshotOfAFullScenario(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    ov::DocSnapshot s = ov::DocSnapshot::Take(f.doc);
    benchmark::DoNotOptimize(&s);
  }
}
BENCHMARK(BM_SnapshotOfAFullScenario)->Unit(benchmark::kMicrosecond);

// A command that changed nothing compares the whole document and leaves no step.
void BM_CommandThatChangedNothing(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    ov::EditCommand command(f.doc, "Paint");
  }
  if (f.doc.history.UndoCount() != 0) state.SkipWithError("a step was left");
}
BENCHMARK(BM_CommandThatChangedNothing)->Unit(benchmark::kMicrosecond);

// The memory one step of each kind adds to the history.
void BM_BytesOfOneStep(benchmark::State& state) {
  Fixture f;
  const StepKind step = kKinds[state.range(0)];
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::size_t before = f.doc.history.MemoryUsed();
    const std::size_t steps = f.doc.history.UndoCount();
    step(f);
    if (f.doc.history.UndoCount() != steps + 1) state.SkipWithError("no step was left");
    bytes = f.doc.history.MemoryUsed() - before;
  }
  state.counters["step_KB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_BytesOfOneStep)
    ->ArgName(kKindArg)
    ->DenseRange(0, 3)
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

// One-square paints until the default 64 MB budget starts dropping the oldest steps.
void BM_PaintStepsIn64MB(benchmark::State& state) {
  std::size_t kept = 0;
  for (auto _ : state) {
    Fixture f;
    int n = 0;
    while (f.doc.history.UndoCount() == std::size_t(n) && n < 100000) f.PaintOneSquare(n++);
    kept = f.doc.history.UndoCount();
  }
  state.counters["steps_kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_PaintStepsIn64MB)->Iterations(1)->Unit(benchmark::kMillisecond);

// A one-square paint with `steps` steps behind it. The budget is what those steps hold, so
// each new step drops the oldest one and the history stays that long.
void BM_PaintWithAHistoryOf(benchmark::State& state) {
  Fixture f;
  const auto steps = static_cast<std::size_t>(state.range(0));
  f.doc.history.SetMemoryBudget(std::numeric_limits<std::size_t>::max());
  int n = 0;
  while (f.doc.history.UndoCount() < steps) f.PaintOneSquare(n++);
  f.doc.history.SetMemoryBudget(f.doc.history.MemoryUsed());
  for (auto _ : state) f.PaintOneSquare(n++);
  state.counters["steps"] = static_cast<double>(f.doc.history.UndoCount());
}
BENCHMARK(BM_PaintWithAHistoryOf)
    ->ArgName("steps")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// One Undo, then the Redo that brings it back, of one step of each kind.
void BM_UndoAndRedo(benchmark::State& state) {
  Fixture f;
  kKinds[state.range(0)](f);
  for (auto _ : state) {
    if (!f.doc.history.Undo() || !f.doc.history.Redo()) state.SkipWithError("nothing to undo");
  }
}
BENCHMARK(BM_UndoAndRedo)->ArgName(kKindArg)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
