#pragma once
// Data files in the older layouts, written byte by byte in stream order so that
// they state the layouts independently of the readers under test. Every value is
// a fresh one (bytes 1..254 in turn, ints of both signs, short texts), so a value
// read into the wrong field shows.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ByteFixture.h"

namespace ovtooltest {

class OldFile {
 public:
  OldFile& B() {
    f_.Byte(static_cast<uint8_t>(next_++ % 254 + 1));
    return *this;
  }
  OldFile& Bytes(int n) {
    for (int i = 0; i < n; ++i) B();
    return *this;
  }
  OldFile& I() {
    const int64_t n = next_++;
    f_.Int(static_cast<int32_t>(static_cast<uint32_t>((n % 2 ? -1 : 1) * (n * 70001 + 13))));
    return *this;
  }
  OldFile& Ints(int n) {
    for (int i = 0; i < n; ++i) I();
    return *this;
  }
  OldFile& S() {
    const int n = next_++;
    f_.String(n % 3 ? "t" + std::to_string(n) : "\xe9t\x81" + std::to_string(n));
    return *this;
  }
  OldFile& Strings(int n) {
    for (int i = 0; i < n; ++i) S();
    return *this;
  }
  OldFile& Byte(uint8_t v) {
    f_.Byte(v);
    return *this;
  }
  OldFile& Int(int32_t v) {
    f_.Int(v);
    return *this;
  }
  OldFile& String(const std::string& s) {
    f_.String(s);
    return *this;
  }

  // One weapon slot of a template or an army unit: weapon, flags, arc start, arc end, group.
  OldFile& Slots() {
    for (int k = 0; k < 6; ++k) B().B().I().I().B();
    return *this;
  }

  // Records in the layout of record version v.
  OldFile& Weapon(int v) {
    S().Bytes(12).S().Bytes(2).I().Bytes(4);
    if (v >= 1) Bytes(2);
    if (v >= 2) Bytes(5);
    if (v >= 3) Ints(2).B();
    return *this;
  }
  OldFile& Terrain(int v) {
    S().I().Bytes(15);
    if (v >= 1) B();
    if (v >= 3) Bytes(3);
    return *this;
  }
  OldFile& Template(int v) {
    S().Bytes(2).Slots().Ints(2).Bytes(14).Ints(2).Bytes(4);
    if (v >= 1)
      Bytes(8).Bytes(2).S().Bytes(2).Slots().Ints(2).Bytes(11).Ints(2).Bytes(4).Bytes(8).B();
    if (v >= 2) Bytes(8);
    if (v >= 3) Bytes(4).Ints(4).Bytes(4).Strings(8).Ints(2).Bytes(8);
    return *this;
  }
  // `carrier` is the stored transport link (0xFF for none).
  OldFile& ArmyUnit(int v, uint8_t carrier) {
    S().Bytes(2).Slots().Ints(2).Bytes(9).Byte(carrier).Bytes(5).Ints(2).Bytes(12);
    if (v >= 1) Bytes(8).Bytes(2).S().Bytes(2).Slots().Ints(2).Bytes(16).Bytes(8).B();
    if (v >= 2) Bytes(8);
    if (v >= 3) Bytes(4).Ints(8).Bytes(4).Strings(8).Ints(2).Bytes(8);
    return *this;
  }
  OldFile& Battlefield(int v) {
    for (int i = 0; i < 6400; ++i) {
      Int(i % 997).Bytes(4);
      if (v >= 2) {
        // A message in every 97th square.
        (i % 97 == 0 ? S() : String("")).Bytes(2);
      }
      if (v >= 3) Bytes(2);
    }
    return *this;
  }

  const std::vector<uint8_t>& bytes() const { return f_.Bytes(); }

 private:
  ovtest::ByteFixture f_;
  int next_ = 1;
};

// "ZQM V2.00" (v 1) and "ZQM V2.10" (v 2) hold 50 weapons without a count;
// "ZQM V2.20" (v 3) holds a count, here 30.
inline std::vector<uint8_t> OldWeaponsFile(const std::string& tag, int v) {
  OldFile f;
  f.String(tag);
  const int count = v >= 3 ? 30 : 50;
  if (v >= 3) f.Int(count);
  f.Strings(8).Int(24).Strings(24).Int(12).Strings(12);
  for (int i = 0; i < count; ++i) f.Weapon(v);
  return f.bytes();
}

inline std::vector<uint8_t> OldTerrainFile(const std::string& tag, int v) {
  OldFile f;
  f.String(tag);
  for (int i = 0; i < 1000; ++i) f.Terrain(v);
  return f.bytes();
}

inline std::vector<uint8_t> OldForcesFile(const std::string& tag, int v) {
  OldFile f;
  f.String(tag).S();
  for (int i = 0; i < 50; ++i) f.Template(v);
  return f.bytes();
}

// Version 1 has no tag and keeps the end turn as it is; version 2 keeps it negated.
inline std::vector<uint8_t> OldBattlefieldFile(int v, int32_t endTurn = 30) {
  OldFile f;
  if (v == 1)
    f.Int(endTurn);
  else
    f.Int(-endTurn).String("ZQM 2.1 Field File");
  f.Ints(8).Int(47).Int(31).Battlefield(v);
  return f.bytes();
}

// Five units; the fourth rides in the second.
inline std::vector<uint8_t> OldArmyFile(const std::string& tag, int v) {
  OldFile f;
  f.String(tag).String("1Old Guard").Int(5);
  for (int i = 0; i < 5; ++i) f.ArmyUnit(v, i == 3 ? 1 : 0xFF);
  return f.bytes();
}

inline std::vector<uint8_t> OldRulesFile() {
  OldFile f;
  f.String("Rules 0.99").Ints(62).Strings(2).Ints(8).Strings(19);
  return f.bytes();
}

// A scenario of version v (1 "ZQM V2.00" to 3 "ZQM V2.20"), with three units on
// side A and two on side B, and shorter tables than the document's.
inline std::vector<uint8_t> OldScenarioFile(const std::string& tag, int v) {
  OldFile f;
  f.Ints(38).Ints(4).Ints(6).S().Int(52).Int(33).String(tag).Ints(2).Strings(4).S().Strings(8);
  f.Int(25).Ints(8);
  if (v >= 2) f.Ints(9).Strings(2).Ints(7);
  if (v >= 3) f.Ints(4).Strings(15);
  if (v >= 4) f.Strings(4);
  f.Battlefield(v);
  f.String("0Alpha").Int(3);
  f.ArmyUnit(v, 0xFF).ArmyUnit(v, 0xFF).ArmyUnit(v, 0);
  // Side B's links count on from side A's three units: its second unit rides in its first.
  f.String("Bravo").Int(2);
  f.ArmyUnit(v, 0xFF).ArmyUnit(v, 3);
  f.Int(20);
  for (int i = 0; i < 20; ++i) f.Terrain(v);
  f.Int(10);
  for (int i = 0; i < 10; ++i) f.Weapon(v);
  f.Int(5);
  for (int i = 0; i < 5; ++i) f.Template(v);
  f.Int(24).Strings(24).Int(2).Strings(2);
  return f.bytes();
}

}  // namespace ovtooltest
