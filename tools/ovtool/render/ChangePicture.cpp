/*
 * Reads the earlier file into a second document, compares it with the one already drawn and puts
 * the outlines of the differences on the finished picture.
 */
#include "ChangePicture.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "DocumentFiles.h"
#include "ToolPlatform.h"
#include "compare/CompareDocuments.h"
#include "model/COVDoc.h"
#include "view/ChangeOutlines.h"

namespace ov::tool {

std::optional<QImage> MarkChanges(const COVDoc& doc, FileKind kind, const RenderRequest& request,
                                  const QImage& picture, int zoom, ToolPlatform& platform) {
  COVDoc earlier(platform, doc.gameFolder);
  if (!ReadDocument(earlier, kind, *request.diffWith, platform)) return std::nullopt;
  const unsigned parts = kind == FileKind::scenario ? ov::kCompareScenario : ov::kCompareField;
  // The earlier document goes first, so the changes run from it to `doc`.
  const ov::ChangeList changes = ov::CompareDocuments(earlier, doc, parts);
  // Both sizes are held to 0 through `kSide`: a width of -5 gives 0 columns.
  const int columns = std::clamp(doc.fieldWidth, 0, CField::kSide);
  const int rows = std::clamp(doc.fieldHeight, 0, CField::kSide);
  const QString name =
      QFileInfo(QFile::decodeName(QByteArray::fromStdString(*request.diffWith))).fileName();
  return ov::PictureOfChanges(picture, ov::OutlinesOf(changes, columns, rows), zoom, name);
}

}  // namespace ov::tool
