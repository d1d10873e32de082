// Place Army mode on an 80 x 80 battlefield with 100 units a side: one place click through
// the document with its redraw (the field image, the screen copy and the panel), and
// entering Place Army A with both armies full (the field image rebuilt and painted).
//
// The sheets are the default game art under $OV_GAME_FOLDER/OriginalFiles when it is there,
// otherwise plain sheets of the same sizes.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPainter>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "modes/CPlaceArmyBar.h"
#include "platform/Platform.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"
#include "view/UnitGraphic.h"

namespace {

// The view and the panel behind the document's interfaces, as the editor has them.
// The document talks to them from its construction on; until both exist nothing is drawn.
struct Screen : ov::ViewUi, ov::PlaceArmyBarUi {
  COVView* view = nullptr;
  CPlaceArmyBar* bar = nullptr;
  bool Ready() const { return view && bar; }
  void UpdateAllViews() override {
    if (Ready()) view->UpdateAllViews();
  }
  void RefreshView() override {
    if (Ready()) view->RefreshView();
  }
  void RedrawSquares(int x, int y, int w, int h) override {
    if (Ready()) view->RedrawSquares(x, y, w, h);
  }
  void DrawPlacedUnit(int slot) override {
    if (Ready()) view->DrawPlacedUnit(slot);
  }
  void ShowPlaceArmyBar(bool visible) override {
    if (Ready()) bar->setVisible(visible);
  }
  void SetPlaceArmyBarTables(const Table& sizes, const Table& templates,
                             const Table& schemes) override {
    if (Ready()) bar->SetTables(sizes, templates, schemes);
  }
  void SelectPlaceArmyBarUnit(int unit, int facing) override {
    if (Ready()) bar->SelectUnit(unit, facing);
  }
  void SetArmyPointsText(const std::string& text) override {
    if (Ready()) bar->SetPointsText(QString::fromStdString(text));
  }
};

void PlainSheets(CBitmapSets& sets) {
  sets.terrainSheet = QImage(1000, 625, QImage::Format_RGB32);
  sets.terrainSheet.fill(qRgb(90, 140, 60));
  sets.unitSheet = QImage(1500, 800, QImage::Format_RGB32);
  sets.unitSheet.fill(qRgb(255, 0, 255));
  QPainter painter(&sets.unitSheet);
  for (int y = 40; y < 800; y += 25)
    for (int x = 0; x < 1500; x += 25) painter.fillRect(x + 3, y + 3, 19, 19, Qt::darkGreen);
}

// 100 units a side from the templates, sizes 1 to 3, side A's placed one to every 4 x 4
// block of the left half but slot 99, side B's in the right half.
struct Scene {
  Scene() : doc(Platform(), "") {
    const char* folder = std::getenv("OV_GAME_FOLDER");
    if (folder && *folder) sets.LoadAll(folder, "OriginalFiles", [](const std::string&) {});
    if (sets.terrainSheet.isNull() || sets.unitSheet.isNull()) PlainSheets(sets);
    ov::ResetColourSchemeTable();
    for (auto& t : doc.terrainTypes) t.SetDefaults();
    doc.SetFieldSize(80, 80);
    for (int x = 0; x < 80; ++x)
      for (int y = 0; y < 80; ++y) {
        doc.battlefield.SetTerrain(x, y, (x * 13 + y * 7) % 100);
        doc.battlefield.SetArea(x, y, CField::kSetupA, x < 40);
      }
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < 100; ++i) {
        auto unit = std::make_shared<CArmy>(doc.unitTemplates[size_t(i % 50)], i % 50);
        unit->SetSize(0, 1 + i % 3);
        unit->SetSize(1, 1 + i % 3);
        unit->SetFacing(i % 8);
        unit->SetColourScheme(i % 64);
        if (i != 99) {
          unit->fieldX = side * 40 + i % 10 * 4;
          unit->fieldY = i / 10 * 4;
          unit->SetPlaced(0, true);
        }
        (side ? doc.armyUnitsB : doc.armyUnitsA)[size_t(i)] = unit;
      }
    // A fresh document's working army is side A's.
    doc.armyUnits = doc.armyUnitsA;
    view = std::make_unique<COVView>(doc, sets);
    view->resize(1000, 800);
    bar = std::make_unique<CPlaceArmyBar>(doc, sets, *view);
    bar->resize(240, 430);
    screen.view = view.get();
    screen.bar = bar.get();
    view->show();
    bar->show();
    QCoreApplication::processEvents();
  }
  ov::Platform Platform() {
    ov::Platform p;
    p.view = &screen;
    p.placeArmyBar = &screen;
    return p;
  }
  // What the next frame shows after a change: the parts of the view and the panel that the
  // change asked to be painted again (the live copies, the unit box, the points line).
  void Paint() { QCoreApplication::processEvents(); }

  Screen screen;
  COVDoc doc;
  CBitmapSets sets;
  std::unique_ptr<COVView> view;
  std::unique_ptr<CPlaceArmyBar> bar;
};

// A click on square (41, 41) of the free band, three clicks a round: slot 99 (3 x 3) placed,
// turned to its second stance, taken off again; each one step of the edit history, as the
// view makes a press, and followed by its repaint.
void BM_PlaceClickWithRedraw(benchmark::State& state) {
  Scene scene;
  scene.doc.SetMode(COVDoc::kModePlaceArmyA);
  scene.view->viewport()->repaint();
  if (scene.doc.selectedUnit != 99 || !scene.view->renderer().ImageCurrent()) {
    state.SkipWithError("the scene is not ready");
    return;
  }
  const int px = 25 * 41 + 12;
  for (auto _ : state) {
    {
      ov::EditCommand press(scene.doc, "Place Unit");
      scene.doc.PlaceClick(px, px);
    }
    scene.Paint();
  }
}
BENCHMARK(BM_PlaceClickWithRedraw)->Unit(benchmark::kMicrosecond);

// Draw Battlefield to Place Army A with both armies full: the clean-up, the panel, and the
// field image rebuilt with all 99 placed units and painted.
void BM_EnterPlaceArmyWithFullArmies(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.doc.SetMode(COVDoc::kModePlaceArmyA);
    scene.view->viewport()->repaint();
    scene.Paint();
    state.PauseTiming();
    scene.doc.SetMode(COVDoc::kModeDraw);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EnterPlaceArmyWithFullArmies)->Unit(benchmark::kMillisecond);

}  // namespace
