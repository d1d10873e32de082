// The battlefield tools on an 80 x 80 battlefield, each with its redraw on the (offscreen)
// screen: a paste of an 80 x 80 block, a Fill Area of all 6,400 squares, and the overview
// brought up to date after a one-square paint. Targets: one frame (16.7 ms) each, the
// overview update at most 1 ms.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "TemplateScene.h"
#include "app/OverviewDock.h"
#include "modes/FieldBlock.h"
#include "view/COVView.h"

namespace {

// The document's redraws reach the view, as the editor's platform does it.
struct ViewBridge : ov::ViewUi {
  COVView* view = nullptr;
  void RedrawSquares(int x, int y, int w, int h) override { view->RedrawSquares(x, y, w, h); }
  void RefreshView() override { view->RefreshView(); }
  void UpdateAllViews() override { view->UpdateAllViews(); }
};

struct Scene {
  Scene() : doc(ov::Platform::Of(bridge), ov::bench::TemplateScene::Folder()), view(doc, sets) {
    const std::string folder = ov::bench::TemplateScene::Folder();
    if (!folder.empty()) sets.LoadAll(folder, "OriginalFiles", [](const std::string&) {});
    bridge.view = &view;
    doc.SetFieldSize(80, 80);
    for (int x = 0; x < 80; ++x)
      for (int y = 0; y < 80; ++y) doc.battlefield.SetTerrain(x, y, (x * 13 + y * 7) % 100);
    view.resize(1200, 900);
    view.show();
    QCoreApplication::processEvents();
    view.viewport()->repaint();
  }
  bool Ready() { return view.renderer().ImageCurrent(); }

  ViewBridge bridge;
  CBitmapSets sets;
  COVDoc doc;
  COVView view;
};

void BM_Paste80x80WithRedraw(benchmark::State& state) {
  Scene scene;
  if (!scene.Ready()) return state.SkipWithError("the view was not painted");
  const ov::FieldBlock block = ov::CopyBlock(scene.doc.battlefield, {0, 0, 80, 80});
  int i = 0;
  for (auto _ : state) {
    scene.doc.StartPaste(block);
    // Every other paste lands one square over, so each one changes every square.
    scene.doc.DropPaste(i++ % 2, 0);
    scene.view.viewport()->repaint();
  }
}
BENCHMARK(BM_Paste80x80WithRedraw)->Unit(benchmark::kMillisecond);

void BM_FillArea6400WithRedraw(benchmark::State& state) {
  Scene scene;
  if (!scene.Ready()) return state.SkipWithError("the view was not painted");
  scene.doc.battlefield.terrain.fill(1);
  int i = 0;
  for (auto _ : state) {
    scene.doc.brushTile = 2 + i++ % 2;
    scene.doc.FillAreaAt(40, 40);
    scene.view.viewport()->repaint();
  }
}
BENCHMARK(BM_FillArea6400WithRedraw)->Unit(benchmark::kMillisecond);

// One square painted live, then the overview map drawn again where it changed and shown.
void BM_OverviewAfterOneSquarePaint(benchmark::State& state) {
  Scene scene;
  if (!scene.Ready()) return state.SkipWithError("the view was not painted");
  ov::OverviewMap map(scene.doc, scene.view);
  map.resize(map.sizeHint());
  map.show();
  QCoreApplication::processEvents();
  map.repaint();
  int i = 0;
  for (auto _ : state) {
    const int x = i % 80, y = i / 80 % 80;
    scene.doc.battlefield.SetTerrain(x, y, i % 100);
    scene.view.RedrawSquares(x, y, 1, 1);
    map.repaint();
    ++i;
  }
}
BENCHMARK(BM_OverviewAfterOneSquarePaint)->Unit(benchmark::kMicrosecond);

}  // namespace
