#include "app/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace ov {

QPixmap ProgramIconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);

  // Ground: a rounded tile of grass cut into a 4 x 4 grid of squares.
  const QRectF ground(1, 1, 30, 30);
  QPainterPath tile;
  tile.addRoundedRect(ground, 3, 3);
  p.fillPath(tile, QColor(70, 130, 55));
  p.setClipPath(tile);
  p.fillRect(QRectF(1, 19, 30, 12), QColor(40, 90, 150));  // water along the bottom
  p.setPen(QPen(QColor(20, 45, 20, 150), 0.6));
  for (double v = 1 + 7.5; v < 31; v += 7.5) {
    p.drawLine(QPointF(v, 1), QPointF(v, 31));
    p.drawLine(QPointF(1, v), QPointF(31, v));
  }
  p.setClipping(false);

  // A hill in the middle distance.
  const QPolygonF hill(
      {QPointF(3, 20), QPointF(11, 9), QPointF(15, 14), QPointF(19, 8), QPointF(29, 20)});
  p.setPen(QPen(QColor(60, 45, 25), 0.8));
  p.setBrush(QColor(150, 115, 65));
  p.drawPolygon(hill);

  // The flag on the summit.
  p.setPen(QPen(QColor(235, 230, 215), 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19, 8.5), QPointF(19, 1.8));
  const QPolygonF flag({QPointF(19.4, 2), QPointF(27, 3.8), QPointF(19.4, 6)});
  p.setPen(QPen(QColor(110, 0, 0), 0.6));
  p.setBrush(QColor(200, 20, 20));
  p.drawPolygon(flag);

  // A frame, so the icon keeps its edge on any background.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(25, 40, 25), 1.2));
  p.drawRoundedRect(ground, 3, 3);
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(ProgramIconPixmap(size));
  return icon;
}

}  // namespace ov
