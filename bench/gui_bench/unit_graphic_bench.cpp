// DrawUnitGraphic of the largest unit, in a diagonal facing and a non-base scheme
// (the slowest path: every pixel is looked up in the scheme table).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "view/CBitmapSets.h"
#include "view/UnitGraphic.h"

namespace {

void BM_DrawUnitGraphic3x3(benchmark::State& state) {
  CBitmapSets sets;
  const char* folder = std::getenv("OV_GAME_FOLDER");
  if (folder && *folder) sets.LoadAll(folder, "OriginalFiles", [](const std::string&) {});
  if (sets.unitSheet.isNull()) {
    sets.unitSheet = QImage(1500, 800, QImage::Format_RGB32);
    sets.unitSheet.fill(qRgb(255, 0, 255));
    QPainter painter(&sets.unitSheet);
    painter.fillRect(3, 43, 140, 70, QColor(90, 110, 60));
  }
  QImage field(250, 250, QImage::Format_RGB32);
  field.fill(Qt::darkGreen);
  const int facing = static_cast<int>(state.range(0));
  // Template slot 14 holds a 3 x 3 unit in the default art.
  const int sx = (14 % 10) * 150, sy = (14 / 10) * 75 + 40;
  for (auto _ : state) {
    DrawUnitGraphic(field, sets.unitSheet, 50, 50, sx, sy, 3, 5, facing);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawUnitGraphic3x3)->ArgName("facing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
