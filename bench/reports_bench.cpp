// The four statistics reports on a document whose every table is full.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/COVDoc.h"
#include "reports/ArmyStats.h"
#include "reports/TerrainStats.h"
#include "reports/UnitStats.h"
#include "reports/WeaponStats.h"

namespace {

// Non-default values in every slot, so every optional line is written somewhere
// and the blocks are as long as real data makes them.
void Fill(COVDoc& doc) {
  for (int i = 0; i < ov::kWeaponSlots; ++i) {
    CWeapons& w = doc.weapons[i];
    w.name = "Heavy Plasma Repeater Mk " + std::to_string(i);
    w.shotType = uint8_t(i % 24);
    w.shotEffect = uint8_t(i % 12);
    w.explosionArea = uint8_t(1 + i % 3);
    // Cut to the low eight bits, so the flags vary from weapon to weapon: weapon 7 gives 259, kept
    // as 3.
    w.weaponFlags = uint8_t(i * 37);
    w.minShotsPerFiring = 1;
    w.maxShotsPerFiring = uint8_t(1 + i % 4);
    w.ammo = 1 + i * 3;
    w.ammoType = uint8_t(i % 8);
    w.shortRange = uint8_t(2 + i % 5);
    w.longRange = uint8_t(9 + i % 7);
    w.maxRange = uint8_t(20 + i % 30);
    w.damageStrength = uint8_t(10 + i % 80);
    w.stunChance = uint8_t(i % 50);
    w.stunTurns = 0x31;
    w.effectiveOn = uint8_t(i % 16);
  }
  for (int i = 0; i < ov::kTerrainSlots; ++i) {
    CTerrain& t = doc.terrainTypes[i];
    t.name = "Broken Marshland " + std::to_string(i);
    t.hits = uint8_t(i % 101);
    t.changesTo = (i + 1) % ov::kTerrainSlots;
    // Bit 4 is set in every terrain, bits 2 and 3 count 0 to 3, bits 5 and 6 hold 1 to 3 and so
    // are never both clear, and bit 7 follows bit 7 of the index. Terrain 130 gives 0x10 | 0x08 |
    // 0x40 | 0x80 = 0xD8.
    t.terrainFlags = uint8_t(0x10 | (i % 4) << 2 | (1 + i % 3) << 5 | (i & 0x80));
    t.terrainFlags2 = uint8_t(i * 13);
    t.terrainFlags3 = uint8_t(i * 7);
    t.damageEffect = uint8_t(i % 12);
    t.stunChance = uint8_t(i % 60);
    t.triggerChanceSmall = uint8_t(i % 100);
  }
  for (int i = 0; i < ov::kTemplateSlots; ++i) {
    CUnit& u = doc.unitTemplates[i];
    u.name = {"Assault Walker Squad " + std::to_string(i), "Assault Walker Squad (deployed)"};
    u.SetVehicle(i % 2 == 0);
    u.SetTransport(i % 3 == 0);
    u.transportCapacity = uint8_t(i % 10);
    for (int s = 0; s < 2; ++s) {
      u.SetSize(s, 1 + i % 3);
      for (int k = 0; k < 6; ++k) {
        // Six weapons in a row for a template, so template 2 carries 12 to 17 in both stances; the
        // remainder keeps the number inside the weapon table.
        u.SetWeapon(s, k, (i * 6 + k) % ov::kWeaponSlots);
        u.SetPlacement(s, k, k);
        // This array is indexed slot first and stance second, the reverse of the setters above.
        u.slotFlags[k][s] |= CUnitStats::kCanDrop;
      }
      u.SetThermalScanner(s, true);
      u.inspirationDistance[s] = 3;
      u.regenChance[s] = 10;
      u.SetDeathScene(s, 1 + i % 5);
      u.SetCanChangeStance(s, true);
      u.stanceChange[s] |= uint8_t(i % 20);
      u.soundAcknowledge[s] = "ack" + std::to_string(i) + ".wav";
    }
    u.movement[1] = 2;
  }
  // Runs after the template loop, because each unit is built from a template as it stands then.
  for (int i = 0; i < 100; ++i) {
    auto unit =
        std::make_shared<CArmy>(doc.unitTemplates[i % ov::kTemplateSlots], i % ov::kTemplateSlots);
    // The remainder is 0 to 10 and stays in the low four bits, so the byte runs from 0x50 to 0x5A.
    unit->transportInfo = uint8_t(0x50 | i % 11);
    doc.armyUnits[i * 2] = unit;  // every other slot, as picked armies leave gaps
  }
}

// Builds the document on the first call and hands out the same one afterwards, so Fill runs once
// and outside the timed loops. The statics must keep this order: doc needs platform, and Fill
// needs doc.
COVDoc& FullDocument() {
  static ov::Platform platform;
  static COVDoc doc(platform, "/tmp/ov-bench");
  static bool filled = (Fill(doc), true);
  (void)filled;
  return doc;
}

template <std::string (*Report)(const COVDoc&)>
void BM_Report(benchmark::State& state) {
  const COVDoc& doc = FullDocument();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = Report(doc);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["report_bytes"] = double(bytes);
  // The total over the run: 1000 iterations of a 5000-byte report count as 5,000,000 bytes.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

BENCHMARK(BM_Report<ov::WeaponStatsText>)->Name("WeaponStatsText")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Report<ov::TerrainStatsText>)->Name("TerrainStatsText")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Report<ov::UnitStatsText>)->Name("UnitStatsText")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Report<ov::ArmyStatsText>)
    ->Name("ArmyStatsText_100Units")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
