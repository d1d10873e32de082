// The terrain editor: opening "Customize Terrain" until it is painted, and paging one
// terrain type (the controls read, the terrain stored, the next one loaded, shown and its
// two tile blocks painted).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <cstdlib>
#include <string>

#include "TemplateScene.h"
#include "editors/CTerrainDlg.h"

namespace {

using TerrainScene = ov::bench::TemplateScene;

void BM_TerrainDialogOpen(benchmark::State& state) {
  TerrainScene scene;
  for (auto _ : state) {
    CTerrainDlg dialog(scene.doc, scene.sets, 0);
    dialog.show();
    dialog.repaint();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog.CurrentSlot());
  }
}
BENCHMARK(BM_TerrainDialogOpen)->Unit(benchmark::kMillisecond);

void BM_TerrainDialogPageOne(benchmark::State& state) {
  TerrainScene scene;
  CTerrainDlg dialog(scene.doc, scene.sets, 0);
  dialog.show();
  QApplication::processEvents();
  auto* next = dialog.findChild<QPushButton*>(QStringLiteral("terrainIndexForward1"));
  auto* previous = dialog.findChild<QPushButton*>(QStringLiteral("terrainIndexBack1"));
  int i = 0;
  for (auto _ : state) {
    ((i++ / 100) % 2 == 0 ? next : previous)->click();
    dialog.repaint();
    benchmark::DoNotOptimize(dialog.CurrentSlot());
  }
}
BENCHMARK(BM_TerrainDialogPageOne)->Unit(benchmark::kMillisecond);

}  // namespace
