/*
 * Reduces a list of changes to rectangles, one for each changed square or unit, and draws them as
 * coloured frames over a picture of the battlefield. The rectangles stay in squares until they are
 * painted, so the same outlines serve at any zoom. PictureOfChanges uses the same painting on a
 * copy of a picture and adds a legend below it.
 */
#include "view/ChangeOutlines.h"

#include <QFont>
#include <QFontMetrics>
#include <QPen>
#include <set>
#include <utility>

#include "model/Geometry.h"
#include "model/Zoom.h"

namespace ov {
namespace {

// Scales the edges rather than the size, so neighbouring squares meet without gap or overlap
// however the scaling rounds. QRect::right() is the last square inside, hence the + 1: with
// 25-pixel squares, square 3 runs from field pixel 75 to 100.
QRect ScreenRect(const QRect& squares, int zoom) {
  const int k = ov::kSquarePixels;
  const int x0 = ov::ToScreen(zoom, squares.left() * k);
  const int y0 = ov::ToScreen(zoom, squares.top() * k);
  const int x1 = ov::ToScreen(zoom, (squares.right() + 1) * k);
  const int y1 = ov::ToScreen(zoom, (squares.bottom() + 1) * k);
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

// A frame two pixels wide (one at the smallest zoom) just inside `r`.
void Frame(QPainter& painter, const QRect& r, QRgb colour) {
  const int w = r.width() >= 12 ? 2 : 1;
  const QColor c(colour);
  painter.fillRect(QRect(r.left(), r.top(), r.width(), w), c);
  // QRect::bottom() is the last row inside: for top 0, height 25 and w = 2 the strip starts at 23
  // and covers rows 23 and 24.
  painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), c);
  painter.fillRect(QRect(r.left(), r.top(), w, r.height()), c);
  painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), c);
}

}  // namespace

ChangeOutlines OutlinesOf(const ChangeList& changes, int columns, int rows) {
  ChangeOutlines out;
  // One mark for each square, row by row. With no columns or rows it is empty, and it is not
  // indexed then, since an empty field contains no point.
  std::vector<char> square(static_cast<std::size_t>(columns > 0 && rows > 0 ? columns * rows : 0),
                           0);
  // A unit is listed at its first change with a non-negative place. The place is tested before the
  // insert, so an entry without one does not use up the unit's turn.
  std::set<std::pair<int, int>> units;  // side and slot
  const QRect field(0, 0, columns, rows);
  for (const Change& c : changes) {
    const ChangePlace& p = c.place;
    if (p.kind == ChangePlace::square && field.contains(p.x, p.y)) {
      // In a field of 40 columns, square (3, 2) has index 2 * 40 + 3 = 83.
      char& seen = square[static_cast<std::size_t>(p.y * columns + p.x)];
      if (!seen) out.squares.push_back(QRect(p.x, p.y, 1, 1));
      seen = 1;
    } else if (p.kind == ChangePlace::unit && p.x >= 0 && p.y >= 0 &&
               units.insert({p.side, p.slot}).second) {
      // Only the part on the field is framed: a unit of size 2 in the last column keeps a width of
      // 1.
      const QRect r = QRect(p.x, p.y, p.size, p.size) & field;
      if (!r.isEmpty()) out.units.push_back(r);
    }
  }
  return out;
}

void PaintChangeOutlines(QPainter& painter, const ChangeOutlines& outlines, int zoom,
                         const QRect& area) {
  // Units over squares: a unit's frame is the one to see where both changed.
  for (const QRect& r : outlines.squares) {
    // Frames and area must both be in the screen pixels of the whole picture; frames that miss the
    // area are skipped.
    const QRect s = ScreenRect(r, zoom);
    if (s.intersects(area)) Frame(painter, s, ChangeOutlines::kSquareColour);
  }
  for (const QRect& r : outlines.units) {
    const QRect s = ScreenRect(r, zoom);
    if (s.intersects(area)) Frame(painter, s, ChangeOutlines::kUnitColour);
  }
}

// The zoom must be the one the picture was drawn at, with the field's corner at its top left, or
// the frames miss their squares.
QImage PictureOfChanges(const QImage& picture, const ChangeOutlines& outlines, int zoom,
                        const QString& comparedWith) {
  QFont font(QStringLiteral("Sans"));
  font.setPixelSize(13);
  const QFontMetrics metrics(font);
  const int lineHeight = metrics.height() + 8;
  const auto counted = [](std::size_t n, const char* one, const char* many) {
    return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? one : many);
  };
  const QString squares = counted(outlines.squares.size(), "square changed", "squares changed");
  const QString units =
      counted(outlines.units.size(), "unit moved or changed", "units moved or changed");
  const QString against = QStringLiteral("since ") + comparedWith;
  const int box = metrics.height() - 4;
  const int gap = 14;
  // Adds up the same margins, boxes and gaps the legend drawing below steps through; a change to
  // one must be made in both, or the last text is cut off.
  const int legendWidth = 6 + box + 4 + metrics.horizontalAdvance(squares) + gap + box + 4 +
                          metrics.horizontalAdvance(units) + gap +
                          metrics.horizontalAdvance(against) + 6;

  QImage out(std::max(picture.width(), legendWidth), picture.height() + lineHeight,
             QImage::Format_RGB32);
  // QImage is null when its memory cannot be had, and a painter cannot work on it; the caller
  // receives the null image.
  if (out.isNull()) return out;
  out.fill(qRgb(0, 0, 0));
  QPainter painter(&out);
  painter.drawImage(0, 0, picture);
  PaintChangeOutlines(painter, outlines, zoom, QRect(0, 0, picture.width(), picture.height()));

  // The legend: a swatch and its meaning for each colour, then what was compared.
  painter.setFont(font);
  const int top = picture.height();
  // Centres the text in its line: height 24, ascent 12 and descent 4 give a baseline 16 below the
  // top, with the text from 4 to 20.
  const int baseline = top + (lineHeight + metrics.ascent() - metrics.descent()) / 2;
  int x = 6;
  // Each call moves x past its own box and text, so the calls run from left to right and the
  // closing text starts where the second one stops.
  auto swatch = [&](QRgb colour, const QString& text) {
    const QRect r(x, top + (lineHeight - box) / 2, box, box);
    Frame(painter, r, colour);
    x += box + 4;
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(x, baseline, text);
    x += metrics.horizontalAdvance(text) + gap;
  };
  swatch(ChangeOutlines::kSquareColour, squares);
  swatch(ChangeOutlines::kUnitColour, units);
  painter.setPen(QColor(200, 200, 200));
  painter.drawText(x, baseline, against);
  return out;
}

}  // namespace ov
