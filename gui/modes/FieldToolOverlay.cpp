/*
 * Draws the battlefield tools' state over the view and works out which screen parts to repaint.
 * Refresh() takes in a changed state: it makes or drops the paste's picture, repaints the old and
 * new rectangles, and starts or stops the timer. On each tick MarchFrame advances phase_ and asks
 * for the selection's edges again. The drawing itself is done in Paint, which the constructor
 * installs in the view as a callback.
 */
#include "modes/FieldToolOverlay.h"

#include <QPainter>
#include <QPen>

#include "model/COVDoc.h"
#include "model/Geometry.h"
#include "modes/FieldToolInput.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

namespace ov {

namespace {
constexpr int kMarchMilliseconds = 120;
constexpr qreal kPasteOpacity = 0.6;

// A frame of black dashes over white, moved along by `phase`, just inside `r`.
void DrawMarchingFrame(QPainter& painter, const QRect& r, int phase) {
  // Half a pixel inwards centres the one-pixel pen on the outermost pixels: for a width of 100
  // from 0, the sides run at 0.5 and 99.5.
  const QRectF frame = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::white, 1));
  painter.drawRect(frame);
  QPen dashes(Qt::black, 1, Qt::CustomDashLine);
  dashes.setDashPattern({4, 4});
  // Four on and four off repeat every 8, so phase 13 looks like phase 5.
  dashes.setDashOffset(phase % 8);
  painter.setPen(dashes);
  painter.drawRect(frame);
}

QImage BlockTerrainImage(const FieldBlock& block, const CBitmapSets& sets) {
  const int k = kSquarePixels;
  QImage image(block.source.width * k, block.source.height * k, QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.fill(Qt::black);
  QPainter painter(&image);
  const QImage& sheet = sets.terrainSheet;
  for (int i = 0; i < block.source.width; ++i)
    for (int j = 0; j < block.source.height; ++j) {
      const int tile = block.At(i, j).terrain;
      // A square skipped here stays black from the fill above.
      if (tile < 0 || tile >= kTerrainSlots || sheet.isNull()) continue;
      const QRect from(sets.TerrainTileOrigin(tile), QSize(k, k));
      if (sheet.rect().contains(from)) painter.drawImage(QPoint(i * k, j * k), sheet, from);
    }
  return image;
}
}  // namespace

FieldToolOverlay::FieldToolOverlay(COVDoc& doc, const CBitmapSets& sets, COVView& view,
                                   const FieldToolInput& input)
    : doc_(doc), sets_(sets), view_(view), input_(input) {
  view_.SetOverlayPainter([this](QPainter& painter, const QRect& area) { Paint(painter, area); });
  march_.setInterval(kMarchMilliseconds);
  connect(&march_, &QTimer::timeout, this, &FieldToolOverlay::MarchFrame);
}

// The callback holds `this`, so the view must lose it before the overlay is gone.
FieldToolOverlay::~FieldToolOverlay() { view_.SetOverlayPainter({}); }

QRect FieldToolOverlay::PictureRect(const SquareRect& r) const {
  if (r.Empty()) return {};
  const int k = kSquarePixels;
  return view_.renderer().ToScreenRect(QRect(r.x * k, r.y * k, r.width * k, r.height * k));
}

SquareRect FieldToolOverlay::PasteRect() const {
  if (!doc_.fieldTools.floatingPaste) return {};
  const SquareRect& s = doc_.fieldTools.floatingPaste->source;
  const CPoint at = input_.PasteSquare();
  return ClipRect({at.x, at.y, s.width, s.height}, doc_.fieldWidth, doc_.fieldHeight);
}

std::vector<QRect> FieldToolOverlay::ShownRects() const {
  std::vector<QRect> rects;
  if (doc_.mode != COVDoc::kModeDraw) return rects;
  for (const SquareRect& r : {doc_.fieldTools.selection, input_.FillPreview(), PasteRect()})
    if (!r.Empty()) rects.push_back(PictureRect(r));
  return rects;
}

void FieldToolOverlay::Refresh() {
  // The picture is made only while it is null. When one paste replaces another, NewPaste() has to
  // come before this call or the earlier picture stays.
  if (!doc_.fieldTools.floatingPaste)
    pasteImage_ = QImage();
  else if (pasteImage_.isNull())
    pasteImage_ = BlockTerrainImage(*doc_.fieldTools.floatingPaste, sets_);
  // The old rectangles go first, since shown_ is about to be overwritten and their frames would
  // otherwise stay on screen.
  for (const QRect& r : shown_) view_.UpdatePictureRect(r);
  shown_ = ShownRects();
  for (const QRect& r : shown_) view_.UpdatePictureRect(r);
  const bool marching = doc_.mode == COVDoc::kModeDraw && !doc_.fieldTools.selection.Empty();
  // Starting a running QTimer begins its interval anew, so frequent refreshes during a drag would
  // hold the frame still.
  if (marching && !march_.isActive()) march_.start();
  if (!marching) march_.stop();
}

void FieldToolOverlay::MarchFrame() {
  ++phase_;
  const QRect r = doc_.mode == COVDoc::kModeDraw ? PictureRect(doc_.fieldTools.selection) : QRect();
  if (r.isEmpty()) return;
  // Only the frame's edges change.
  view_.UpdatePictureRect(QRect(r.left(), r.top(), r.width(), 1));
  view_.UpdatePictureRect(QRect(r.left(), r.bottom(), r.width(), 1));
  view_.UpdatePictureRect(QRect(r.left(), r.top(), 1, r.height()));
  view_.UpdatePictureRect(QRect(r.right(), r.top(), 1, r.height()));
}

void FieldToolOverlay::Paint(QPainter& painter, const QRect& area) {
  if (doc_.mode != COVDoc::kModeDraw) return;
  // Keeps the clip, opacity and pens set here from reaching whatever the view draws next.
  painter.save();
  painter.setClipRect(area);
  const SquareRect paste = PasteRect();
  if (!paste.Empty() && !pasteImage_.isNull()) {
    // The block's own top-left square sits at the pointer; a part past the edge is left out.
    const CPoint at = input_.PasteSquare();
    const int k = kSquarePixels;
    // Skips what was clipped at the left or top: for a paste at column -2 cut to start at 0, the
    // source begins 2 * 25 = 50 pixels in.
    const QRect from((paste.x - at.x) * k, (paste.y - at.y) * k, paste.width * k, paste.height * k);
    painter.setOpacity(kPasteOpacity);
    painter.drawImage(PictureRect(paste), pasteImage_, from);
    painter.setOpacity(1);
    // A constant phase, as the timer runs for the selection alone.
    DrawMarchingFrame(painter, PictureRect(paste), 0);
  }
  const SquareRect preview = input_.FillPreview();
  if (!preview.Empty()) {
    painter.fillRect(PictureRect(preview), QColor(255, 255, 255, 90));
    DrawMarchingFrame(painter, PictureRect(preview), 0);
  }
  if (!doc_.fieldTools.selection.Empty())
    DrawMarchingFrame(painter, PictureRect(doc_.fieldTools.selection), phase_);
  painter.restore();
}

}  // namespace ov
