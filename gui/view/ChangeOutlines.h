#pragma once
// The squares a comparison outlines on the battlefield: every square whose terrain, flags,
// object or message changed in one colour, the squares of every unit moved, changed, added
// or removed in another. ovtool's picture of the change and the editor's view while the
// Compare dock is open both draw them with PaintChangeOutlines.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRgb>
#include <QString>
#include <vector>

#include "compare/Change.h"

namespace ov {

struct ChangeOutlines {
  static constexpr QRgb kSquareColour = qRgb(255, 220, 0);  // terrain, flags, objects, messages
  static constexpr QRgb kUnitColour = qRgb(255, 0, 255);    // units moved or changed

  // In squares: a changed square is 1 x 1, a unit its footprint. Each square or unit once.
  std::vector<QRect> squares;
  std::vector<QRect> units;

  bool empty() const { return squares.empty() && units.empty(); }
};

// The outlines of `changes` inside the first `columns` x `rows` squares.
ChangeOutlines OutlinesOf(const ChangeList& changes, int columns, int rows);

// Draws the outlines on `painter`, whose coordinates are the view's screen pixels (scroll
// included) at zoom level `zoom`, limited to the screen pixels `area`.
void PaintChangeOutlines(QPainter& painter, const ChangeOutlines& outlines, int zoom,
                         const QRect& area);

// `picture` (the battlefield at `zoom`) with the outlines drawn on it and a legend line
// below it naming both colours and `comparedWith`.
QImage PictureOfChanges(const QImage& picture, const ChangeOutlines& outlines, int zoom,
                        const QString& comparedWith);

}  // namespace ov
