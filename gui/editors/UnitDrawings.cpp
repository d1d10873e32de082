#include "editors/UnitDrawings.h"

#include <QPainter>
#include <QPen>
#include <QPointF>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "common/DisplayScale.h"
#include "editors/UnitFields.h"
#include "view/UnitGraphic.h"

namespace ov {

namespace {

constexpr int kPen = 4;
constexpr int kRings = 50;

constexpr int kArcCentreX = 530, kArcCentreY = 275, kArcRadius = 50;
// Each direction's point on the square around the firing disc, unscaled.
constexpr std::array<QPoint, kDirections> kArcPoints = {
    QPoint(530, 225), QPoint(580, 225), QPoint(580, 275), QPoint(580, 325),
    QPoint(530, 325), QPoint(480, 325), QPoint(480, 275), QPoint(480, 225)};

constexpr int kViewCentreX = 248, kViewCentreY = 115, kViewRadius = 45;
constexpr QRect kArmyViewBox(QPoint(205, 70), QPoint(289, 159));  // (205, 70)-(290, 160)

// The wedge's two points, A and B, per 45-degree step; the wedge runs counterclockwise
// from B to A.
struct Wedge {
  QPoint a, b;
};
constexpr std::array<Wedge, 7> kTemplateWedges = {
    Wedge{{225, 70}, {271, 70}},   Wedge{{203, 70}, {293, 70}},   Wedge{{181, 70}, {315, 70}},
    Wedge{{203, 115}, {293, 115}}, Wedge{{181, 160}, {315, 160}}, Wedge{{203, 160}, {293, 160}},
    Wedge{{225, 160}, {271, 160}}};
constexpr std::array<Wedge, 7> kArmyWedges = {
    Wedge{{227, 70}, {268, 70}},   Wedge{{205, 70}, {290, 70}},   Wedge{{183, 70}, {312, 70}},
    Wedge{{205, 115}, {290, 115}}, Wedge{{183, 160}, {312, 160}}, Wedge{{205, 160}, {290, 160}},
    Wedge{{227, 160}, {268, 160}}};

QPoint Scaled(QPoint p) { return {DisplayScale::X(p.x()), DisplayScale::Y(p.y())}; }

// The direction of `p` seen from `centre`, in degrees counterclockwise from east.
double AngleOf(QPointF centre, QPointF p) {
  return std::atan2(centre.y() - p.y(), p.x() - centre.x()) * 180.0 / std::numbers::pi;
}

// Degrees in 16ths, as QPainter takes them.
int Sixteenths(double degrees) { return static_cast<int>(std::lround(degrees * 16.0)); }

QPen Pen(const QColor& colour) {
  QPen pen(colour, kPen);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

// Every ring of `rings` from `from` degrees counterclockwise over `span` degrees in
// `inside`, the rest of the ring in `outside`.
template <class Rings>
void DrawRings(QPainter& painter, const Rings& rings, double from, double span,
               const QColor& inside, const QColor& outside) {
  span = std::clamp(span, 0.0, 360.0);
  for (const QRectF& ring : rings) {
    if (span < 360.0) {
      painter.setPen(Pen(outside));
      painter.drawArc(ring, Sixteenths(from + span), Sixteenths(360.0 - span));
    }
    if (span > 0.0) {
      painter.setPen(Pen(inside));
      painter.drawArc(ring, Sixteenths(from), Sixteenths(span));
    }
  }
}

// Concentric circles around `centre`, radius `radius` down, one pixel a step.
std::vector<QRectF> Circles(QPointF centre, int radius) {
  std::vector<QRectF> rings;
  for (int i = 0; i < kRings && radius - i > 0; ++i) {
    const double rx = (radius - i) * DisplayScale::horizontal;
    const double ry = (radius - i) * DisplayScale::vertical;
    rings.emplace_back(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
  }
  return rings;
}

// Ellipses in `box`, the box shrinking by a pixel on each side a step.
std::vector<QRectF> NestedEllipses(QRect box) {
  std::vector<QRectF> rings;
  for (int i = 0; i < kRings; ++i) {
    const QRect r = box.adjusted(i, i, -i, -i);
    if (r.width() < 1 || r.height() < 1) break;
    rings.emplace_back(r);
  }
  return rings;
}

std::optional<Wedge> WedgeFor(int angle, ViewingDisc disc) {
  if (angle <= 0 || angle >= kMaxViewingAngle || angle % kViewingAngleStep != 0) return {};
  const auto& table = disc == ViewingDisc::kTemplate ? kTemplateWedges : kArmyWedges;
  return table[static_cast<size_t>(angle / kViewingAngleStep - 1)];
}

}  // namespace

QRect FiringArcRect() {
  return QRect(Scaled({kArcCentreX - kArcRadius - kPen, kArcCentreY - kArcRadius - kPen}),
               Scaled({kArcCentreX + kArcRadius + kPen, kArcCentreY + kArcRadius + kPen}));
}

void DrawFiringArc(QPainter& painter, int start, int end) {
  const QPointF centre = Scaled({kArcCentreX, kArcCentreY});
  auto angle = [&](int d) {
    return AngleOf(centre, Scaled(kArcPoints[static_cast<size_t>(((d % 8) + 8) % 8)]));
  };
  // Clockwise from the start is counterclockwise from the end.
  const double from = angle(end);
  double span = angle(start) - from;
  while (span <= 0.0) span += 360.0;
  DrawRings(painter, Circles(centre, kArcRadius), from, span, kArcGreen, Qt::black);
}

QRect ViewingAngleRect() {
  return QRect(Scaled({kViewCentreX - kViewRadius - kPen, kViewCentreY - kViewRadius - kPen}),
               Scaled({kViewCentreX + kViewRadius + kPen, kViewCentreY + kViewRadius + kPen}));
}

void DrawViewingAngle(QPainter& painter, int angle, ViewingDisc disc) {
  const QPointF centre = Scaled({kViewCentreX, kViewCentreY});
  const QRect box(Scaled(kArmyViewBox.topLeft()), Scaled(kArmyViewBox.bottomRight()));
  const std::vector<QRectF> rings =
      disc == ViewingDisc::kTemplate ? Circles(centre, kViewRadius) : NestedEllipses(box);
  const QPointF middle = disc == ViewingDisc::kTemplate ? centre : QRectF(box).center();
  double from = 0.0, span = angle == kMaxViewingAngle ? 360.0 : 0.0;
  if (const std::optional<Wedge> w = WedgeFor(angle, disc)) {
    from = AngleOf(middle, Scaled(w->b));
    span = AngleOf(middle, Scaled(w->a)) - from;
    while (span <= 0.0) span += 360.0;
  }
  DrawRings(painter, rings, from, span, kArcGreen, kViewGrey);
}

QPoint ViewingGraphicCorner(int size) {
  return {DisplayScale::X(210) + DisplayScale::X(36) - 12 * size,
          DisplayScale::Y(76) + DisplayScale::Y(36) - 12 * size};
}

// The rectangle (left, top)-(right, bottom), right and bottom outside it, each corner scaled.
QRect ScaledRect(int left, int top, int right, int bottom) {
  return QRect(Scaled({left, top}), Scaled({right, bottom}) - QPoint(1, 1));
}

QRect PlacementRect() { return ScaledRect(385, 240, 455, 310); }

void DrawPlacement(QPainter& painter, int size, int placement) {
  painter.fillRect(PlacementRect(), Qt::black);
  QRect square;
  if (size <= 1) {
    square = ScaledRect(390, 245, 450, 305);
  } else {
    const int n = size == 2 ? 2 : 3;
    const int step = n == 2 ? 30 : 20;
    // A placement beyond the footprint (a damaged file) shows on its last square.
    const int p = std::clamp(placement, 0, n * n - 1);
    const int left = 390 + step * (p % n), top = 245 + step * (p / n);
    square = ScaledRect(left, top, left + step - 1, top + step - 1);
  }
  painter.fillRect(square, kPlacementPurple);
}

QRect UnitDrawingsRect() {
  return ViewingAngleRect().united(FiringArcRect()).united(PlacementRect());
}

void DrawUnitDrawings(QImage& client, const UnitDrawingState& state, const QImage& unitSheet) {
  {
    QPainter painter(&client);
    DrawFiringArc(painter, state.arcStart, state.arcEnd);
    DrawViewingAngle(painter, state.viewingAngle, state.disc);
    DrawPlacement(painter, state.size, state.placement);
  }
  // The picture goes over the finished disc, its transparent pixels showing the disc.
  const QPoint at = ViewingGraphicCorner(state.size);
  DrawUnitGraphic(client, unitSheet, at.x(), at.y(), state.graphic.x(), state.graphic.y(),
                  state.size, state.scheme, 0);
}

}  // namespace ov
