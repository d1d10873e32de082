// Reading and writing the weapons, terrain and forces files of full tables through
// the document's commands, next to a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/FileAccess.h"
#include "model/COVDoc.h"

namespace {

namespace fs = std::filesystem;

// Full tables of names, with the other fields as constructed, plus the folder the files go in.
// folder is declared before doc because doc is constructed with its path.
struct TableDoc {
  ov::Platform platform;
  // The process id keeps two runs at once apart. Within one process every TableDoc uses the same
  // folder and its destructor deletes it, so only one may live at a time.
  fs::path folder = fs::temp_directory_path() / ("ov-bench-tables-" + std::to_string(::getpid()));
  COVDoc doc{platform, folder.string()};
  TableDoc() {
    fs::create_directories(folder);
    for (int i = 0; i < ov::kWeaponSlots; ++i)
      doc.weapons[i].name = "Rotary Cannon " + std::to_string(i);
    for (int i = 0; i < ov::kTerrainSlots; ++i)
      doc.terrainTypes[i].name = "Marsh " + std::to_string(i);
    for (int i = 0; i < ov::kTemplateSlots; ++i)
      doc.unitTemplates[i].name = {"Walker " + std::to_string(i), "Walker (deployed)"};
  }
  ~TableDoc() {
    // The overload with an error code, since an exception leaving a destructor would end the
    // program.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  std::string Path(const char* name) const { return (folder / name).string(); }
};

// The values are the benchmark arguments 0 to 2 and the index into kNames, so all three must
// change together.
enum Table { weapons, terrain, forces };

bool Write(COVDoc& doc, Table t, const std::string& path) {
  switch (t) {
    case weapons:
      return doc.WriteWeaponsFile(path, 0, ov::kWeaponSlots);
    case terrain:
      return doc.WriteTerrainFile(path, 0, ov::kTerrainSlots);
    default:
      return doc.WriteForcesFile(path, 0, ov::kTemplateSlots);
  }
}

void Read(COVDoc& doc, Table t, const std::string& path) {
  switch (t) {
    case weapons:
      doc.ReadWeaponsFile(path, 0, 199, 0);
      break;
    case terrain:
      doc.ReadTerrainFile(path, 0, 999, 0);
      break;
    default:
      doc.ReadForcesFile(path, 0, 49, 0);
      break;
  }
}

const char* kNames[] = {"w.wpn", "t.trr", "f.frc"};

void BM_TableFileWrite(benchmark::State& state) {
  TableDoc t;
  const Table table = static_cast<Table>(state.range(0));
  const std::string path = t.Path(kNames[table]);
  for (auto _ : state) benchmark::DoNotOptimize(Write(t.doc, table, path));
  // The size is read after the loop, when the file exists: 1000 writes of a 20,000-byte file count
  // as 20,000,000 bytes.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}
// DenseRange includes both ends, so this runs for 0, 1 and 2, once for each table.
BENCHMARK(BM_TableFileWrite)
    ->ArgName("weapons0_terrain1_forces2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

void BM_TableFileRead(benchmark::State& state) {
  TableDoc t;
  const Table table = static_cast<Table>(state.range(0));
  const std::string path = t.Path(kNames[table]);
  // One write outside the timing makes the file that every iteration reads.
  Write(t.doc, table, path);
  for (auto _ : state) Read(t.doc, table, path);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_TableFileRead)
    ->ArgName("weapons0_terrain1_forces2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

void BM_TableFileMemcpy(benchmark::State& state) {
  TableDoc t;
  const Table table = static_cast<Table>(state.range(0));
  const std::string path = t.Path(kNames[table]);
  Write(t.doc, table, path);
  std::vector<uint8_t> bytes;
  // The copy uses the bytes of the real file, so its figure compares with the read and write of
  // the same table.
  ov::ReadFileBytes(path, bytes);
  std::vector<uint8_t> copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_TableFileMemcpy)
    ->ArgName("weapons0_terrain1_forces2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
