#pragma once
// What the ovtool tests share: running ovtool as a process, a private folder,
// a document filled in every field, and a comparison of two documents.

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/CArchive.h"
#include "model/COVDoc.h"
#include "platform/Platform.h"
#include "values/RuleSettings.h"

namespace ovtooltest {

namespace fs = std::filesystem;

// The document's platform in a test: keeps the messages, answers file dialogs
// from a queue (cancel when it is empty).
class RecordingPlatform : public ov::DialogUi {
 public:
  operator ov::Platform() { return ov::Platform::Of(*this); }
  std::vector<std::string> messages;
  std::deque<std::string> fileAnswers;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::optional<std::string> ChooseFile(const ov::FileDialogRequest&) override {
    if (fileAnswers.empty()) return std::nullopt;
    std::string answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }
};

// A document and its platform, as one object.
struct Doc {
  RecordingPlatform platform;
  COVDoc doc{platform, "."};
};

inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const fs::path& path) {
  std::vector<uint8_t> b = ReadBytes(path);
  return std::string(b.begin(), b.end());
}

inline void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const fs::path& path, const std::string& text) {
  WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// A fresh folder of its own, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    for (;;) {
      path_ = fs::temp_directory_path() / ("ovtool-test-" + std::to_string(seed()));
      if (fs::create_directory(path_)) break;
    }
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  fs::path operator/(const std::string& name) const { return path_ / name; }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ShellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the ovtool under test with `args`; standard output and error are kept.
inline RunResult RunOvtool(const std::vector<std::string>& args) {
  static TempDir captures;
  static int run = 0;
  ++run;
  const fs::path out = captures / ("out" + std::to_string(run));
  const fs::path err = captures / ("err" + std::to_string(run));
  std::string command = ShellQuoted(OVTOOL_PATH);
  for (const std::string& a : args) command += " " + ShellQuoted(a);
  command += " >" + ShellQuoted(out.string()) + " 2>" + ShellQuoted(err.string()) + " </dev/null";
  const int raw = std::system(command.c_str());
  RunResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadText(out);
  r.err = ReadText(err);
  return r;
}

// ---- A document with something of its own in every field -------------------

// Random bytes below 0xFF: read as an archive stream they give every record
// value something, and every string prefix stays a one-byte length.
class RandomStream {
 public:
  explicit RandomStream(uint32_t seed, std::size_t size = 1 << 21) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng() % 255);
    ar_ = std::make_unique<CArchive>(std::move(bytes));
  }
  CArchive& ar() { return *ar_; }

 private:
  std::unique_ptr<CArchive> ar_;
};

inline std::string RandomText(std::mt19937& rng, int maxLength) {
  std::string s(rng() % static_cast<unsigned>(maxLength + 1), ' ');
  for (char& c : s) c = static_cast<char>(1 + rng() % 255);
  return s;
}

// Every value the scenario file holds is set to something of its own, in forms
// the editor reads back unchanged (the effect descriptions, which a scenario
// does not bring back, keep their defaults).
inline void FillDocument(COVDoc& d, uint32_t seed) {
  std::mt19937 rng(seed);
  RandomStream random(seed);
  CArchive& ar = random.ar();
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i)
    ov::IntSetting(d, i) = static_cast<int32_t>(rng());
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i)
    ov::TextSetting(d, i) = RandomText(rng, 30);
  d.workingFolderName = "Art \xe9t\xe9";
  d.storyFileName = "story\x81.txt";
  d.fieldWidth = 1 + static_cast<int32_t>(rng() % 80);
  d.fieldHeight = 1 + static_cast<int32_t>(rng() % 80);
  for (std::string& n : d.ammoTypeNames) n = RandomText(rng, 20);
  for (std::string& s : d.shotDescriptions) s = "Fires " + RandomText(rng, 20);
  std::array<int32_t, 16> ending;
  for (int32_t& v : ending) v = static_cast<int32_t>(rng() % 5000);
  ending[0] = 1 + static_cast<int32_t>(rng() % 99);  // endTurn
  d.SetEndingValues(ending);

  CField& f = d.battlefield;
  for (int i = 0; i < CField::kSquares; ++i) {
    f.terrain[i] = static_cast<int32_t>(rng() % 1000);
    f.fogPortalX[i] = static_cast<uint8_t>(rng());
    f.buildingPortalY[i] = static_cast<uint8_t>(rng());
    f.areaFlags[i] = static_cast<uint8_t>(rng());
    f.objectType[i] = static_cast<uint8_t>(rng() % 13);
    f.objectAmount[i] = static_cast<uint8_t>(rng());
    f.weaponOfObject[i] = static_cast<uint8_t>(rng());
    f.victoryPointsA[i] = static_cast<uint8_t>(rng());
    f.victoryPointsB[i] = static_cast<uint8_t>(rng());
    f.message.Set(i, rng() % 40 == 0 ? RandomText(rng, 60) : std::string());
  }

  for (CWeapons& w : d.weapons) {
    w.Load(ar, 4);
    if (w.IconPositionUnset()) w.iconX = 0;  // the reader would give it the slot's place
  }
  for (CTerrain& t : d.terrainTypes) {
    t.Load(ar, 4);
    if (t.changesTo == -1) t.changesTo = 0;  // the reader would make it change into itself
  }
  for (CUnit& u : d.unitTemplates) u.Load(ar, 4);

  auto army = [&](ov::ArmySlots& slots, int count) {
    for (auto& s : slots) s.reset();
    for (int i = 0; i < count; ++i) {
      slots[i] = std::make_shared<CArmy>();
      slots[i]->Load(0, ar, 4);
      slots[i]->carrierIndex = CArmy::kNoCarrier;
    }
  };
  army(d.armyUnitsA, 12);
  army(d.armyUnitsB, 7);
  d.armyUnitsA[3]->carrierIndex = 1;  // side A's fourth unit rides in its second
  d.armyUnitsB[2]->carrierIndex = 0;  // side B's third in its first
  d.armyNameA = "1st " + RandomText(rng, 20);
  d.armyNameB = RandomText(rng, 20);
  d.armySoundSetA = 1;
  d.armySoundSetB = 0;
  d.mode = COVDoc::kModeDraw;
  d.armyUnits = d.armyUnitsB;
  d.armyName = d.armyNameB;
  d.armySoundSet = d.armySoundSetB;
  d.currentArmySide = 1;
}

// ---- Comparing documents -------------------------------------------------------

inline bool SameArmy(const ov::ArmySlots& a, const ov::ArmySlots& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!a[i] != !b[i]) return false;
    if (a[i] && !(*a[i] == *b[i])) return false;
  }
  return true;
}

// Which army names a file holds: a new document names its armies at random, so
// the names count only where the file holds them.
enum class ArmyNames { none, working, all };

// Every value a data file can carry.
inline std::vector<std::string> Differences(const COVDoc& a, const COVDoc& b, ArmyNames names) {
  std::vector<std::string> diff;
  auto check = [&](bool same, const char* what) {
    if (!same) diff.push_back(what);
  };
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i)
    if (ov::IntSetting(a, i) != ov::IntSetting(b, i))
      diff.push_back(std::string(ov::IntSettingInfos()[i].name));
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i)
    if (ov::TextSetting(a, i) != ov::TextSetting(b, i))
      diff.push_back(std::string(ov::TextSettingInfos()[i].name));
  check(a.weapons == b.weapons, "weapons");
  check(a.terrainTypes == b.terrainTypes, "terrainTypes");
  check(a.unitTemplates == b.unitTemplates, "unitTemplates");
  check(a.battlefield == b.battlefield, "battlefield");
  check(SameArmy(a.armyUnitsA, b.armyUnitsA), "armyUnitsA");
  check(SameArmy(a.armyUnitsB, b.armyUnitsB), "armyUnitsB");
  check(SameArmy(a.armyUnits, b.armyUnits), "armyUnits");
  check(a.ammoTypeNames == b.ammoTypeNames, "ammoTypeNames");
  check(a.shotDescriptions == b.shotDescriptions, "shotDescriptions");
  check(a.effectDescriptions == b.effectDescriptions, "effectDescriptions");
  check(a.EndingValues() == b.EndingValues(), "ending values");
  check(a.fieldWidth == b.fieldWidth && a.fieldHeight == b.fieldHeight, "battlefield size");
  check(a.workingFolderName == b.workingFolderName, "workingFolderName");
  check(a.storyFileName == b.storyFileName, "storyFileName");
  check(a.weaponsImportRange.first == b.weaponsImportRange.first &&
            a.weaponsImportRange.last == b.weaponsImportRange.last &&
            a.weaponsImportRange.skip == b.weaponsImportRange.skip,
        "weaponsImportRange");
  check(a.currentArmySide == b.currentArmySide, "currentArmySide");
  if (names == ArmyNames::all) {
    check(a.armyNameA == b.armyNameA && a.armySoundSetA == b.armySoundSetA, "side A name");
    check(a.armyNameB == b.armyNameB && a.armySoundSetB == b.armySoundSetB, "side B name");
  }
  if (names != ArmyNames::none)
    check(a.armyName == b.armyName && a.armySoundSet == b.armySoundSet, "working army name");
  return diff;
}

}  // namespace ovtooltest
