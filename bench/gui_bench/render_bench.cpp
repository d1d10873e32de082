// "ovtool render" on the largest battlefield: an 80 x 80 scenario with 200 units, 100 a side,
// drawn into a picture (at the default zoom and at the largest) and encoded as PNG, each
// measured on its own.
//
// The sheets are the default game art under $OV_GAME_FOLDER/OriginalFiles.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "RenderPicture.h"
#include "model/COVDoc.h"
#include "platform/Platform.h"
#include "view/CBitmapSets.h"

namespace {

struct RenderScene {
  RenderScene()
      : doc(platform, std::getenv("OV_GAME_FOLDER") ? std::getenv("OV_GAME_FOLDER") : ".") {
    ov::tool::LoadSheets(doc, sets, dialogs);
    doc.fieldWidth = doc.fieldHeight = 80;
    for (int x = 0; x < 80; ++x)
      for (int y = 0; y < 80; ++y) {
        doc.battlefield.SetTerrain(x, y, (x * 13 + y * 7) % 1000);
        doc.battlefield.SetVictoryPointsA(x, y, (x + y) % 9 == 0 ? 5 : 0);
        doc.battlefield.SetArea(x, y, CField::kObjectiveB1, x > 70 && y > 70);
      }
    for (int i = 0; i < 200; ++i) {
      const int size = 1 + i % 3;
      auto unit = std::make_shared<CArmy>(doc.unitTemplates[i % 50], i % 50);
      unit->SetSize(0, size);
      unit->SetSize(1, size);
      unit->SetCurrentStance(i % 2);
      unit->SetFacing(i % 8);
      unit->SetColourScheme(i % 64);
      unit->fieldX = i % 20 * 4;  // one unit in every 4 x 4 block
      unit->fieldY = i / 20 * 4;
      (i % 2 == 0 ? doc.armyUnitsA : doc.armyUnitsB)[size_t(i / 2)] = unit;
    }
    doc.armyUnits = doc.currentArmySide == 0 ? doc.armyUnitsA : doc.armyUnitsB;
  }

  ov::DialogUi dialogs;  // messages are dropped
  ov::Platform platform{&dialogs};
  COVDoc doc;
  CBitmapSets sets;
};

// state.range(0): the zoom option 1-4; state.range(1): 1 for the ending marks and the grid.
void BM_RenderPicture(benchmark::State& state) {
  RenderScene scene;
  ov::tool::RenderRequest request;
  request.zoom = int(state.range(0)) - 1;
  if (state.range(1)) {
    request.grid = true;
    request.marks = ov::tool::RenderMarks::ending;
  }
  for (auto _ : state) {
    QImage picture = ov::tool::RenderBattlefield(scene.doc, scene.sets, request);
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_RenderPicture)
    ->ArgNames({"zoom", "marks"})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({1, 0})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond);

void BM_EncodePicturePng(benchmark::State& state) {
  RenderScene scene;
  ov::tool::RenderRequest request;
  request.zoom = int(state.range(0)) - 1;
  const QImage picture = ov::tool::RenderBattlefield(scene.doc, scene.sets, request);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const QByteArray png = ov::tool::EncodePng(picture);
    bytes = std::size_t(png.size());
    benchmark::DoNotOptimize(png.constData());
  }
  state.counters["pngKiB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_EncodePicturePng)
    ->ArgName("zoom")
    ->Arg(3)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace
