// The two "Customize Units" dialogs: opening each until it is painted, and the stance
// button (the controls read, the stance stored, the other one loaded, shown and painted
// with its three drawings).
//
// The document is the template scenario and the sheets the default game art under
// $OV_GAME_FOLDER when they are there, otherwise construction defaults and no sheets.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

#include "TemplateScene.h"
#include "editors/CArmyUnitDlg.h"
#include "editors/CUnitTemplateDlg.h"

namespace {

struct UnitScene : ov::bench::TemplateScene {
  UnitScene() {
    // A 3x3 template with weapons, and an army unit made from it.
    for (int t = 0; t < ov::kTemplateSlots; ++t)
      if (doc.unitTemplates[size_t(t)].Size(0) == 3) slot = t;
    doc.unitTemplates[size_t(slot)].SetWeapon(0, 0, 1);
    doc.unitTemplates[size_t(slot)].SetWeapon(1, 0, 2);
    doc.armyUnits[0] = std::make_shared<CArmy>(doc.unitTemplates[size_t(slot)], slot);
  }
  int slot = 0;
};

template <class Dialog>
void Open(benchmark::State& state) {
  UnitScene scene;
  for (auto _ : state) {
    Dialog dialog(scene.doc, scene.sets, std::is_same_v<Dialog, CArmyUnitDlg> ? 0 : scene.slot);
    dialog.show();
    dialog.repaint();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog.Values().points);
  }
}

template <class Dialog>
void SwitchStance(benchmark::State& state) {
  UnitScene scene;
  Dialog dialog(scene.doc, scene.sets, std::is_same_v<Dialog, CArmyUnitDlg> ? 0 : scene.slot);
  dialog.show();
  QApplication::processEvents();
  auto* stance = dialog.template findChild<QPushButton*>(QStringLiteral("stance"));
  for (auto _ : state) {
    stance->click();
    dialog.repaint();
    benchmark::DoNotOptimize(dialog.Values().name);
  }
}

void BM_UnitTemplateDialogOpen(benchmark::State& state) { Open<CUnitTemplateDlg>(state); }
void BM_UnitTemplateDialogStance(benchmark::State& state) { SwitchStance<CUnitTemplateDlg>(state); }
void BM_ArmyUnitDialogOpen(benchmark::State& state) { Open<CArmyUnitDlg>(state); }
void BM_ArmyUnitDialogStance(benchmark::State& state) { SwitchStance<CArmyUnitDlg>(state); }
BENCHMARK(BM_UnitTemplateDialogOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitTemplateDialogStance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArmyUnitDialogOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArmyUnitDialogStance)->Unit(benchmark::kMillisecond);

}  // namespace
