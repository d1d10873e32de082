/*
 * Marks one square by laying a transparent child widget over the view's viewport. Mark() stores
 * the square, scrolls it into sight and shows the frame; after that the scroll bars' signals call
 * Follow(), which recomputes the frame from the document's scale and the scroll position. A
 * negative x in the stored square means none is marked.
 */
#include "app/SquareMarker.h"

#include <QPainter>
#include <QScrollBar>

#include "model/COVDoc.h"
#include "view/COVView.h"

namespace ov {
namespace {
constexpr int kPen = 3;
}  // namespace

SquareMarker::SquareMarker(const COVDoc& doc, COVView& view)
    : QWidget(view.viewport()), doc_(doc), view_(view) {
  setObjectName(QStringLiteral("squareMarker"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
  connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, &SquareMarker::Follow);
  connect(view.verticalScrollBar(), &QScrollBar::valueChanged, this, &SquareMarker::Follow);
  // A changed scroll range also moves the square on screen, even when the scroll value stays the
  // same.
  connect(view.horizontalScrollBar(), &QScrollBar::rangeChanged, this, &SquareMarker::Follow);
  connect(view.verticalScrollBar(), &QScrollBar::rangeChanged, this, &SquareMarker::Follow);
}

QRect SquareMarker::SquareRect() const {
  // A square is 25 field units wide, so square 4 runs from 100 to 125. Both edges are scaled and
  // then subtracted, so rounding leaves no gap between neighbours.
  const int left = doc_.ToScreen(25 * square_.x()), top = doc_.ToScreen(25 * square_.y());
  const int right = doc_.ToScreen(25 * square_.x() + 25);
  const int bottom = doc_.ToScreen(25 * square_.y() + 25);
  return QRect(left - view_.horizontalScrollBar()->value(),
               top - view_.verticalScrollBar()->value(), right - left, bottom - top);
}

void SquareMarker::Mark(int x, int y) {
  square_ = QPoint(x, y);
  // Bring the square to the middle of the window when it is not in sight.
  const QRect r = SquareRect();
  const QRect page = view_.viewport()->rect();
  if (!page.contains(r)) {
    QScrollBar* h = view_.horizontalScrollBar();
    QScrollBar* v = view_.verticalScrollBar();
    // With value 200, centre 900 and page width 800, the new value is 700. The scroll bar clamps
    // it, so squares near the field's edge may stay off centre.
    h->setValue(h->value() + r.center().x() - page.width() / 2);
    v->setValue(v->value() + r.center().y() - page.height() / 2);
  }
  // Needed even after scrolling, since an unchanged scroll value emits no signal.
  Follow();
  show();
  raise();
}

void SquareMarker::Clear() {
  square_ = QPoint(-1, -1);
  hide();
}

void SquareMarker::Follow() {
  if (square_.x() < 0) return;
  // The frame sits just around the square, so the square itself stays visible.
  setGeometry(SquareRect().adjusted(-kPen, -kPen, kPen, kPen));
  update();
}

void SquareMarker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(QColor(255, 0, 255), kPen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  // The pen straddles its line, so a 3-pixel pen is inset by 1, and by one more at right and
  // bottom where drawRect() reaches a pixel further.
  const int half = kPen / 2;
  painter.drawRect(rect().adjusted(half, half, -half - 1, -half - 1));
}

}  // namespace ov
