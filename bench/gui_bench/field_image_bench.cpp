// The field image: a full rebuild of the largest battlefield with a full army on it, and
// the live redraw of one square.
//
// The sheets are the default game art under $OV_GAME_FOLDER/OriginalFiles when it is there,
// otherwise sheets painted here of the same sizes.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPainter>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/COVDoc.h"
#include "platform/Platform.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"
#include "view/FieldRenderer.h"
#include "view/UnitGraphic.h"

namespace {

void PaintedSheets(CBitmapSets& sets) {
  sets.terrainSheet = QImage(1000, 625, QImage::Format_RGB32);
  for (int n = 0; n < 1000; ++n) {
    QPainter painter(&sets.terrainSheet);
    painter.fillRect(n % 40 * 25, n / 40 * 25, 25, 25, QColor::fromHsv(n * 7 % 360, 120, 160));
  }
  sets.unitSheet = QImage(1500, 800, QImage::Format_RGB32);
  sets.unitSheet.fill(qRgb(255, 0, 255));
  QPainter painter(&sets.unitSheet);
  for (int y = 40; y < 800; y += 25)
    for (int x = 0; x < 1500; x += 25)
      painter.fillRect(x + 3, y + 3, 19, 19, QColor::fromHsv((x + y) % 360, 200, 200));
}

// An 80 x 80 battlefield in Place Army A: every kind of terrain, setup area A on the left
// third, and 200 units of sizes 1 to 3 in both stances, every facing and many schemes.
struct Scene {
  Scene() : doc(platform, "") {
    const char* folder = std::getenv("OV_GAME_FOLDER");
    if (folder && *folder) sets.LoadAll(folder, "OriginalFiles", [](const std::string&) {});
    if (sets.terrainSheet.isNull() || sets.unitSheet.isNull()) PaintedSheets(sets);
    ov::ResetColourSchemeTable();

    doc.fieldWidth = doc.fieldHeight = 80;
    for (int x = 0; x < 80; ++x)
      for (int y = 0; y < 80; ++y) {
        doc.battlefield.SetTerrain(x, y, (x * 13 + y * 7) % 1000);
        doc.battlefield.SetArea(x, y, CField::kSetupA, x < 27);
      }
    for (int i = 0; i < 200; ++i) {
      const int size = 1 + i % 3;
      auto unit = std::make_shared<CArmy>(doc.unitTemplates[i % 50], i % 50);
      unit->SetSize(0, size);
      unit->SetSize(1, size);
      unit->SetGraphic(1, unit->Graphic(0));
      unit->SetCurrentStance(i % 2);
      unit->SetFacing(i % 8);
      unit->SetColourScheme(i % 64);
      unit->fieldX = i % 20 * 4;  // one unit in every 4 x 4 block
      unit->fieldY = i / 20 * 4;
      doc.armyUnits[size_t(i)] = unit;
    }
    doc.mode = COVDoc::kModePlaceArmyA;
    doc.ComputeSizes();
  }

  ov::Platform platform;
  COVDoc doc;
  CBitmapSets sets;
};

void BM_FieldImageRebuild(benchmark::State& state) {
  Scene scene;
  ov::FieldRenderer renderer(scene.doc, scene.sets);
  for (auto _ : state) {
    renderer.Rebuild();
    benchmark::DoNotOptimize(renderer.Image().constBits());
  }
}
BENCHMARK(BM_FieldImageRebuild)->Unit(benchmark::kMillisecond);

// The same battlefield in Specify Ending mode with every square marked: seven letters each.
void BM_FieldImageRebuildAllEndingMarks(benchmark::State& state) {
  Scene scene;
  scene.doc.mode = COVDoc::kModeEnding;
  for (int x = 0; x < 80; ++x)
    for (int y = 0; y < 80; ++y) {
      scene.doc.battlefield.areaFlags[size_t(CField::Index(x, y))] = 0xFC;
      scene.doc.battlefield.SetVictoryPointsA(x, y, 1);
      scene.doc.battlefield.SetVictoryPointsB(x, y, 1);
    }
  ov::FieldRenderer renderer(scene.doc, scene.sets);
  for (auto _ : state) {
    renderer.Rebuild();
    benchmark::DoNotOptimize(renderer.Image().constBits());
  }
}
BENCHMARK(BM_FieldImageRebuildAllEndingMarks)->Unit(benchmark::kMillisecond);

// One square drawn into the field image (tile and setup frame), as a brush stroke does it.
void BM_LiveSquareRedraw(benchmark::State& state) {
  Scene scene;
  ov::FieldRenderer renderer(scene.doc, scene.sets);
  renderer.Rebuild();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(renderer.DrawSquare(i % 80, i / 80 % 80));
    ++i;
  }
}
BENCHMARK(BM_LiveSquareRedraw)->Unit(benchmark::kMicrosecond);

// The whole live path through the view: the square drawn, then painted on the (offscreen)
// screen at once at zoom "2", where the copy is scaled.
void BM_LiveSquareToScreen(benchmark::State& state) {
  Scene scene;
  COVView view(scene.doc, scene.sets);
  view.resize(1000, 800);
  view.show();
  QCoreApplication::processEvents();
  view.SetZoom(1);
  view.viewport()->repaint();
  if (!view.renderer().ImageCurrent()) {
    state.SkipWithError("the view was not painted");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    view.DrawSquare(i % 40, i / 40 % 40);
    view.viewport()->repaint(
        view.renderer().ToScreenRect(QRect(i % 40 * 25, i / 40 % 40 * 25, 25, 25)));
    ++i;
  }
}
BENCHMARK(BM_LiveSquareToScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
