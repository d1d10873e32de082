// Reading and writing a full scenario: the largest file the editor handles
// (80 x 80 squares, many with messages, 100 units a side, every table full),
// in memory and through a file, next to a plain copy of the same bytes. Each figure also
// gives its time as a multiple of that copy ("x_memcpy"), measured in the same run, and its
// heap allocations ("allocs", each time round).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AllocationCount.h"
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
      f.message.Set(i, "Reinforcements arrive from the north at turn " + std::to_string(i % 30));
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

// A scenario of the same size of which every square, record and unit differs from Fill's.
void FillAnother(COVDoc& doc) {
  Fill(doc);
  CField& f = doc.battlefield;
  for (int i = 0; i < CField::kSquares; ++i) {
    f.terrain[i] = (i + 7) % 1000;
    if (!f.message.Empty(i)) f.message.Set(i, "Hold the ford until turn " + std::to_string(i % 40));
  }
  for (CWeapons& w : doc.weapons) w.ammo += 1;
  for (CTerrain& t : doc.terrainTypes) t.hits = 20;
  for (CUnit& u : doc.unitTemplates) u.points = 30;
  for (ov::ArmySlots* side : {&doc.armyUnitsA, &doc.armyUnitsB})
    for (auto& u : *side)
      if (u) u->fieldY += 1;
  doc.armyUnits = doc.armyUnitsB;
}

std::vector<uint8_t> StoredBytes(COVDoc& doc) {
  CArchive ar;
  doc.StoreScenario(ar);
  return ar.TakeBytes();
}

struct Fixture {
  ov::Platform platform;
  COVDoc doc{platform, "."};
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> anotherScenario;
  Fixture() {
    Fill(doc);
    bytes = StoredBytes(doc);
    COVDoc other{platform, "."};
    FillAnother(other);
    anotherScenario = StoredBytes(other);
  }
};

// The first caller pays for building the fixture, so the benchmarks fetch it before their loops
// start.
Fixture& Shared() {
  static Fixture f;
  return f;
}

// Seconds one memcpy of the scenario's bytes takes: the best of many rounds, so the ratios
// are taken against the copy at its fastest.
double MemcpySeconds() {
  static const double seconds = [] {
    const std::vector<uint8_t>& in = Shared().bytes;
    std::vector<uint8_t> out(in.size());
    double best = 1e9;
    for (int round = 0; round < 50; ++round) {
      const auto start = std::chrono::steady_clock::now();
      // One pair of clock readings spread over 20 copies weighs little in the average; a round of
      // 4 ms counts as 0.2 ms a copy.
      for (int k = 0; k < 20; ++k) {
        std::memcpy(out.data(), in.data(), in.size());
        // Without these two the compiler could drop copies whose result is not read.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
      }
      best = std::min(
          best,
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 20);
    }
    return best;
  }();
  return seconds;
}

// Times the benchmark's loop from Start to Report, for the ratio to memcpy, and counts its
// allocations.
class RatioToMemcpy {
 public:
  explicit RatioToMemcpy(benchmark::State& state) : state_(state) { MemcpySeconds(); }
  void Start() {
    allocations_ = ov::bench::Allocations();
    start_ = std::chrono::steady_clock::now();
  }
  void Report() {
    const double rounds = double(std::max<benchmark::IterationCount>(state_.iterations(), 1));
    const double each =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() / rounds;
    state_.counters["x_memcpy"] = each / MemcpySeconds();
    state_.counters["allocs"] = double(ov::bench::Allocations() - allocations_) / rounds;
  }

 private:
  benchmark::State& state_;
  std::chrono::steady_clock::time_point start_;
  uint64_t allocations_ = 0;
};

// Only makes up a name; the caller creates and removes the file. The random number keeps runs at
// the same time from using one another's files.
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("ov-bench-") + std::to_string(std::random_device{}()) + "-" + name))
      .string();
}

void BM_ScenarioStoreInMemory(benchmark::State& state) {
  Fixture& f = Shared();
  RatioToMemcpy ratio(state);
  ratio.Start();
  for (auto _ : state) {
    CArchive ar;
    f.doc.StoreScenario(ar);
    benchmark::DoNotOptimize(ar.Bytes().data());
  }
  ratio.Report();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(f.bytes.size());
}
BENCHMARK(BM_ScenarioStoreInMemory)->Unit(benchmark::kMicrosecond);

void BM_ScenarioLoadInMemory(benchmark::State& state) {
  Fixture& f = Shared();
  // Loading goes into a document of its own, leaving the shared one as stored. From the second
  // iteration on it replaces a scenario already loaded.
  ov::Platform platform;
  COVDoc doc(platform, ".");
  RatioToMemcpy ratio(state);
  ratio.Start();
  for (auto _ : state) {
    CArchive ar(f.bytes);  // the copy into the archive is part of a read
    if (!doc.LoadScenario(ar, "bench.zqm")) state.SkipWithError("the scenario did not read");
  }
  ratio.Report();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_ScenarioLoadInMemory)->Unit(benchmark::kMicrosecond);

// A read into a document that has read nothing yet, as ovtool's commands do: its allocations
// are those of every unit, record and text the scenario holds that does not fit in place.
void BM_ScenarioLoadIntoANewDocument(benchmark::State& state) {
  Fixture& f = Shared();
  ov::Platform platform;
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<COVDoc>(platform, ".");
    CArchive ar(f.bytes);
    const uint64_t before = ov::bench::Allocations();
    state.ResumeTiming();
    if (!doc->LoadScenario(ar, "bench.zqm")) state.SkipWithError("the scenario did not read");
    state.PauseTiming();
    allocations += ov::bench::Allocations() - before;
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["allocs"] =
      double(allocations) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_ScenarioLoadIntoANewDocument)->Unit(benchmark::kMicrosecond);

// Opening one scenario over another, as a user does: nothing of the one before is kept.
void BM_ScenarioLoadOverAnotherInMemory(benchmark::State& state) {
  Fixture& f = Shared();
  ov::Platform platform;
  COVDoc doc(platform, ".");
  RatioToMemcpy ratio(state);
  bool other = false;
  ratio.Start();
  for (auto _ : state) {
    CArchive ar(other ? f.anotherScenario : f.bytes);
    if (!doc.LoadScenario(ar, "bench.zqm")) state.SkipWithError("the scenario did not read");
    other = !other;
  }
  ratio.Report();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_ScenarioLoadOverAnotherInMemory)->Unit(benchmark::kMicrosecond);

void BM_ScenarioWriteFile(benchmark::State& state) {
  Fixture& f = Shared();
  const std::string path = TempPath("write.zqm");
  RatioToMemcpy ratio(state);
  ratio.Start();
  for (auto _ : state)
    if (!f.doc.WriteScenario(path)) state.SkipWithError("the scenario was not written");
  std::filesystem::remove(path);
  ratio.Report();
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
  RatioToMemcpy ratio(state);
  ratio.Start();
  for (auto _ : state)
    if (!doc.ReadScenario(path)) state.SkipWithError("the scenario did not read");
  std::filesystem::remove(path);
  ratio.Report();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_ScenarioReadFile)->Unit(benchmark::kMicrosecond);

// The file system's own part of a write and a read: the same bytes put in a new file beside
// the target and renamed over it, and read back, with nothing else done.
void BM_FileSystemWriteOfAScenario(benchmark::State& state) {
  Fixture& f = Shared();
  const std::string path = TempPath("plain.zqm");
  RatioToMemcpy ratio(state);
  ratio.Start();
  for (auto _ : state) {
    const std::string tmp = path + ".tmp";
    std::FILE* out = std::fopen(tmp.c_str(), "wb");
    // The order matters: a failed open stops before the write, and fclose is checked because
    // buffered bytes may reach the file, or fail to, only there.
    if (!out || std::fwrite(f.bytes.data(), 1, f.bytes.size(), out) != f.bytes.size() ||
        std::fclose(out) != 0) {
      state.SkipWithError("the file was not written");
      break;
    }
    // The temporary name is in the same folder, so the rename needs no copy; it replaces the file
    // of the previous iteration and leaves no .tmp behind.
    std::filesystem::rename(tmp, path);
  }
  ratio.Report();
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_FileSystemWriteOfAScenario)->Unit(benchmark::kMicrosecond);

void BM_FileSystemReadOfAScenario(benchmark::State& state) {
  Fixture& f = Shared();
  const std::string path = TempPath("plain-read.zqm");
  if (!ov::SaveFile(path, f.bytes)) state.SkipWithError("no file to read");
  // Allocated once, ahead of the loop, so the figure holds no allocation of the buffer.
  std::vector<uint8_t> in(f.bytes.size());
  RatioToMemcpy ratio(state);
  ratio.Start();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file || std::fread(in.data(), 1, in.size(), file) != in.size()) {
      state.SkipWithError("the file was not read");
      // The open may have been what failed, and fclose must not be given null.
      if (file) std::fclose(file);
      break;
    }
    std::fclose(file);
    benchmark::DoNotOptimize(in.data());
  }
  ratio.Report();
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_FileSystemReadOfAScenario)->Unit(benchmark::kMicrosecond);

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
