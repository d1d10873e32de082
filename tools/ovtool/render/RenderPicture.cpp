#include "RenderPicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "DocumentFiles.h"
#include "FileKind.h"
#include "Tool.h"
#include "ToolPlatform.h"
#include "common/TextCodec.h"
#include "model/COVDoc.h"
#include "view/CBitmapSets.h"
#include "view/FieldRenderer.h"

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

// Qt's PNG quality 80 is zlib's fastest level: the tile art hardly packs tighter at the
// default level (3 % on an 80 x 80 battlefield), which takes three times as long.
constexpr int kPngQuality = 80;

void Fail(const std::string& what) { std::fprintf(stderr, "ovtool: %s\n", what.c_str()); }

}  // namespace

void LoadSheets(const COVDoc& doc, CBitmapSets& sets, DialogUi& dialogs) {
  // The reload that follows a scenario read in the editor, messages and all.
  sets.Reload(doc.gameFolder, doc.workingFolderName,
              [&dialogs](const std::string& text) { dialogs.ShowMessage(text); });
}

QImage RenderBattlefield(COVDoc& doc, const CBitmapSets& sets, const RenderRequest& request) {
  ov::FieldRenderer renderer(doc, sets);
  renderer.RebuildPicture({MarksOf(request.marks), request.grid});
  return renderer.Scaled(request.zoom);
}

QByteArray EncodePng(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG", kPngQuality)) return {};
  return bytes;
}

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
  ToolPlatform platform;
  COVDoc doc(platform, gameFolder);
  const FileKind kind = *KindOfPath(request->in);
  if (!ReadDocument(doc, kind, request->in, platform)) return kExitFailed;

  CBitmapSets sets;
  LoadSheets(doc, sets, platform);
  const QImage picture = RenderBattlefield(doc, sets, *request);
  const QByteArray png = EncodePng(picture);
  if (png.isEmpty()) {
    Fail(request->out + ": the picture could not be encoded");
    return kExitFailed;
  }
  // An existing file is replaced only by a complete picture.
  QSaveFile file(QFile::decodeName(QByteArray::fromStdString(request->out)));
  if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
    Fail(request->out + ": cannot write the picture: " + ov::FromQString(file.errorString()));
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace ov::tool
