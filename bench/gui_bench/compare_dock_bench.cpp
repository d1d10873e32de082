// "Compare With..." in the editor on two full scenarios that differ everywhere: reading
// the other file, comparing, filling the dock's list and outlining the changed squares.

#include <benchmark/benchmark.h>

#include <QTreeWidget>
#include <filesystem>
#include <random>
#include <string>

#include "../CompareScenarios.h"
#include "app/CCompareDock.h"
#include "platform/Platform.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

namespace {

void BM_CompareDockCompareWith(benchmark::State& state) {
  ov::Platform platform;
  COVDoc doc(platform, ".");
  ovbench::FillForCompare(doc, 0);
  const auto folder = std::filesystem::temp_directory_path() /
                      ("ov-bench-dock-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  const std::string earlier = (folder / "earlier.zqm").string();
  if (!doc.WriteScenario(earlier)) state.SkipWithError("no earlier file");
  ovbench::FillForCompare(doc, 1);
  CBitmapSets sets;
  COVView view(doc, sets);
  view.resize(800, 600);
  CCompareDock dock(doc, view);
  for (auto _ : state)
    if (!dock.CompareWith(earlier)) state.SkipWithError("the comparison failed");
  state.counters["changes"] = static_cast<double>(dock.Changes().size());
  state.counters["lines"] = static_cast<double>(dock.List()->topLevelItemCount());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CompareDockCompareWith)->Unit(benchmark::kMillisecond);

}  // namespace
