// "ovtool render" on the largest battlefield: an 80 x 80 scenario with 250 units, 125 a side,
// drawn into a picture (at the default zoom and at the largest) and encoded as PNG (beside
// Qt's own encoder, for the file sizes), each measured on its own; then the whole "ovtool
// render" process on that scenario's file, and a gallery of 50 such files rendered by one
// batch run against 50 single runs.
//
// The sheets are the default game art under $OV_GAME_FOLDER/OriginalFiles.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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
    for (int i = 0; i < 250; ++i) {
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
    const ov::tool::RenderedPicture picture =
        ov::tool::RenderBattlefield(scene.doc, scene.sets, request);
    benchmark::DoNotOptimize(picture.image.constBits());
  }
}
BENCHMARK(BM_RenderPicture)
    ->ArgNames({"zoom", "marks"})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({1, 0})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond);

// The scene drawn at the zoom option 1-4, for the encoders.
ov::tool::RenderedPicture PictureAtZoom(int zoomOption) {
  RenderScene scene;
  ov::tool::RenderRequest request;
  request.zoom = zoomOption - 1;
  return ov::tool::RenderBattlefield(scene.doc, scene.sets, request);
}

void BM_EncodePicturePng(benchmark::State& state) {
  const ov::tool::RenderedPicture picture = PictureAtZoom(int(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const QByteArray png = ov::tool::EncodePng(
        picture, ov::tool::RenderCompression(state.range(1)),
        state.range(2) ? ov::tool::PngWriter::Packing::whole : ov::tool::PngWriter::Packing::bands);
    bytes = std::size_t(png.size());
    benchmark::DoNotOptimize(png.constData());
  }
  state.counters["pngKiB"] = double(bytes) / 1024.0;
}
// state.range(2): 0 for bands on every core (a single render), 1 for whole on one core (each
// picture of a batch render).
BENCHMARK(BM_EncodePicturePng)
    ->ArgNames({"zoom", "small", "whole"})
    ->Args({3, 0, 0})
    ->Args({1, 0, 0})
    ->Args({4, 0, 0})
    ->Args({3, 1, 0})
    ->Args({3, 0, 1})
    ->Args({4, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The yardstick of the file sizes: Qt's own PNG encoder on the same pixels (the largest zoom
// enlarged first, as Qt needs).
void BM_EncodePictureQtPng(benchmark::State& state) {
  const ov::tool::RenderedPicture picture = PictureAtZoom(int(state.range(0)));
  const QImage image = picture.image.scaled(picture.image.size() * picture.scale);
  std::size_t bytes = 0;
  for (auto _ : state) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    bytes = std::size_t(png.size());
    benchmark::DoNotOptimize(png.constData());
  }
  state.counters["pngKiB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_EncodePictureQtPng)
    ->ArgName("zoom")
    ->Arg(3)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ---- The whole process ------------------------------------------------------------------

namespace fs = std::filesystem;

// The scenario above as a file, and 50 copies of it, in a folder of their own.
struct SceneFiles {
  SceneFiles() {
    fs::create_directories(folder);
    RenderScene scene;
    if (!scene.doc.WriteScenario(Scenario())) return;
    for (int i = 0; i < kGallery; ++i)
      fs::copy_file(Scenario(), Gallery(i), fs::copy_options::overwrite_existing);
  }
  ~SceneFiles() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  std::string Scenario() const { return (folder / "scene.zqm").string(); }
  std::string Gallery(int i) const {
    return (folder / ("gallery-" + std::to_string(i) + ".zqm")).string();
  }
  static constexpr int kGallery = 50;
  fs::path folder = fs::temp_directory_path() / ("ov-bench-render-" + std::to_string(::getpid()));
};

const SceneFiles& Files() {
  static SceneFiles files;
  return files;
}

// Runs ovtool (beside this program) with `args`, its output dropped; true when it succeeded.
// `maxRssKiB` takes the largest resident memory of the process (ovtool-render after the
// hand-over), through GNU time: a child started from this large process would count the
// parent's memory as its own.
bool RunOvtool(const std::vector<std::string>& args, long* maxRssKiB = nullptr) {
  static const std::string ovtool = (fs::read_symlink("/proc/self/exe").parent_path() / "ovtool");
  static const std::string memoryFile =
      (fs::temp_directory_path() / ("ov-bench-rss-" + std::to_string(::getpid()))).string();
  const bool measure = maxRssKiB && ::access("/usr/bin/time", X_OK) == 0;
  std::vector<std::string> all;
  if (measure) all = {"/usr/bin/time", "-f", "%M", "-o", memoryFile};
  all.push_back(ovtool);
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  if (measure) {
    std::ifstream in(memoryFile);
    in >> *maxRssKiB;
    std::error_code ec;
    fs::remove(memoryFile, ec);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string GameFolder() {
  const char* folder = std::getenv("OV_GAME_FOLDER");
  return folder ? folder : ".";
}

// "ovtool render IN OUT --zoom N": reading, sheets, drawing, encoding and writing.
void BM_OvtoolRenderProcess(benchmark::State& state) {
  const SceneFiles& files = Files();
  const std::string out = (files.folder / "scene.png").string();
  long rss = 0;
  for (auto _ : state)
    if (!RunOvtool({"render", files.Scenario(), out, "--zoom", std::to_string(state.range(0)),
                    "--game-folder", GameFolder()},
                   &rss))
      state.SkipWithError("ovtool render failed");
  state.counters["maxRSS_MB"] = double(rss) / 1024.0;
  std::error_code ec;
  state.counters["pngKiB"] = double(fs::file_size(out, ec)) / 1024.0;
}
BENCHMARK(BM_OvtoolRenderProcess)
    ->ArgName("zoom")
    ->Arg(3)
    ->Arg(4)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The gallery: 50 scenario files, one "ovtool render" each, at the default zoom.
void BM_OvtoolRenderGallerySingleRuns(benchmark::State& state) {
  const SceneFiles& files = Files();
  for (auto _ : state)
    for (int i = 0; i < SceneFiles::kGallery; ++i)
      if (!RunOvtool({"render", files.Gallery(i), (files.folder / "single.png").string(),
                      "--game-folder", GameFolder()}))
        state.SkipWithError("ovtool render failed");
  state.counters["files_per_second"] = benchmark::Counter(
      double(state.iterations()) * SceneFiles::kGallery, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OvtoolRenderGallerySingleRuns)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same gallery in one "ovtool render --out-dir DIR FILE..." run.
void BM_OvtoolRenderGalleryBatch(benchmark::State& state) {
  const SceneFiles& files = Files();
  std::vector<std::string> args{"render", "--out-dir", (files.folder / "gallery").string(),
                                "--game-folder", GameFolder()};
  for (int i = 0; i < SceneFiles::kGallery; ++i) args.push_back(files.Gallery(i));
  fs::create_directories(files.folder / "gallery");
  for (auto _ : state)
    if (!RunOvtool(args)) state.SkipWithError("ovtool render --out-dir failed");
  state.counters["files_per_second"] = benchmark::Counter(
      double(state.iterations()) * SceneFiles::kGallery, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OvtoolRenderGalleryBatch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
