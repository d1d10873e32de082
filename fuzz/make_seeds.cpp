// Writes the seed corpus of every fuzz target: files of each kind as the editor
// writes them, and the same bytes under each older version tag.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "files/FileAccess.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"
#include "rules/RulesFile.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(const fs::path& p) {
  std::vector<uint8_t> b;
  ov::ReadFileBytes(p.string(), b);
  return b;
}

// Creates the folder when needed and replaces a file of the same name. The prefix goes in front of
// the bytes: the leading bytes by which some targets pick a file kind before parsing the rest.
void Put(const fs::path& dir, const std::string& name, const std::vector<uint8_t>& prefix,
         const std::vector<uint8_t>& bytes) {
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(prefix.data()), prefix.size());
  out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The bytes with the first `from` replaced by `to` (tags of one length).
std::vector<uint8_t> Retagged(std::vector<uint8_t> b, const std::string& from,
                              const std::string& to) {
  // Only the first match changes, and bytes without the tag come back as they were. A longer `to`
  // would overwrite the data behind the tag.
  auto it = std::search(b.begin(), b.end(), from.begin(), from.end());
  if (it != b.end()) std::copy(to.begin(), to.end(), it);
  return b;
}

// Appends the low `bytes` bytes of v, lowest first whatever the host's order, so 0x0136 in two
// bytes gives 36 01. At most 4, since v has 32 bits.
void PutLE(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A small bitmap: Windows (40-byte) or OS/2 core (12-byte) header, 8 or 24 bits a pixel.
std::vector<uint8_t> SmallBitmap(bool core, int bits, int w, int h) {
  const int paletteEntries = bits == 8 ? 4 : 0;
  const int entrySize = core ? 3 : 4;
  const int headerSize = core ? 12 : 40;
  // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 15 bytes, stored as
  // 16.
  const int stride = ((w * bits + 31) / 32) * 4;
  // Pixels follow the 14-byte file header, the info header and the palette: 14 + 40 + 4 * 4 = 70
  // for the 8-bit Windows form.
  const uint32_t offset = 14 + headerSize + paletteEntries * entrySize;
  std::vector<uint8_t> b = {'B', 'M'};
  PutLE(b, offset + stride * h, 4);
  PutLE(b, 0, 4);
  PutLE(b, offset, 4);
  PutLE(b, headerSize, 4);
  // The core form holds its sizes in 16 bits and ends after the bit count, which makes its 12
  // bytes. It has no field for the number of palette entries.
  if (core) {
    PutLE(b, w, 2);
    PutLE(b, h, 2);
    PutLE(b, 1, 2);
    PutLE(b, bits, 2);
  } else {
    PutLE(b, w, 4);
    PutLE(b, h, 4);
    PutLE(b, 1, 2);
    PutLE(b, bits, 2);
    PutLE(b, 0, 4);
    PutLE(b, stride * h, 4);
    PutLE(b, 2835, 4);
    PutLE(b, 2835, 4);
    PutLE(b, paletteEntries, 4);
    PutLE(b, 0, 4);
  }
  for (int i = 0; i < paletteEntries * entrySize; ++i) b.push_back(static_cast<uint8_t>(i * 37));
  for (int i = 0; i < stride * h; ++i) b.push_back(static_cast<uint8_t>(i * 13));
  return b;
}

// The scenario `full` (written from `doc`) with only the first `keep` records of each table
// and of the descriptions: a whole file the reader takes to its end, at about half the size,
// since a record's read is the same for the third as for the thousandth. The tables come last
// in the stream, so the bytes before them are the full scenario's.
std::vector<uint8_t> WithShortTables(const COVDoc& doc, const std::vector<uint8_t>& full,
                                     int keep) {
  CArchive whole, kept;
  auto records = [&](const auto& table, auto store) {
    whole.WriteInt(int32_t(table.size()));
    kept.WriteInt(int32_t(std::min<std::size_t>(table.size(), keep)));
    for (std::size_t i = 0; i < table.size(); ++i) {
      store(whole, table[i]);
      if (i < std::size_t(keep)) store(kept, table[i]);
    }
  };
  auto record = [](CArchive& ar, const auto& r) { r.Store(ar); };
  auto text = [](CArchive& ar, const std::string& s) { ar.WriteString(s); };
  records(doc.terrainTypes, record);
  records(doc.weapons, record);
  records(doc.unitTemplates, record);
  records(doc.shotDescriptions, text);
  records(doc.effectDescriptions, text);
  const std::vector<uint8_t>& tail = whole.Bytes();
  if (tail.size() > full.size() ||
      !std::equal(tail.begin(), tail.end(), full.end() - tail.size())) {
    std::cerr << "make_seeds: the scenario does not end with its tables as written here\n";
    std::exit(1);
  }
  std::vector<uint8_t> b(full.begin(), full.end() - tail.size());
  b.insert(b.end(), kept.Bytes().begin(), kept.Bytes().end());
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_seeds OUTDIR\n";
    return 2;
  }
  const fs::path out(argv[1]);
  const fs::path tmp = out / "tmp";
  fs::create_directories(tmp);
  ov::Platform platform;
  COVDoc doc(platform, tmp.string());
  doc.fieldWidth = 20;
  doc.fieldHeight = 10;
  doc.battlefield.message.Set(CField::Index(1, 1), "A message");
  for (int i = 0; i < 3; ++i) {
    doc.armyUnitsA[i] = std::make_shared<CArmy>(doc.unitTemplates[i], i);
    doc.armyUnitsB[i] = std::make_shared<CArmy>(doc.unitTemplates[i], i);
  }
  doc.armyUnitsA[1]->SetCarrier(0);
  doc.armyUnits = doc.armyUnitsA;

  const std::vector<std::string> tags = {"ZQM V2.00", "ZQM V2.10", "ZQM V2.20", "ZQM V2.21",
                                         "ZQM V9.99"};
  doc.WriteScenario((tmp / "s.zqm").string());
  // Whole scenarios with three records a table, and the same cut short in the rules, at the
  // battlefield's start and inside it: a damaged file fails as early as its data ends.
  const std::vector<uint8_t> shortTables = WithShortTables(doc, Bytes(tmp / "s.zqm"), 3);
  for (const std::string& t : tags)
    Put(out / "scenario", t.substr(4) + ".zqm", {}, Retagged(shortTables, "ZQM V2.21", t));
  for (std::size_t cut : {256, 1024, 4096})
    Put(out / "scenario", "cut-" + std::to_string(cut) + ".zqm", {},
        std::vector<uint8_t>(shortTables.begin(), shortTables.begin() + cut));

  doc.WriteWeaponsFile((tmp / "w.wpn").string(), 0, 200);
  doc.WriteTerrainFile((tmp / "t.trr").string(), 0, 1000);
  doc.WriteForcesFile((tmp / "f.frc").string(), 0, 50);
  for (const std::string& t : tags) {
    Put(out / "tables", "w" + t.substr(4), {0, 0, 0, 0},
        Retagged(Bytes(tmp / "w.wpn"), "ZQM V2.21", t));
    Put(out / "tables", "t" + t.substr(4), {1, 0, 0, 0},
        Retagged(Bytes(tmp / "t.trr"), "ZQM V2.21", t));
    Put(out / "tables", "f" + t.substr(4), {2, 0, 0, 0},
        Retagged(Bytes(tmp / "f.frc"), "ZQM V2.21", t));
  }
  Put(out / "tables", "w-range", {0, 10, 2, 5}, Bytes(tmp / "w.wpn"));

  doc.mode = 0;
  doc.SaveModeFile((tmp / "b.btt").string());
  doc.mode = 3;
  doc.SaveModeFile((tmp / "a.pla").string());
  Put(out / "mode_files", "field-2.2", {0}, Bytes(tmp / "b.btt"));
  Put(out / "mode_files", "field-2.1", {0},
      Retagged(Bytes(tmp / "b.btt"), "ZQM 2.2 Field File", "ZQM 2.1 Field File"));
  for (const char* t : {"ZQM 2.0 Army File", "ZQM 2.1 Army File", "ZQM 2.2 Army File"})
    for (uint8_t kind : {1, 3})
      Put(out / "mode_files", std::string("army-") + t[4] + t[6] + "-" + std::to_string(kind),
          {kind}, Retagged(Bytes(tmp / "a.pla"), "ZQM 2.2 Army File", t));

  CArchive rules;
  ov::StoreRulesFile(doc, rules);
  Put(out / "rules", "rules", {}, rules.Bytes());
  Put(out / "bitmap_header", "win24", {}, SmallBitmap(false, 24, 5, 3));
  Put(out / "bitmap_header", "win8", {}, SmallBitmap(false, 8, 7, 2));
  Put(out / "bitmap_header", "core24", {}, SmallBitmap(true, 24, 3, 4));
  Put(out / "bitmap_header", "core8", {}, SmallBitmap(true, 8, 6, 3));
  // The command player: sequences of commands from the template (first byte not a multiple
  // of 4), and the same after the scenario above (a 0, its length in three bytes, its bytes).
  std::mt19937 random(33);
  const std::vector<uint8_t> scenario = Bytes(tmp / "s.zqm");
  for (int n = 0; n < 12; ++n) {
    std::vector<uint8_t> commands(std::size_t(32) << (n % 6));
    for (uint8_t& b : commands) b = uint8_t(random());
    commands[0] = uint8_t(commands[0] | 1);
    Put(out / "commands", "template-" + std::to_string(n), {}, commands);
    const std::size_t size = scenario.size();
    const std::vector<uint8_t> head = {0, uint8_t(size >> 16), uint8_t(size >> 8), uint8_t(size)};
    std::vector<uint8_t> whole = scenario;
    whole.insert(whole.end(), commands.begin() + 1, commands.end());
    if (n % 3 == 0) Put(out / "commands", "scenario-" + std::to_string(n), head, whole);
  }
  fs::remove_all(tmp);
  return 0;
}
