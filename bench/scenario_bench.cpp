// Reading and writing a full scenario: the largest file the editor handles
// (80 x 80 squares, many with messages, 100 units a side, every table full),
// in memory and through a file, next to a plain copy of the same bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "files/FileAccess.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"

namespace {

void Fill(COVDoc& doc) {
  doc.fieldWidth = 80;
  doc.fieldHeight = 80;
  for (int i = 0; i < CField::kSquares; ++i) {
    CField& f = doc.battlefield;
    f.terrain[i] = i % 1000;
    f.fogPortalX[i] = static_cast<uint8_t>(i % 3 ? 127 : 0x80 | (i % 80));
    f.buildingPortalY[i] = static_cast<uint8_t>(i % 5 ? 127 : 0x80 | (i % 80));
    f.areaFlags[i] = static_cast<uint8_t>(i * 7);
    f.objectType[i] = static_cast<uint8_t>(i % 13);
    f.objectAmount[i] = static_cast<uint8_t>(1 + i % 200);
    f.weaponOfObject[i] = static_cast<uint8_t>(i % 200);
    f.victoryPointsA[i] = static_cast<uint8_t>(i % 50);
    f.victoryPointsB[i] = static_cast<uint8_t>(i % 40);
    if (i % 3 == 0)
      f.message[i] = "Reinforcements arrive from the north at turn " + std::to_string(i % 30);
  }
  for (int i = 0; i < ov::kWeaponSlots; ++i) {
    CWeapons& w = doc.weapons[i];
    w.name = "Heavy Plasma Repeater Mk " + std::to_string(i);
    w.secondText = "spare";
    w.ammo = i * 3;
  }
  for (int i = 0; i < ov::kTerrainSlots; ++i) {
    CTerrain& t = doc.terrainTypes[i];
    t.name = "Broken Marshland " + std::to_string(i);
    t.changesTo = (i + 1) % ov::kTerrainSlots;
  }
  for (int i = 0; i < ov::kTemplateSlots; ++i) {
    CUnit& u = doc.unitTemplates[i];
    u.name = {"Assault Walker Squad " + std::to_string(i), "Assault Walker Squad (deployed)"};
    u.soundAcknowledge = {"ack" + std::to_string(i) + ".wav", "ack2.wav"};
    u.soundDying = {"die.wav", "die2.wav"};
    u.portraitX = {i * 10, i * 10};
    u.portraitY = {0, 60};
  }
  for (int i = 0; i < 24; ++i) doc.shotDescriptions[i] = "Fires Shot Kind " + std::to_string(i);
  for (ov::ArmySlots* side : {&doc.armyUnitsA, &doc.armyUnitsB}) {
    for (int i = 0; i < 100; ++i) {
      auto u = std::make_shared<CArmy>(doc.unitTemplates[i % 50], i % 50);
      u->name[0] = "Trooper " + std::to_string(i);
      u->fieldX = i % 80;
      u->fieldY = i / 80;
      if (i % 10 == 9) u->SetCarrier(i - 1);
      (*side)[i] = u;
    }
  }
  doc.armyNameA = "1st Expeditionary";
  doc.armyNameB = "Border Watch";
  doc.armyUnits = doc.armyUnitsB;
  doc.currentArmySide = 1;
}

struct Fixture {
  ov::Platform platform;
  COVDoc doc{platform, "."};
  std::vector<uint8_t> bytes;
  Fixture() {
    Fill(doc);
    CArchive ar;
    doc.StoreScenario(ar);
    bytes = ar.TakeBytes();
  }
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("ov-bench-") + std::to_string(std::random_device{}()) + "-" + name))
      .string();
}

void BM_ScenarioStoreInMemory(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    CArchive ar;
    f.doc.StoreScenario(ar);
    benchmark::DoNotOptimize(ar.Bytes().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(f.bytes.size());
}
BENCHMARK(BM_ScenarioStoreInMemory)->Unit(benchmark::kMicrosecond);

void BM_ScenarioLoadInMemory(benchmark::State& state) {
  Fixture& f = Shared();
  ov::Platform platform;
  COVDoc doc(platform, ".");
  for (auto _ : state) {
    CArchive ar(f.bytes);  // the copy into the archive is part of a read
    if (!doc.LoadScenario(ar, "bench.zqm")) state.SkipWithError("the scenario did not read");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_ScenarioLoadInMemory)->Unit(benchmark::kMicrosecond);

void BM_ScenarioWriteFile(benchmark::State& state) {
  Fixture& f = Shared();
  const std::string path = TempPath("write.zqm");
  for (auto _ : state)
    if (!f.doc.WriteScenario(path)) state.SkipWithError("the scenario was not written");
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_ScenarioWriteFile)->Unit(benchmark::kMicrosecond);

void BM_ScenarioReadFile(benchmark::State& state) {
  Fixture& f = Shared();
  const std::string path = TempPath("read.zqm");
  if (!ov::SaveFile(path, f.bytes)) state.SkipWithError("no file to read");
  ov::Platform platform;
  COVDoc doc(platform, ".");
  for (auto _ : state)
    if (!doc.ReadScenario(path)) state.SkipWithError("the scenario did not read");
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_ScenarioReadFile)->Unit(benchmark::kMicrosecond);

// What moving the same number of bytes costs at the least.
void BM_MemcpyOfAScenario(benchmark::State& state) {
  Fixture& f = Shared();
  std::vector<uint8_t> out(f.bytes.size());
  for (auto _ : state) {
    std::memcpy(out.data(), f.bytes.data(), f.bytes.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_MemcpyOfAScenario)->Unit(benchmark::kMicrosecond);

}  // namespace
