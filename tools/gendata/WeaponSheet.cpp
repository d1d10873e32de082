/*
 * Paints the sheet of 200 weapon icons, each 50 x 50, with QPainter. Render moves the painter's
 * origin to one icon at a time, clips to it, and has Background and then DrawIcon paint there in
 * icon coordinates. DrawIcon picks one of thirty pictures from the slot number, and LookOf
 * supplies the colours and proportions that tell repeats of a picture apart. The weapon functions
 * build their picture from helpers such as Part, Shape and Glow, and what is drawn later covers
 * what came before. They all share one painter, and the helpers leave their pen and brush set on
 * it, so code that draws directly has to set its own first.
 */
#include "WeaponSheet.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

#include "DefaultArt.h"

namespace ov {
namespace {

constexpr double kPi = 3.14159265358979323846;

// How one icon is varied: metal and furniture colours, the glow of energy weapons, and a
// stretch of the barrel so that variations of one weapon differ at a glance.
struct Look {
  // These defaults are the look of the whole basic set: LookOf returns them untouched for slots 0
  // to 29.
  QColor metal{70, 74, 80};
  QColor furniture{110, 78, 46};
  // Read only by Laser; the other glowing weapons use fixed colours or one passed in by DrawIcon.
  QColor glow{255, 70, 60};
  // LookOf yields 0.85 to 1.09. The weapon functions place their parts so that this range still
  // fits the icon, so widening it means checking the barrel lengths, muzzle positions and caps in
  // each of them.
  double stretch = 1.0;
  // Only Rifle reads this, so it has no effect on the other pictures.
  int extra = 0;  // 0 none, 1 scope, 2 under-barrel, 3 drum
};

// Scales the brightness: a factor above 1 lightens, below 1 darkens, and alpha is kept. Clamping
// matters because QColor accepts only 0 to 255. For example (70, 74, 80) at 1.6 gives (112, 118,
// 128), while a channel of 210 at 1.5 would be 315 and stops at 255.
QColor Lit(const QColor& c, double f) {
  auto q = [f](int v) { return std::clamp(static_cast<int>(std::lround(v * f)), 0, 255); };
  return QColor(q(c.red()), q(c.green()), q(c.blue()), c.alpha());
}

// A metal part with a highlight along its top edge.
void Part(QPainter& p, const QRectF& r, const QColor& c, double radius = 0.8) {
  // The gradient runs from the top edge of this rectangle to its bottom edge, so the shading fits
  // a part of any height.
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, Lit(c, 1.6));
  g.setColorAt(0.35, c);
  g.setColorAt(1, Lit(c, 0.55));
  p.setBrush(g);
  p.setPen(QPen(Lit(c, 0.35), 0.8));
  p.drawRoundedRect(r, radius, radius);
}

// The counterpart of Part for free outlines. The shading spans the bounding box of the path, so a
// slanted piece is lit by height within that box and not along its own edge.
void Shape(QPainter& p, const QPainterPath& path, const QColor& c) {
  const QRectF r = path.boundingRect();
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, Lit(c, 1.5));
  g.setColorAt(0.4, c);
  g.setColorAt(1, Lit(c, 0.55));
  p.setBrush(g);
  p.setPen(QPen(Lit(c, 0.35), 0.8));
  p.drawPath(path);
}

QPainterPath Poly(std::initializer_list<QPointF> pts) {
  QPainterPath path;
  bool first = true;
  for (const QPointF& q : pts) {
    // The first point has to start the subpath. A lineTo on an empty path would begin at (0, 0)
    // and add a stray edge from the icon's corner.
    if (first)
      path.moveTo(q);
    else
      path.lineTo(q);
    first = false;
  }
  // Adds the edge from the last point back to the first, so callers need not repeat it and the
  // outline is drawn all the way round.
  path.closeSubpath();
  return path;
}

void Glow(QPainter& p, QPointF c, double r, const QColor& colour) {
  QRadialGradient g(c, r);
  g.setColorAt(0, QColor(255, 255, 240));
  g.setColorAt(0.3, colour);
  // The rim keeps the same red, green and blue with alpha 0, so the glow fades into whatever was
  // painted beneath it and ends exactly at radius r.
  QColor edge = colour;
  edge.setAlpha(0);
  g.setColorAt(1, edge);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r, r);
}

// Three strokes on the same line, widest first so that each narrower one stays visible on top: a
// translucent halo, the colour itself and a near-white core. A width of 3 gives strokes of 7.2, 3
// and 1.05. The round caps reach past both end points.
void Beam(QPainter& p, QPointF a, QPointF b, const QColor& colour, double w) {
  QColor soft = colour;
  soft.setAlpha(90);
  p.setPen(QPen(soft, w * 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a, b);
  p.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a, b);
  p.setPen(QPen(QColor(255, 255, 240), w * 0.35, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a, b);
}

// x and y are the top left of the tube, but the end rings overhang it by 1 on each side. Rifle's
// call with x 16 and length 11 therefore covers 15 to 28.
void Scope(QPainter& p, double x, double y, double len, const Look& l) {
  Part(p, QRectF(x, y, len, 3.2), Lit(l.metal, 0.8), 1.5);
  Part(p, QRectF(x - 1, y - 0.6, 2.4, 4.4), l.metal, 0.8);
  Part(p, QRectF(x + len - 1.4, y - 0.6, 2.4, 4.4), l.metal, 0.8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 200, 240));
  p.drawEllipse(QPointF(x + len + 0.6, y + 1.6), 0.8, 1.3);
}

// ---- weapons, drawn pointing right on a 50 x 50 icon ------------------------------------------

void Rifle(QPainter& p, const Look& l) {
  // Right end of the barrel in icon coordinates: 44 at stretch 1 and 38.6 at 0.85. At 1.09 it
  // would be 47.24, so the barrel below is capped at 46. The width stays positive because the end
  // never falls below 28, where the barrel starts.
  const double end = 8 + 36 * l.stretch;
  Shape(p,
        Poly({QPointF(5, 22), QPointF(14, 21), QPointF(15, 25.5), QPointF(12, 29), QPointF(5, 30)}),
        l.furniture);
  Part(p, QRectF(13, 20, 16, 6), l.metal);
  Part(p, QRectF(28, 21.2, std::min(end, 46.0) - 28, 2.2), Lit(l.metal, 0.9), 0.5);
  Shape(p, Poly({QPointF(20, 25.5), QPointF(24, 25.5), QPointF(25.5, 33), QPointF(21.5, 33.5)}),
        Lit(l.metal, 0.8));
  Shape(p, Poly({QPointF(16, 25.5), QPointF(18.5, 25.5), QPointF(18, 30), QPointF(15.5, 30)}),
        l.furniture);
  Part(p, QRectF(28, 23, 9, 3), l.furniture, 1);
  if (l.extra == 1) Scope(p, 16, 16, 11, l);
  if (l.extra == 2) Part(p, QRectF(29, 24.5, 10, 3), Lit(l.metal, 0.7), 1.4);
  // The drum is drawn last so that it covers the straight magazine, which is always painted.
  if (l.extra == 3) {
    p.setBrush(Lit(l.metal, 0.8));
    p.setPen(QPen(Lit(l.metal, 0.3), 0.8));
    p.drawEllipse(QPointF(22, 30), 4.5, 4.5);
  }
}

// Serves two icons. The heavy form has a thicker barrel and jacket and a third leg, which makes
// the bipod a tripod.
void MachineGun(QPainter& p, const Look& l, bool heavy) {
  Shape(p, Poly({QPointF(4, 21), QPointF(12, 20), QPointF(13, 27), QPointF(4, 29)}), l.furniture);
  Part(p, QRectF(12, 18.5, 17, 8), l.metal);
  // Painted before the jacket, which covers its first 10 units; only the part beyond x 38 shows
  // the stretch.
  Part(p, QRectF(28, 20.5, 17 * l.stretch, heavy ? 3.4 : 2.6), Lit(l.metal, 0.85), 0.6);
  // Perforated barrel jacket.
  Part(p, QRectF(28, 19.5, 10, heavy ? 5.4 : 4.6), Lit(l.metal, 1.1), 1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 20, 22));
  // The holes sit at x 30, 32.4, 34.8 and 37.2, inside the jacket, which spans 28 to 38.
  for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(30 + i * 2.4, 21.9), 0.6, 0.6);
  // Belt of cartridges.
  p.setPen(QPen(QColor(90, 60, 20), 0.6));
  // Each cartridge is 2 to the right of and 0.9 below the one before, so the belt sags away from
  // the receiver.
  for (int i = 0; i < 6; ++i) {
    p.setBrush(QColor(214, 170, 60));
    p.drawRoundedRect(QRectF(13 + i * 2.0, 27 + i * 0.9, 1.6, 4.5), 0.6, 0.6);
  }
  // Bipod or tripod.
  p.setPen(QPen(Lit(l.metal, 0.6), 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(36, 24), QPointF(32, 35));
  p.drawLine(QPointF(36, 24), QPointF(40, 35));
  if (heavy) p.drawLine(QPointF(20, 26), QPointF(20, 37));
}

void RocketLauncher(QPainter& p, const Look& l) {
  Part(p, QRectF(4, 18, 36 * l.stretch, 8), Lit(l.furniture, 0.9), 3);
  Part(p, QRectF(3, 17, 4, 10), l.metal, 1);
  // Ends flush with the tube at any stretch, since both right edges work out as 36 * stretch + 4:
  // 40 at stretch 1, 34.6 at 0.85. The warhead below starts at 40 * stretch - 1, just inside that
  // edge, so no gap opens, while its tip stays at x 48.
  Part(p, QRectF(36 * l.stretch, 17, 4, 10), l.metal, 1);
  Shape(p, Poly({QPointF(16, 26), QPointF(20, 26), QPointF(19, 33), QPointF(16, 33)}), l.metal);
  Scope(p, 20, 13.5, 6, l);
  // Warhead peeking out of the front.
  Shape(p,
        Poly({QPointF(40 * l.stretch - 1, 19.5), QPointF(44, 19.5), QPointF(48, 22),
              QPointF(44, 24.5), QPointF(40 * l.stretch - 1, 24.5)}),
        QColor(150, 150, 60));
}

void Flamer(QPainter& p, const Look& l) {
  // Flame out of the nozzle.
  QPainterPath flame = Poly({QPointF(33, 22), QPointF(40, 17), QPointF(48, 14), QPointF(45, 21),
                             QPointF(49, 24), QPointF(44, 27), QPointF(47, 32), QPointF(39, 28)});
  // Centred near the nozzle, so the colours cool with distance from it. The flame is painted
  // before the gun so that the metal parts lie over its root.
  QRadialGradient g(QPointF(34, 22.5), 15);
  g.setColorAt(0, QColor(255, 250, 200));
  g.setColorAt(0.3, QColor(255, 200, 60));
  g.setColorAt(0.7, QColor(240, 90, 20));
  g.setColorAt(1, QColor(160, 30, 10, 180));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(flame);
  Part(p, QRectF(10, 19, 22, 5), l.metal, 1.5);
  Part(p, QRectF(28, 18, 5, 7), Lit(l.metal, 1.2), 1);
  Part(p, QRectF(4, 27, 22, 9), QColor(170, 50, 40), 4);  // fuel tank
  p.setPen(QPen(QColor(40, 40, 40), 1.6));
  p.setBrush(Qt::NoBrush);
  // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock. This one
  // starts at the top and sweeps 150 degrees down the left side, linking the gun to the tank as a
  // hose.
  p.drawArc(QRectF(4, 20, 12, 12), 90 * 16, 150 * 16);
  Shape(p, Poly({QPointF(16, 24), QPointF(19, 24), QPointF(18.5, 30), QPointF(15.5, 30)}),
        l.furniture);
}

void Laser(QPainter& p, const Look& l, bool heavy) {
  // The beam comes first so that the housing and the muzzle glow hide where it starts. It runs to
  // the icon's right edge, where the clip set by Render cuts off its round cap.
  Beam(p, QPointF(heavy ? 42 : 40, 22), QPointF(50, 22), l.glow, heavy ? 3.0 : 1.8);
  Shape(p, Poly({QPointF(4, 21), QPointF(12, 19), QPointF(12, 27), QPointF(5, 29)}),
        Lit(l.metal, 1.2));
  Shape(p,
        Poly({QPointF(12, 17), QPointF(34, 17), QPointF(40, 20), QPointF(40, 24), QPointF(34, 26),
              QPointF(12, 26)}),
        heavy ? Lit(l.metal, 0.9) : Lit(l.metal, 1.3));
  p.setPen(Qt::NoPen);
  // Cells are 5 apart starting at x 16. The heavy laser's fourth one ends at 34, still on the flat
  // part of the housing.
  for (int i = 0; i < (heavy ? 4 : 3); ++i) {
    p.setBrush(l.glow);
    p.drawRoundedRect(QRectF(16 + i * 5, 19, 3, 1.6), 0.6, 0.6);
  }
  Glow(p, QPointF(40, 22), heavy ? 5 : 3.5, l.glow);
  Shape(p, Poly({QPointF(18, 26), QPointF(22, 26), QPointF(21, 33), QPointF(17.5, 33)}), l.metal);
  if (heavy) Part(p, QRectF(22, 26, 10, 5), Lit(l.metal, 0.8), 1);
}

// Kind 0 is the round fragmentation body, 1 the gas canister, and any other value the grey smoke
// canister. All kinds share the cap, lever and pin ring drawn at the end.
void Grenade(QPainter& p, const Look& l, int kind) {
  const QPointF c(25, 28);
  if (kind == 0) {  // fragmentation
    // The gradient centre is moved 4 up and to the left of the body's centre, which puts the
    // highlight on that side and makes the ellipse look round.
    QRadialGradient g(c - QPointF(4, 4), 14);
    g.setColorAt(0, Lit(QColor(110, 130, 70), 1.5));
    g.setColorAt(0.6, QColor(80, 100, 50));
    g.setColorAt(1, QColor(40, 50, 24));
    p.setBrush(g);
    p.setPen(QPen(QColor(30, 36, 18), 0.8));
    p.drawEllipse(c, 9, 10.5);
    p.setPen(QPen(QColor(40, 50, 24), 0.8));
    for (int i = -1; i <= 1; ++i)
      p.drawLine(QPointF(16.5, c.y() + i * 4.5), QPointF(33.5, c.y() + i * 4.5));
    for (int i = -1; i <= 1; ++i)
      p.drawLine(QPointF(c.x() + i * 4, 18.5), QPointF(c.x() + i * 4, 37.5));
  } else {  // canister: gas or smoke
    Part(p, QRectF(17, 18, 16, 20), kind == 1 ? QColor(90, 110, 60) : QColor(120, 120, 126), 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kind == 1 ? QColor(230, 210, 60) : QColor(230, 230, 230));
    p.drawRect(QRectF(17.5, 25, 15, 3));
    QColor gas = kind == 1 ? QColor(150, 220, 80, 120) : QColor(220, 220, 220, 130);
    // Four puffs drift up and to the right, growing from a radius of 3.5 to 6.5. Their colour is
    // translucent, so the cloud looks denser where they overlap.
    for (int i = 0; i < 4; ++i) {
      p.setBrush(gas);
      p.drawEllipse(QPointF(33 + i * 3, 15 - i * 2.5), 3.5 + i, 3 + i * 0.8);
    }
  }
  Part(p, QRectF(21.5, 14, 7, 5), l.metal, 1);
  p.setPen(QPen(Lit(l.metal, 0.8), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(28.5, 15), QPointF(33, 22));  // lever
  p.drawEllipse(QPointF(19, 14), 2.5, 2.5);        // pin ring
}

void Artillery(QPainter& p, const Look& l) {
  // A shell in flight over its gun.
  Shape(p,
        Poly({QPointF(6, 12), QPointF(20, 12), QPointF(26, 15), QPointF(20, 18), QPointF(6, 18)}),
        QColor(170, 150, 70));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 120, 50));
  p.drawRect(QRectF(8, 12.5, 2, 5));
  p.setPen(QPen(QColor(230, 230, 230, 120), 1.2));
  p.drawLine(QPointF(0, 15), QPointF(5, 15));
  // Howitzer: wheels, trail, barrel raised.
  p.save();
  // Moves the origin to the breech, so the barrel can be laid out along the x axis. The y axis
  // points down, so the negative angle raises the muzzle. The transform must be restored before
  // the trail and wheel are drawn, or they would tilt too.
  p.translate(18, 34);
  p.rotate(-28);
  Part(p, QRectF(-2, -2.2, 32 * l.stretch, 4.4), l.metal, 1);
  Part(p, QRectF(30 * l.stretch - 2, -3, 4, 6), Lit(l.metal, 0.8), 1);
  p.restore();
  Shape(p, Poly({QPointF(6, 38), QPointF(22, 31), QPointF(24, 35), QPointF(8, 41)}),
        Lit(l.metal, 0.9));
  QRadialGradient g(QPointF(19, 38), 6);
  g.setColorAt(0, QColor(90, 90, 90));
  g.setColorAt(1, QColor(26, 26, 28));
  p.setBrush(g);
  p.setPen(QPen(QColor(10, 10, 10), 0.8));
  p.drawEllipse(QPointF(20, 38), 5.5, 5.5);
  p.setBrush(l.metal);
  p.drawEllipse(QPointF(20, 38), 1.6, 1.6);
}

void Pistol(QPainter& p, const Look& l) {
  Part(p, QRectF(12, 17, 24 * l.stretch, 6), l.metal, 1);
  Shape(p, Poly({QPointF(13, 23), QPointF(21, 23), QPointF(19, 36), QPointF(11, 35)}), l.furniture);
  p.setPen(QPen(Lit(l.metal, 0.6), 1.2));
  p.setBrush(Qt::NoBrush);
  // Starts at nine o'clock and sweeps 180 degrees counter-clockwise, which is the lower half of
  // the circle: the trigger guard hanging below the slide.
  p.drawArc(QRectF(20, 21, 6, 6), 180 * 16, 180 * 16);
  p.setPen(QPen(Lit(l.metal, 0.5), 0.6));
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(14 + i * 1.6, 17.5), QPointF(14 + i * 1.6, 22));
}

void Sniper(QPainter& p, const Look& l) {
  Shape(p,
        Poly({QPointF(2, 23), QPointF(12, 21), QPointF(14, 26), QPointF(10, 30), QPointF(3, 30)}),
        l.furniture);
  Part(p, QRectF(12, 21, 14, 5), l.metal);
  // At the longest stretch, 1.09, this ends at about 50.07, so the clip trims the very tip at the
  // icon's edge.
  Part(p, QRectF(25, 22.2, 23 * l.stretch, 1.8), Lit(l.metal, 0.9), 0.4);
  Part(p, QRectF(26, 23, 8, 3), l.furniture, 1);
  Scope(p, 12, 15.5, 13, l);
  p.setPen(QPen(Lit(l.metal, 0.6), 1.1, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(33, 25), QPointF(30, 34));
  p.drawLine(QPointF(33, 25), QPointF(36, 34));
  Shape(p, Poly({QPointF(15, 26), QPointF(18, 26), QPointF(17, 31), QPointF(14.5, 31)}),
        l.furniture);
}

void Cannon(QPainter& p, const Look& l) {
  // A tank gun barrel with muzzle brake and a round beside it.
  Part(p, QRectF(4, 16, 10, 12), Lit(l.metal, 0.85), 2);
  Part(p, QRectF(13, 18.5, 30 * l.stretch, 7), l.metal, 1);
  // The brake follows the barrel's end but starts no further right than x 40. Stretch 0.85 puts it
  // at 35.5; 1.09 would give 42.7 and is held at 40, where the brake, reaching 46, still covers
  // the barrel's end at 45.7.
  Part(p, QRectF(std::min(40.0, 13 + 30 * l.stretch - 3), 17, 6, 10), Lit(l.metal, 0.8), 1);
  Part(p, QRectF(20, 18, 7, 8), Lit(l.metal, 1.1), 2);  // fume extractor
  Shape(p,
        Poly({QPointF(8, 33), QPointF(30, 33), QPointF(36, 36), QPointF(30, 39), QPointF(8, 39)}),
        QColor(190, 150, 60));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 80, 40));
  p.drawRect(QRectF(8, 33.5, 3, 5));
}

void Smg(QPainter& p, const Look& l) {
  Part(p, QRectF(12, 18, 20, 7), l.metal, 1);
  Part(p, QRectF(31, 19.5, 10 * l.stretch, 3), Lit(l.metal, 0.85), 0.5);
  Shape(p, Poly({QPointF(21, 25), QPointF(24.5, 25), QPointF(24, 38), QPointF(20.5, 38)}),
        Lit(l.metal, 0.8));
  Shape(p, Poly({QPointF(13, 25), QPointF(17, 25), QPointF(15.5, 32), QPointF(12, 32)}),
        l.furniture);
  p.setPen(QPen(Lit(l.metal, 0.7), 1.3));
  p.drawLine(QPointF(12, 20), QPointF(4, 20));
  p.drawLine(QPointF(4, 20), QPointF(4, 26));
}

void Shotgun(QPainter& p, const Look& l) {
  Shape(p,
        Poly({QPointF(3, 21), QPointF(13, 20), QPointF(14, 25), QPointF(11, 29), QPointF(3, 29)}),
        l.furniture);
  Part(p, QRectF(13, 19.5, 10, 6), l.metal);
  Part(p, QRectF(22, 19.8, 24 * l.stretch, 2.8), Lit(l.metal, 0.9), 1);
  // The magazine tube scales with the barrel but stays shorter: 20 units against 24 at stretch 1.
  // The pump is painted afterwards because it wraps both.
  Part(p, QRectF(22, 22.8, 20 * l.stretch, 2.4), Lit(l.metal, 0.75), 1);
  Part(p, QRectF(27, 22.2, 9, 4), l.furniture, 1.5);  // pump
}

void Plasma(QPainter& p, const Look& l) {
  // A wide glow goes behind the housing and a smaller, paler one over the muzzle at the end. The
  // greens are fixed, so repeats of this icon differ in metal and panel colour only.
  Glow(p, QPointF(43, 22), 7, QColor(80, 230, 120));
  Shape(p,
        Poly({QPointF(6, 20), QPointF(30, 16), QPointF(38, 18), QPointF(38, 26), QPointF(30, 28),
              QPointF(6, 26)}),
        Lit(l.metal, 1.1));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 3; ++i) {
    p.setBrush(QColor(90, 240, 130));
    p.drawEllipse(QPointF(16 + i * 6, 22), 2, 2);
  }
  Part(p, QRectF(10, 26, 9, 8), QColor(60, 120, 80), 2);
  Glow(p, QPointF(43, 22), 3.5, QColor(180, 255, 190));
}

void Mortar(QPainter& p, const Look& l) {
  p.save();
  p.translate(24, 38);
  // Tilts the tube 60 degrees upwards around its foot at (24, 38). The bipod's apex at (32, 24)
  // below lies on the tube's axis 16 units up: 24 + 16 * cos 60 is 32 and 38 - 16 * sin 60 is
  // about 24.1. Changing the angle or the foot means moving the apex as well.
  p.rotate(-60);
  Part(p, QRectF(0, -3.5, 28 * l.stretch, 7), l.metal, 1.5);
  p.restore();
  Shape(p, Poly({QPointF(12, 38), QPointF(34, 38), QPointF(36, 42), QPointF(10, 42)}),
        Lit(l.metal, 0.8));
  p.setPen(QPen(Lit(l.metal, 0.6), 1.3));
  p.drawLine(QPointF(32, 24), QPointF(38, 40));
  p.drawLine(QPointF(32, 24), QPointF(42, 38));
  Shape(p, Poly({QPointF(36, 8), QPointF(40, 5), QPointF(44, 8), QPointF(44, 14), QPointF(36, 14)}),
        QColor(170, 150, 70));
}

// Takes no Look, so the repeats of this icon differ only in their background.
void Molotov(QPainter& p) {
  // Both points have the same y, so the shading runs across the bottle, with the bright stop left
  // of centre suggesting round glass. An alpha of 230 lets a little of the panel show through.
  QLinearGradient g(QPointF(18, 0), QPointF(32, 0));
  g.setColorAt(0, QColor(60, 110, 50, 230));
  g.setColorAt(0.4, QColor(120, 190, 100, 230));
  g.setColorAt(1, QColor(40, 80, 36, 230));
  p.setBrush(g);
  p.setPen(QPen(QColor(20, 50, 20), 0.8));
  p.drawPath(Poly({QPointF(22, 16), QPointF(28, 16), QPointF(28, 22), QPointF(33, 27),
                   QPointF(33, 42), QPointF(17, 42), QPointF(17, 27), QPointF(22, 22)}));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 120, 40, 170));
  p.drawRect(QRectF(18, 32, 14, 9));
  p.setBrush(QColor(220, 210, 180));
  p.drawRect(QRectF(21.5, 11, 7, 6));  // rag
  QRadialGradient f(QPointF(25, 8), 8);
  f.setColorAt(0, QColor(255, 250, 200));
  f.setColorAt(0.4, QColor(255, 170, 40));
  f.setColorAt(1, QColor(220, 60, 10, 0));
  p.setBrush(f);
  p.drawPath(Poly({QPointF(20, 12), QPointF(22, 5), QPointF(25, 0), QPointF(28, 5), QPointF(31, 2),
                   QPointF(30, 12)}));
}

void Knife(QPainter& p, const Look& l) {
  Shape(
      p,
      Poly({QPointF(20, 22), QPointF(44, 20), QPointF(47, 22.5), QPointF(44, 25), QPointF(20, 25)}),
      Lit(l.metal, 1.7));
  Part(p, QRectF(18, 18, 3, 11), Lit(l.metal, 0.8), 1);
  Part(p, QRectF(5, 20.5, 13, 6), l.furniture, 2);
  p.setPen(QPen(Lit(l.furniture, 0.6), 0.8));
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(8 + i * 3.5, 21), QPointF(8 + i * 3.5, 26));
}

void Claw(QPainter& p, const Look& l) {
  Part(p, QRectF(3, 20, 18, 10), l.metal, 2);
  p.setBrush(QColor(30, 30, 30));
  p.drawEllipse(QPointF(21, 25), 4, 4);
  // The claws start 8 apart, but i * 1.5 bends each one further down than the last, so the tips
  // land at y 20, 29.5 and 39 and the claws fan out.
  for (int i = 0; i < 3; ++i) {
    const double y = 17 + i * 8;
    Shape(p,
          Poly({QPointF(21, y + 2), QPointF(36, y - 1 + i * 1.5), QPointF(46, y + 3 + i * 1.5),
                QPointF(37, y + 2.5 + i * 1.5), QPointF(22, y + 5)}),
          Lit(l.metal, 1.3));
  }
}

void RocketPod(QPainter& p, const Look& l) {
  Part(p, QRectF(6, 12, 28, 26), Lit(l.furniture, 0.9), 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // Tube centres lie at x 12, 20 and 28 and y 17.5, 25.5 and 33.5, which keeps the whole grid
      // inside the pod's box.
      const QPointF q(12 + c * 8, 17.5 + r * 8);
      p.setBrush(QColor(20, 20, 22));
      p.setPen(QPen(Lit(l.metal, 0.8), 1));
      p.drawEllipse(q, 3, 3);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(200, 60, 40));
      p.drawEllipse(q, 1.5, 1.5);
    }
  Shape(p,
        Poly({QPointF(34, 19), QPointF(42, 19), QPointF(47, 22), QPointF(42, 25), QPointF(34, 25)}),
        QColor(170, 170, 90));
  p.setPen(QPen(QColor(255, 200, 80), 1.6));
  p.drawLine(QPointF(33, 22), QPointF(30, 22));
}

void Electro(QPainter& p, const Look& l, const QColor& arc) {
  Part(p, QRectF(4, 20, 20, 8), l.metal, 2);
  for (int i = 0; i < 3; ++i) {
    p.setBrush(QColor(190, 120, 60));
    p.setPen(QPen(QColor(120, 70, 30), 0.6));
    // The coil rings shrink from a half-height of 5 to 3 towards the emitter.
    p.drawEllipse(QPointF(26 + i * 3.2, 24), 1.6, 5 - i);
  }
  Part(p, QRectF(35, 21, 4, 6), Lit(l.metal, 1.2), 2);
  QPainterPath bolt;
  bolt.moveTo(39, 24);
  // Fixed heights rather than random ones, so the zigzag is the same in every repeat. The points
  // advance 2 at a time from x 41 to 49.
  const double ys[] = {18, 29, 16, 27, 21};
  for (int i = 0; i < 5; ++i) bolt.lineTo(41 + i * 2, ys[i]);
  QColor soft = arc;
  soft.setAlpha(110);
  // Without this, drawPath would also fill the area enclosed by the open zigzag, using the brush
  // left over from the Part call above.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(soft, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(bolt);
  p.setPen(QPen(QColor(250, 250, 255), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(bolt);
  Glow(p, QPointF(39, 24), 4, arc);
}

void GrenadeLauncher(QPainter& p, const Look& l) {
  Shape(p, Poly({QPointF(4, 21), QPointF(12, 20), QPointF(13, 26), QPointF(4, 29)}), l.furniture);
  Part(p, QRectF(12, 19, 9, 7), l.metal);
  p.setBrush(QColor(60, 62, 66));
  p.setPen(QPen(QColor(20, 20, 20), 0.8));
  p.drawEllipse(QPointF(25, 23), 6.5, 6.5);  // revolving drum
  p.setBrush(QColor(140, 110, 40));
  for (int i = 0; i < 6; ++i) {
    // Six chambers 60 degrees apart on a circle of radius 3.8. With their own radius of 1.3 they
    // reach 5.1 from the centre, inside the drum's 6.5. Chamber 1, for example, is at about (26.9,
    // 26.3).
    const double a = i * kPi / 3;
    p.drawEllipse(QPointF(25 + std::cos(a) * 3.8, 23 + std::sin(a) * 3.8), 1.3, 1.3);
  }
  Part(p, QRectF(31, 19, 14 * l.stretch, 6), Lit(l.metal, 0.9), 2.5);
  Shape(p, Poly({QPointF(16, 26), QPointF(19, 26), QPointF(18.5, 32), QPointF(15.5, 32)}),
        l.furniture);
}

void Missile(QPainter& p, const Look& l) {
  Shape(p,
        Poly({QPointF(8, 20), QPointF(36, 20), QPointF(46, 23), QPointF(36, 26), QPointF(8, 26)}),
        QColor(210, 210, 200));
  Shape(p, Poly({QPointF(8, 20), QPointF(4, 14), QPointF(12, 14), QPointF(16, 20)}), l.metal);
  Shape(p, Poly({QPointF(8, 26), QPointF(4, 32), QPointF(12, 32), QPointF(16, 26)}), l.metal);
  Shape(p, Poly({QPointF(24, 20), QPointF(22, 16), QPointF(27, 16), QPointF(29, 20)}), l.metal);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 40, 36));
  p.drawRect(QRectF(32, 20.5, 2.5, 5));
  Glow(p, QPointF(6, 23), 5, QColor(255, 160, 60));
}

void Minigun(QPainter& p, const Look& l) {
  Part(p, QRectF(4, 17, 14, 12), Lit(l.furniture, 0.9), 2);
  for (int i = 0; i < 3; ++i)
    Part(p, QRectF(17, 17.5 + i * 3.6, 28 * l.stretch, 2.6), Lit(l.metal, 1.0 + 0.15 * i), 0.8);
  // The clamps stay put while the barrels stretch. Even at 0.85 the barrels reach x 40.8, so they
  // still run into the second clamp, which spans 38 to 41.
  Part(p, QRectF(24, 16, 3, 14), Lit(l.metal, 0.7), 1);
  Part(p, QRectF(38, 16, 3, 14), Lit(l.metal, 0.7), 1);
  p.setPen(QPen(QColor(90, 60, 20), 0.6));
  for (int i = 0; i < 5; ++i) {
    p.setBrush(QColor(214, 170, 60));
    p.drawRoundedRect(QRectF(8 + i * 2.0, 29 + i * 1.2, 1.6, 4.5), 0.6, 0.6);
  }
}

void Fireball(QPainter& p, const Look& l) {
  Part(p, QRectF(4, 20, 22, 7), l.metal, 2);
  Part(p, QRectF(24, 18, 5, 11), Lit(l.metal, 0.8), 1);
  QRadialGradient g(QPointF(38, 23.5), 9);
  g.setColorAt(0, QColor(255, 255, 220));
  g.setColorAt(0.35, QColor(255, 190, 50));
  g.setColorAt(0.8, QColor(230, 70, 20));
  g.setColorAt(1, QColor(180, 30, 10, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(QPointF(38, 23.5), 9, 9);
}

// The cone fades from alpha 220 at the muzzle to 40 at the icon's edge. It is painted first, so
// the housing overlaps its narrow end and the glow then hides the join.
void EtherCone(QPainter& p, const Look& l, const QColor& colour) {
  QPainterPath cone = Poly({QPointF(30, 22), QPointF(49, 10), QPointF(49, 36), QPointF(30, 25)});
  QLinearGradient g(QPointF(30, 0), QPointF(50, 0));
  QColor a = colour;
  a.setAlpha(220);
  QColor b = colour;
  b.setAlpha(40);
  g.setColorAt(0, a);
  g.setColorAt(1, b);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(cone);
  Shape(p,
        Poly({QPointF(4, 18), QPointF(24, 18), QPointF(31, 21), QPointF(31, 26), QPointF(24, 29),
              QPointF(4, 29)}),
        Lit(l.metal, 1.2));
  Glow(p, QPointF(30, 23.5), 4, colour);
}

void Mine(QPainter& p, const Look& l) {
  QRadialGradient g(QPointF(22, 26), 16);
  g.setColorAt(0, Lit(l.metal, 1.6));
  g.setColorAt(1, Lit(l.metal, 0.5));
  p.setBrush(g);
  p.setPen(QPen(Lit(l.metal, 0.3), 0.8));
  p.drawEllipse(QPointF(25, 30), 15, 8);
  p.setBrush(Lit(l.metal, 1.2));
  p.drawEllipse(QPointF(25, 26), 5, 3);
  p.setBrush(QColor(220, 40, 30));
  p.drawEllipse(QPointF(25, 25), 1.6, 1.0);
}

// Which picture each icon shows: the first thirty are one each, the rest repeat them with
// other colours and proportions.
void DrawIcon(QPainter& p, int slot, const Look& l) {
  // Slots 0 to 199 make six full sets of thirty and a seventh that stops after picture 19. There
  // is no default branch: for slots from 0 up the remainder is always one of the cases, and a new
  // picture means changing the 30 in LookOf and Background too.
  switch (slot % 30) {
    case 0:
      Rifle(p, l);
      break;
    case 1:
      MachineGun(p, l, false);
      break;
    case 2:
      RocketLauncher(p, l);
      break;
    case 3:
      Flamer(p, l);
      break;
    case 4:
      Laser(p, l, false);
      break;
    case 5:
      Laser(p, l, true);
      break;
    case 6:
      Grenade(p, l, 0);
      break;
    case 7:
      Artillery(p, l);
      break;
    case 8:
      Pistol(p, l);
      break;
    case 9:
      Sniper(p, l);
      break;
    case 10:
      Cannon(p, l);
      break;
    case 11:
      Smg(p, l);
      break;
    case 12:
      Shotgun(p, l);
      break;
    case 13:
      Plasma(p, l);
      break;
    case 14:
      Mortar(p, l);
      break;
    case 15:
      MachineGun(p, l, true);
      break;
    case 16:
      Molotov(p);
      break;
    case 17:
      Knife(p, l);
      break;
    case 18:
      Claw(p, l);
      break;
    case 19:
      RocketPod(p, l);
      break;
    case 20:
      Electro(p, l, QColor(90, 150, 255));
      break;
    case 21:
      Grenade(p, l, 1);
      break;
    case 22:
      GrenadeLauncher(p, l);
      break;
    case 23:
      Missile(p, l);
      break;
    case 24:
      Minigun(p, l);
      break;
    case 25: {
      Look twin = l;
      Laser(p, twin, false);
      p.save();
      // Paints the same laser again 9 lower. The second housing covers the first gun's grip, so
      // the two read as one twin mount with a single grip.
      p.translate(0, 9);
      Laser(p, twin, false);
      p.restore();
      break;
    }
    case 26:
      Fireball(p, l);
      break;
    case 27:
      EtherCone(p, l, QColor(190, 120, 255));
      break;
    case 28:
      Grenade(p, l, 2);
      break;
    case 29:
      Mine(p, l);
      break;
  }
}

Look LookOf(int slot) {
  Look l;
  const int round = slot / 30;  // 0 for the basic set
  if (round == 0) return l;
  static const QColor metals[] = {{70, 74, 80},    {96, 90, 70}, {60, 70, 90},
                                  {110, 112, 118}, {50, 52, 56}, {92, 70, 66}};
  static const QColor woods[] = {{110, 78, 46}, {60, 60, 62},  {140, 120, 80},
                                 {80, 96, 60},  {120, 60, 40}, {70, 80, 100}};
  static const QColor glows[] = {{255, 70, 60},  {80, 170, 255}, {90, 240, 110},
                                 {255, 220, 70}, {240, 90, 230}, {255, 150, 40}};
  // Thirty is a multiple of 6, so the slot alone would give every repeat of a picture the same
  // metal; adding the round shifts it by one each time. Slot 30 gets entry 1, slot 60 entry 2.
  l.metal = metals[(slot + round) % 6];
  // Seven leaves a remainder of 1 when divided by 6, so this index always equals the one for the
  // metal. The two tables act as pairs, and reordering one changes the combinations.
  l.furniture = woods[(slot * 7 + round) % 6];
  // Moves two entries per round, so one picture cycles through three of the six glows.
  l.glow = glows[(slot + round * 2) % 6];
  // Rounds 1 to 6 give 0.91, 0.97, 1.03, 1.09, 0.85 and 0.91.
  l.stretch = 0.85 + 0.06 * (round % 5);
  // For the rifles at slots 30, 60, 90 and 120 this gives 3, 2, 1 and 0: drum, under-barrel,
  // scope, then none.
  l.extra = (slot + round) % 4;
  return l;
}

void Background(QPainter& p, int slot) {
  const int round = slot / 30;
  static const QColor tints[] = {{54, 62, 72}, {62, 58, 50}, {48, 62, 56}, {64, 52, 60},
                                 {50, 54, 70}, {60, 62, 52}, {58, 58, 58}};
  // Rounds run from 0 to 6 and there are seven tints, so each set of thirty has a panel colour of
  // its own.
  const QColor base = tints[round % 7];
  QLinearGradient g(QPointF(0, 0), QPointF(0, 50));
  g.setColorAt(0, Lit(base, 1.35));
  g.setColorAt(1, Lit(base, 0.7));
  p.fillRect(QRectF(0, 0, 50, 50), g);
  p.setPen(QPen(Lit(base, 0.45), 1));
  p.setBrush(Qt::NoBrush);
  // The half-pixel inset centres the one-pixel pen on the outermost pixels; on whole coordinates
  // antialiasing would smear it over two rows.
  p.drawRect(QRectF(0.5, 0.5, 49, 49));
  p.setPen(QPen(Lit(base, 1.7), 1));
  p.drawLine(QPointF(1, 1.5), QPointF(48.5, 1.5));
  // Faint grain, so the panels do not look flat.
  QRandomGenerator rng(static_cast<quint32>(slot * 977 + 5));
  p.setPen(Qt::NoPen);
  // The generator is seeded from the slot, so an icon gets the same grain each time it is
  // rendered. The specks are white with an alpha of 10 to 23 and start at y 2 or lower, clear of
  // the highlight line.
  for (int i = 0; i < 40; ++i) {
    p.setBrush(QColor(255, 255, 255, 10 + static_cast<int>(rng.bounded(14))));
    p.drawRect(QRectF(1 + rng.bounded(48.0), 2 + rng.bounded(47.0), 1, 1));
  }
}

}  // namespace

QImage WeaponSheet::Render() {
  QImage sheet(art::kWeaponSheetWidth, art::kWeaponSheetHeight, QImage::Format_RGB32);
  // A new QImage has undefined contents, so this is needed for any area of the sheet that no icon
  // covers.
  sheet.fill(Qt::black);
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  for (int slot = 0; slot < 200; ++slot) {
    // Saves the transform, clip, pen and brush, so each slot starts from the sheet's own origin.
    // Without the matching restore the translations would add up from slot to slot.
    p.save();
    p.translate(art::WeaponIconX(slot), art::WeaponIconY(slot));
    // Set after the translation because the rectangle is in icon coordinates. It stops beams, long
    // barrels and glows from spilling into neighbouring icons.
    p.setClipRect(QRectF(0, 0, 50, 50));
    Background(p, slot);
    // Lowers the weapon but not its panel, as many of the pictures are centred a little above the
    // middle. The clip was fixed earlier and does not move with it.
    p.translate(0, 3);
    DrawIcon(p, slot, LookOf(slot));
    p.restore();
  }
  return sheet;
}

}  // namespace ov
