// The battlefield generator on the bundled terrain at the largest size. The Generate dialog
// draws its preview from GenerateLandscape after every change of an option, so that must
// stay well inside a fraction of a second; the whole command adds the document's step.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "generate/Generator.h"
#include "model/COVDoc.h"

namespace {

// The template scenario of the built game folder, read once.
COVDoc& Template() {
  static ov::Platform platform;
  static COVDoc doc(platform, std::getenv("OV_GAME_FOLDER") ? std::getenv("OV_GAME_FOLDER") : ".");
  static const bool read = doc.ReadScenario(doc.gameFolder + "/TemplateScenario.zqm");
  (void)read;
  return doc;
}

ov::GeneratorOptions Options(int water, bool busy) {
  ov::GeneratorOptions o;
  o.width = o.height = 80;
  o.water = ov::WaterKind(water);
  o.objectives = true;
  if (busy) {
    o.roads = ov::GeneratorOptions::kMaxRoads;
    o.villages = ov::GeneratorOptions::kMaxVillages;
    o.woodsPercent = 40;
    o.fieldsPercent = 30;
  }
  return o;
}

const char* kWaterNames[] = {"none", "river", "lake", "coast"};

// The preview: the landscape alone, a new seed each time.
void BM_GenerateLandscape(benchmark::State& state) {
  COVDoc& doc = Template();
  const ov::TerrainRoles roles = ov::FindTerrainRoles(doc.terrainTypes);
  ov::GeneratorOptions o = Options(int(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    ++o.seed;
    benchmark::DoNotOptimize(ov::GenerateLandscape(o, roles, doc.terrainTypes));
  }
  state.SetLabel(std::string("80x80 ") + kWaterNames[state.range(0)] +
                 (state.range(1) ? ", 8 roads, 10 villages" : ""));
}
BENCHMARK(BM_GenerateLandscape)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

// "Generate": the roles found, the landscape made and put into the document as one step.
void BM_GenerateBattlefield(benchmark::State& state) {
  COVDoc& doc = Template();
  ov::GeneratorOptions o = Options(1, true);
  for (auto _ : state) {
    ++o.seed;
    const ov::TerrainRoles roles = ov::FindTerrainRoles(doc.terrainTypes);
    ov::GenerateBattlefield(doc, ov::GenerateLandscape(o, roles, doc.terrainTypes));
  }
  state.SetLabel("80x80 river, 8 roads, 10 villages");
}
BENCHMARK(BM_GenerateBattlefield)->Unit(benchmark::kMillisecond);

}  // namespace
