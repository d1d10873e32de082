#include "RenderPicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "ChangePicture.h"
#include "Cores.h"
#include "DocumentFiles.h"
#include "FileKind.h"
#include "PngWriter.h"
#include "Tool.h"
#include "ToolPlatform.h"
#include "files/FileAccess.h"
#include "model/COVDoc.h"
#include "view/CBitmapSets.h"
#include "view/FieldRenderer.h"
#include "view/UnitGraphic.h"

namespace ov::tool {
namespace {

ov::FieldRenderer::PictureMarks MarksOf(RenderMarks marks) {
  switch (marks) {
    case RenderMarks::draw:
      return ov::FieldRenderer::PictureMarks::draw;
    case RenderMarks::ending:
      return ov::FieldRenderer::PictureMarks::ending;
    default:
      return ov::FieldRenderer::PictureMarks::none;
  }
}

void Fail(const std::string& what) { std::fprintf(stderr, "ovtool: %s\n", what.c_str()); }

}  // namespace

void LoadSheets(const COVDoc& doc, CBitmapSets& sets, DialogUi& dialogs) {
  // The reload that follows a scenario read in the editor, messages and all.
  sets.Reload(doc.gameFolder, doc.workingFolderName,
              [&dialogs](const std::string& text) { dialogs.ShowMessage(text); });
}

RenderedPicture RenderBattlefield(COVDoc& doc, const CBitmapSets& sets,
                                  const RenderRequest& request) {
  ov::FieldRenderer renderer(doc, sets);
  renderer.RebuildPicture({MarksOf(request.marks), request.grid});
  constexpr int kLargestZoom = 3, kDoubledZoom = 2;
  if (request.zoom == kLargestZoom) return {renderer.Scaled(kDoubledZoom), 2};
  return {renderer.Scaled(request.zoom), 1};
}

QByteArray EncodePng(const RenderedPicture& picture, RenderCompression compression,
                     PngWriter::Packing packing) {
  const PngWriter writer(compression == RenderCompression::small ? PngWriter::Compression::small
                                                                 : PngWriter::Compression::fast,
                         packing);
  return writer.Encode(picture.image, picture.scale);
}

namespace {

// Writes `picture` to `out`, packed as `packing` says; false when it was not written (said
// on standard error).
bool WritePicture(const RenderedPicture& picture, const RenderRequest& request,
                  const std::string& out, PngWriter::Packing packing = PngWriter::Packing::bands) {
  const QByteArray png = EncodePng(picture, request.compression, packing);
  if (png.isEmpty()) {
    Fail(out + ": the picture could not be encoded");
    return false;
  }
  // An existing file is replaced only by a complete picture, as every file the editor
  // writes (without waiting for the disk: a gallery is many files).
  std::string error;
  if (!ov::SaveFile(out, png.constData(), std::size_t(png.size()), &error)) {
    Fail(out + ": cannot write the picture: " + error);
    return false;
  }
  return true;
}

// Draws `doc`, read already, to `out`; false when it was not written (said on standard error).
bool DrawTo(COVDoc& doc, const CBitmapSets& sets, const RenderRequest& request,
            const std::string& out, PngWriter::Packing packing = PngWriter::Packing::bands) {
  return WritePicture(RenderBattlefield(doc, sets, request), request, out, packing);
}

// Draws `doc` to `out` with what changed since the file `request.diffWith` outlined.
bool DrawChangesTo(COVDoc& doc, FileKind kind, const CBitmapSets& sets,
                   const RenderRequest& request, ToolPlatform& platform) {
  RenderedPicture picture = RenderBattlefield(doc, sets, request);
  // A doubled picture is marked at the zoom it was drawn at.
  const int zoom = picture.scale == 2 ? 2 : request.zoom;
  std::optional<QImage> marked = MarkChanges(doc, kind, request, picture.image, zoom, platform);
  if (!marked) return false;
  picture.image = std::move(*marked);
  return WritePicture(picture, request, request.out);
}

// Runs `work(i)` for i in [0, count) on every processor core.
void OnAllCores(std::size_t count, const std::function<void(std::size_t)>& work) {
  OnCores(count, 0, [&](std::size_t i, std::size_t) { work(i); });
}

// "--out-dir": the files are read on all cores to learn whose bitmap sets they use; then,
// one working folder at a time, its sets are loaded once and its files drawn on all cores.
// The colour-scheme table of the unit graphics is process-wide and read from the unit sheet
// at the first drawing, so each folder's table is read before its drawing starts, and no
// thread reloads sheets while others draw.
int RenderBatch(const RenderRequest& request, const std::string& gameFolder) {
  const std::vector<std::string>& files = request.batch;
  std::vector<std::optional<std::string>> folderOf(files.size());
  OnAllCores(files.size(), [&](std::size_t i) {
    ToolPlatform platform;
    COVDoc doc(platform, gameFolder);
    if (ReadDocument(doc, *KindOfPath(files[i]), files[i], platform))
      folderOf[i] = doc.workingFolderName;
  });
  std::map<std::string, std::vector<std::size_t>> byFolder;
  bool failed = false;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (folderOf[i])
      byFolder[*folderOf[i]].push_back(i);
    else
      failed = true;
  }
  std::error_code ec;
  std::filesystem::create_directories(*request.outDir, ec);
  std::atomic<bool> drawFailed{false};
  for (const auto& group : byFolder) {
    // Named apart, not bound: clang 14 (fuzz/run's compiler) lets no lambda capture a binding.
    const auto& folder = group.first;
    const auto& members = group.second;
    ToolPlatform platform;
    COVDoc first(platform, gameFolder);
    first.workingFolderName = folder;
    CBitmapSets sets;
    LoadSheets(first, sets, platform);
    QImage none(1, 1, QImage::Format_RGB32);
    DrawUnitGraphic(none, sets.unitSheet, 0, 0, -1, -1, 0, 0, 0);  // reads the table
    // The files share out the cores, so each picture is packed whole on the core that drew
    // it: the least work for each.
    OnAllCores(members.size(), [&](std::size_t k) {
      const std::string& in = files[members[k]];
      ToolPlatform own;
      COVDoc doc(own, gameFolder);
      if (!ReadDocument(doc, *KindOfPath(in), in, own) ||
          !DrawTo(doc, sets, request, BatchOutputPath(*request.outDir, in),
                  PngWriter::Packing::whole))
        drawFailed = true;
    });
  }
  return failed || drawFailed ? kExitFailed : kExitOk;
}

}  // namespace

int RenderMain(const Arguments& args) {
  std::string problem;
  const std::optional<RenderRequest> request = ParseRenderArguments(args, problem);
  if (!request) {
    UsageProblem(problem);
    std::fputs(UsageLineOf("render").c_str(), stderr);
    return kExitUsage;
  }
  const std::string gameFolder =
      request->gameFolder
          ? *request->gameFolder
          : ov::GameFolderFor(
                QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
  if (request->outDir) return RenderBatch(*request, gameFolder);
  ToolPlatform platform;
  COVDoc doc(platform, gameFolder);
  const FileKind kind = *KindOfPath(request->in);
  if (!ReadDocument(doc, kind, request->in, platform)) return kExitFailed;

  CBitmapSets sets;
  LoadSheets(doc, sets, platform);
  if (request->diffWith)
    return DrawChangesTo(doc, kind, sets, *request, platform) ? kExitOk : kExitFailed;
  return DrawTo(doc, sets, *request, request->out) ? kExitOk : kExitFailed;
}

}  // namespace ov::tool
