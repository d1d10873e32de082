// The Pick Army roster: a full rebuild with all 125 slots taken, and one remove click and
// one add click going the whole way: the mouse event through the view to the document,
// the slot drawn live into the roster and painted on the (offscreen) screen.
//
// The sheets are the default game art under $OV_GAME_FOLDER/OriginalFiles when it is there.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/QtPlatform.h"
#include "model/COVDoc.h"
#include "modes/PickArmyInputHandler.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"
#include "view/FieldRenderer.h"
#include "view/UnitGraphic.h"

namespace {

// Side A in Pick Army A with every slot 0-124 taken by units of all 50 templates.
struct Roster {
  Roster() : doc(platform, "") {
    const char* folder = std::getenv("OV_GAME_FOLDER");
    if (folder && *folder) sets.LoadAll(folder, "OriginalFiles", [](const std::string&) {});
    ov::ResetColourSchemeTable();
    for (int t = 0; t < ov::kTemplateSlots; ++t) {
      doc.unitTemplates[size_t(t)].SetSize(0, 1 + t % 3);
      doc.unitTemplates[size_t(t)].graphicX[0] = 75 * (t % 10);
      doc.unitTemplates[size_t(t)].graphicY[0] = 40 + 75 * (t / 10);
    }
    doc.SetMode(COVDoc::kModePickArmyA);
    for (int i = 0; i < ov::kRosterSlots; ++i) {
      doc.SetCurrentColourScheme(i % 64);
      doc.AddArmyUnit(i % ov::kTemplateSlots);
    }
  }

  ov::QtPlatform platform;
  COVDoc doc;
  CBitmapSets sets;
};

void BM_RosterRebuild125Units(benchmark::State& state) {
  Roster roster;
  ov::FieldRenderer renderer(roster.doc, roster.sets);
  for (auto _ : state) {
    renderer.Rebuild();
    benchmark::DoNotOptimize(renderer.Image().constBits());
  }
}
BENCHMARK(BM_RosterRebuild125Units)->Unit(benchmark::kMillisecond);

void Press(QWidget* target, QPoint at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }
}

// Every iteration: a click on slot 62 in the view removes its unit, then a click on the
// selected template adds one, which fills the hole; both slots are painted on the screen.
void BM_RosterRemoveAndAddClick(benchmark::State& state) {
  Roster roster;
  COVView view(roster.doc, roster.sets);
  roster.platform.SetView(&view);
  ov::PickArmyInputHandler input(roster.doc);
  view.SetInputHandler(&input);
  view.resize(600, 800);
  view.show();
  QCoreApplication::processEvents();
  view.RefreshView();
  view.viewport()->repaint();
  if (!view.renderer().ImageCurrent()) {
    state.SkipWithError("the view was not painted");
    return;
  }
  constexpr int kSlot = 62;  // row 12, inside the 800-pixel window
  const QPoint cell(75 * (kSlot % 5) + 37, 95 * (kSlot / 5) + 37);
  roster.doc.PickTemplate(7);  // selected: the next click on it adds
  for (auto _ : state) {
    Press(view.viewport(), cell);
    roster.doc.PickTemplate(7);
    view.viewport()->repaint(QRect(cell - QPoint(37, 37), QSize(75, 95)));
  }
  if (roster.doc.ArmyUnitCount() != ov::kRosterSlots) state.SkipWithError("a click went astray");
  view.SetInputHandler(nullptr);
}
BENCHMARK(BM_RosterRemoveAndAddClick)->Unit(benchmark::kMicrosecond);

}  // namespace
