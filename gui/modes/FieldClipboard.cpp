/*
 * Carries a block of squares to and from the clipboard as JSON, stored under two formats; reading
 * prefers the editor's own.
 */
#include "modes/FieldClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "SquareJson.h"

namespace ov {

const QString kSquaresMimeType = QStringLiteral("application/x-ostrovan-squares");

void PutSquaresOnClipboard(const FieldBlock& block) {
  const QByteArray json = QByteArray::fromStdString(tool::BlockToText(block));
  // The clipboard takes ownership of this object, so it is not deleted here.
  auto* data = new QMimeData;
  data->setData(kSquaresMimeType, json);
  data->setText(QString::fromUtf8(json));
  QApplication::clipboard()->setMimeData(data);
}

// Looks at the formats without parsing, so any plain text gives true; SquaresFromClipboard has the
// final say.
bool ClipboardMayHoldSquares() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && (data->hasFormat(kSquaresMimeType) || data->hasText());
}

std::optional<FieldBlock> SquaresFromClipboard(std::string& error) {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data || !(data->hasFormat(kSquaresMimeType) || data->hasText())) {
    error = "The clipboard holds no battlefield squares.";
    return std::nullopt;
  }
  const QByteArray json =
      data->hasFormat(kSquaresMimeType) ? data->data(kSquaresMimeType) : data->text().toUtf8();
  std::string why;
  std::optional<FieldBlock> block = tool::BlockFromText(json.toStdString(), why);
  // `error` is left untouched on success, so callers should test the returned block.
  if (!block) error = "The clipboard does not hold battlefield squares that can be pasted: " + why;
  return block;
}

}  // namespace ov
