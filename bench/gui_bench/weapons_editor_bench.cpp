// The weapons editor: opening "Customize Weapons" until it is painted, and paging one
// weapon (the controls read, the weapon stored, the next one loaded, shown and painted).
//
// The document is the template scenario and the sheets the default game art under
// $OV_GAME_FOLDER when they are there, otherwise construction defaults and no sheets.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <cstdlib>
#include <string>

#include "TemplateScene.h"
#include "editors/CWeaponsDlg.h"

namespace {

using WeaponsScene = ov::bench::TemplateScene;

void BM_WeaponsDialogOpen(benchmark::State& state) {
  WeaponsScene scene;
  for (auto _ : state) {
    CWeaponsDlg dialog(scene.doc, scene.sets);
    dialog.show();
    dialog.repaint();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog.CurrentSlot());
  }
}
BENCHMARK(BM_WeaponsDialogOpen)->Unit(benchmark::kMillisecond);

void BM_WeaponsDialogPageOne(benchmark::State& state) {
  WeaponsScene scene;
  CWeaponsDlg dialog(scene.doc, scene.sets);
  dialog.show();
  QApplication::processEvents();
  auto* next = dialog.findChild<QPushButton*>(QStringLiteral("weaponIndexForward1"));
  auto* previous = dialog.findChild<QPushButton*>(QStringLiteral("weaponIndexBack1"));
  int i = 0;
  for (auto _ : state) {
    // Back and forth between weapons 0 to 31, the template's own.
    ((i++ / 31) % 2 == 0 ? next : previous)->click();
    dialog.repaint();
    benchmark::DoNotOptimize(dialog.CurrentSlot());
  }
}
BENCHMARK(BM_WeaponsDialogPageOne)->Unit(benchmark::kMillisecond);

}  // namespace
