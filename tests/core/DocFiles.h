#pragma once
// What the document's file tests share: a temporary folder of their own, whole
// files in and out, and data files built byte by byte (ByteFixture), so a
// fixture states the layout on disk without going through the readers it tests.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ByteFixture.h"

namespace ovtest {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder; it goes, with all it holds,
// when the object does.
class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("ov-doc-test-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(++counter) + "-" + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  // The names of the files in the folder, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- Records in a chosen layout (the version, compared as a byte) ------------

// One weapon. `marker` goes into damageStrength, so a test can tell which file
// record reached a slot. The icon is stored from layout 3 on.
inline void AppendWeapon(ByteFixture& f, int layout, const std::string& name, uint8_t marker,
                         int32_t iconX = -1, int32_t iconY = -1) {
  const uint8_t v = static_cast<uint8_t>(layout);
  f.String(name)
      .Byte(marker)  // damageStrength
      .Byte(20)      // maxRange
      .Byte(4)       // shortRange
      .SignedByte(-3)
      .SignedByte(2)
      .Byte(v < 3 ? 2 : 102)  // minDamagePerSquare: plain before layout 3, biased after
      .Byte(v < 3 ? 6 : 106)  // maxDamagePerSquare
      .Byte(110)              // damageSaveMod
      .Byte(3)                // shotType
      .Byte(2)                // explosionArea
      .Byte(4)                // shotEffect
      .Byte(0x10)             // weaponFlags
      .String("")
      .Byte(2)
      .Byte(1)
      .Int(250)  // ammo
      .Byte(5)   // ammoType
      .Byte(30)
      .Byte(0x21)
      .Byte(90);
  if (v >= 1) f.Byte(14).Byte(0);                            // longRange, spare
  if (v >= 2) f.Byte(120).Byte(80).Byte(7).Byte(8).Byte(9);  // to-hit bonuses, chances
  if (v >= 3) f.Point(iconX, iconY).Byte(9);                 // icon, effectiveOn
}

// One terrain type; `marker` goes into hits.
inline void AppendTerrain(ByteFixture& f, int layout, const std::string& name, int32_t changesTo,
                          uint8_t marker, uint8_t flags = 0x10) {
  const uint8_t v = static_cast<uint8_t>(layout);
  f.String(name).Int(changesTo).Byte(marker).Byte(flags).Byte(0x01);
  for (uint8_t b : {5, 6, 7, 8, 9, 10, 30, 2, 12, 40, 3, 105}) f.Byte(b);
  if (v >= 1) f.Byte(0x0A);                    // terrainFlags3
  if (v >= 3) f.Byte(25).Byte(0x32).Byte(95);  // stun chance, duration, save
}

// One unit template in the layout of version 1 (blocks A and B, no victory or
// role blocks), or of version 0 (block A only) when `layout` is 0. `marker` goes
// into points.
inline void AppendOldTemplate(ByteFixture& f, int layout, const std::string& name0,
                              const std::string& name1, uint8_t marker) {
  auto slots = [&] {
    for (int k = 0; k < 6; ++k) f.Byte(static_cast<uint8_t>(k)).Byte(0).Int(0).Int(7).Byte(0);
  };
  // Block A.
  f.String(name0).Byte(0x04).Byte(60);
  slots();
  f.Int(12).Int(4);
  f.Byte(0)
      .Byte(2)
      .Byte(3)
      .Byte(40)
      .Byte(50)
      .Byte(marker)
      .Byte(2)
      .Byte(0)
      .Byte(10)
      .Byte(8)
      .Byte(0xA0)
      .Byte(2)
      .Byte(1)
      .Byte(9);
  f.Point(300, 115);
  f.Byte(100).Byte(30).Byte(20).Byte(5);
  if (layout < 1) return;
  // Block B.
  f.Repeat(90, 8).Byte(0).Byte(4);
  f.String(name1).Byte(0x04).Byte(55);
  slots();
  f.Int(6).Int(4);
  f.Byte(0).Byte(2).Byte(45).Byte(55).Byte(1).Byte(12).Byte(8).Byte(0xA0).Byte(2).Byte(1).Byte(9);
  f.Point(450, 115);
  f.Byte(100).Byte(35).Byte(25).Byte(5);
  f.Repeat(80, 8).Byte(4);
}

// The 6400 squares of a battlefield, every square on terrain `terrain`; the
// first square (0, 0) carries `firstMessage` from layout 2 on.
inline void AppendField(ByteFixture& f, int layout, int32_t terrain,
                        const std::string& firstMessage = "") {
  const uint8_t v = static_cast<uint8_t>(layout);
  for (int i = 0; i < 6400; ++i) {
    f.Int(terrain).Byte(0).Byte(0).Byte(0).Byte(v >= 3 ? 0 : 0x2B);  // old byte: 5 rounds of type 3
    if (v >= 2) f.String(i == 0 ? firstMessage : "").Byte(0).Byte(0);
    if (v >= 3) f.Byte(1).Byte(1);
  }
}

// ---- Whole scenario files ------------------------------------------------------

// A scenario in any layout. Each integer rule setting n (1-based, rules-file
// order) is stored as ruleBase + n, each text Sn as "S<n> file", so a test can
// tell which ones the reader took from the file.
struct ScenarioFixture {
  std::string tag = "ZQM V2.21";
  int layout = 4;  // which optional rows are present: 2 adds rows 12-14, 3 rows 15-16, 4 row 17
  int32_t ruleBase = 1000;
  std::string folder = "FolderInFile";
  int32_t width = 30;
  int32_t height = 20;
  std::string story = "story.txt";
  int32_t endTurn = 33;
  std::string nameA = "0Alpha";
  std::string nameB = "1Bravo";
  int32_t fieldTerrain = 7;
  std::string firstMessage = "Hello";
  std::vector<std::vector<uint8_t>> unitsA, unitsB, terrain, weapons, templates;
  std::vector<std::string> shots, extra;
  // Counts stored instead of the real ones, for damaged files.
  std::optional<int32_t> countA, countB, terrainCount, weaponCount, templateCount, shotCount,
      extraCount;

  // Where each part starts in the last Bytes().
  mutable std::map<std::string, std::size_t> offsets;

  static std::string Text(int n) { return "S" + std::to_string(n) + " file"; }

  std::vector<uint8_t> Bytes() const {
    ByteFixture f;
    auto rule = [&](int n) { f.Int(ruleBase + n); };
    auto records = [&](const std::vector<std::vector<uint8_t>>& rs, std::optional<int32_t> count) {
      f.Int(count.value_or(static_cast<int32_t>(rs.size())));
      for (const auto& r : rs)
        for (uint8_t b : r) f.Byte(b);
    };
    for (int n = 1; n <= 38; ++n) rule(n);
    f.Int(2).Int(0).Int(2).Int(1);  // objective kinds A1, A2, B1, B2
    for (int n : {39, 50, 51, 47, 48, 49}) rule(n);
    f.String(folder).Int(width).Int(height);
    offsets["tag"] = f.Size();
    f.String(tag);
    rule(52);
    rule(53);
    for (int i = 0; i < 4; ++i) f.String("dropped");
    f.String(story);
    for (int i = 1; i <= 8; ++i) f.String("Ammo " + std::to_string(i));
    f.Int(endTurn);
    for (int i = 11; i <= 18; ++i) f.Int(i);  // casualty limits, percents, joins
    if (layout >= 2) {
      for (int n = 54; n <= 62; ++n) rule(n);
      f.String(Text(2)).String(Text(1));
      for (int n = 63; n <= 66; ++n) rule(n);
      f.Int(1).Int(300).Int(400);  // play for victory points, goals
    }
    if (layout >= 3) {
      for (int n = 67; n <= 70; ++n) rule(n);
      for (int n = 3; n <= 17; ++n) f.String(Text(n));
    }
    if (layout >= 4)
      for (int n = 18; n <= 21; ++n) f.String(Text(n));
    offsets["field"] = f.Size();
    AppendField(f, layout, fieldTerrain, firstMessage);
    offsets["sideA"] = f.Size();
    f.String(nameA);
    records(unitsA, countA);
    offsets["sideB"] = f.Size();
    f.String(nameB);
    records(unitsB, countB);
    offsets["terrain"] = f.Size();
    records(terrain, terrainCount);
    offsets["weapons"] = f.Size();
    records(weapons, weaponCount);
    offsets["templates"] = f.Size();
    records(templates, templateCount);
    offsets["shots"] = f.Size();
    f.Int(shotCount.value_or(static_cast<int32_t>(shots.size())));
    for (const auto& s : shots) f.String(s);
    offsets["extra"] = f.Size();
    f.Int(extraCount.value_or(static_cast<int32_t>(extra.size())));
    for (const auto& s : extra) f.String(s);
    offsets["end"] = f.Size();
    return f.Bytes();
  }
};

}  // namespace ovtest
