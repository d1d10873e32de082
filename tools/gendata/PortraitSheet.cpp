/*
 * Paints the sheet of 50 portraits, one 100 x 100 cell per template slot. Render moves the
 * painter's origin to a cell, clips to it and looks up the slot's entry in kTemplateArt.
 * One-square units go through FaceOf to Soldier, larger ones through MachineOf to MachinePortrait:
 * the first function of each pair picks the features as plain data, the second draws them. All
 * drawing uses cell coordinates from 0 to 100 and works from back to front, so the order of the
 * calls decides what covers what. The random details are seeded from the slot, which keeps them
 * the same from run to run.
 */
#include "PortraitSheet.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

#include "DefaultArt.h"

namespace ov {
namespace {

using art::UnitKind;

// Scales the three colour channels by `f` and keeps alpha. Above 1 lightens, below 1 darkens, and
// the clamp stops bright channels at 255: 220 * 1.45 = 319 becomes 255, so strong factors can also
// shift the hue.
QColor Lit(const QColor& c, double f) {
  auto q = [f](int v) { return std::clamp(static_cast<int>(std::lround(v * f)), 0, 255); };
  return QColor(q(c.red()), q(c.green()), q(c.blue()), c.alpha());
}

QColor Hex(uint32_t c) {
  return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>(c & 0xFF));
}

// Portraits show the army's base look: the colours of scheme 0.
const QColor kUniform = Hex(art::kBaseColours[art::primaryMid]);
// These constants are built from kBaseColours, which is constexpr and so is ready before they are
// initialised.
const QColor kKit = Hex(art::kBaseColours[art::secondaryMid]);
const QColor kMark = Hex(art::kBaseColours[art::markingLight]);
const QColor kGlow = Hex(art::kBaseColours[art::glow]);
const QColor kPennant = Hex(art::kBaseColours[art::pennant]);
const QColor kSteel(96, 100, 108);

// Draws a shape with a diagonal gradient over its bounding box, lit from the top left, and a thin
// outline in a darker tone of the same colour. It leaves its brush and pen set on the painter, so
// code that draws directly afterwards must choose its own.
void Fill(QPainter& p, const QPainterPath& path, const QColor& c, double light = 1.45,
          double dark = 0.55) {
  const QRectF r = path.boundingRect();
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, Lit(c, light));
  g.setColorAt(0.45, c);
  g.setColorAt(1, Lit(c, dark));
  p.setBrush(g);
  p.setPen(QPen(Lit(c, 0.3), 1.2));
  p.drawPath(path);
}

// Joins the points in the order given and closes the outline, so a concave shape is made by
// running along one edge and back along the other.
QPainterPath Poly(std::initializer_list<QPointF> pts) {
  QPainterPath path;
  bool first = true;
  for (const QPointF& q : pts) {
    if (first)
      path.moveTo(q);
    else
      path.lineTo(q);
    first = false;
  }
  path.closeSubpath();
  return path;
}

QPainterPath Ellipse(double cx, double cy, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(QPointF(cx, cy), rx, ry);
  return path;
}

QPainterPath RoundRect(double x, double y, double w, double h, double r) {
  QPainterPath path;
  path.addRoundedRect(QRectF(x, y, w, h), r, r);
  return path;
}

// Must come first in a portrait, because it covers the whole cell.
void Backdrop(QPainter& p, const QColor& top, const QColor& bottom, int slot) {
  QLinearGradient g(QPointF(0, 0), QPointF(0, 100));
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(QRectF(0, 0, 100, 100), g);
  // A fixed seed per slot gives neighbouring cells different clouds without changing them between
  // runs.
  QRandomGenerator rng(static_cast<quint32>(slot * 131 + 17));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 6; ++i) {
    // Alpha 12 of 255 is about 5 percent white, so the blobs show mainly where several overlap.
    p.setBrush(QColor(255, 255, 255, 12));
    p.drawEllipse(QPointF(rng.bounded(100.0), rng.bounded(60.0)), 10 + rng.bounded(20.0),
                  5 + rng.bounded(8.0));
  }
}

// The dark line is 2 wide and centred on 1, so it covers 0 to 2; the light line, 1 wide and
// centred on 2.5, fills 2 to 3 right beside it.
void Frame(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(20, 20, 22), 2));
  p.drawRect(QRectF(1, 1, 98, 98));
  p.setPen(QPen(QColor(180, 170, 140), 1));
  p.drawRect(QRectF(2.5, 2.5, 95, 95));
}

// ---- soldiers -----------------------------------------------------------------------------

enum class Headwear { helmet, cap, beret, hood, visor, bare, medic, hardHat, robot, cyborg };

// What sets one soldier apart from another. The defaults describe a plain helmeted infantryman, so
// FaceOf only has to set what differs.
struct Face {
  Headwear head = Headwear::helmet;
  QColor skin{220, 176, 136};
  QColor hair{70, 50, 34};
  bool armour = false;
  bool goggles = false;
  bool beard = false;
  bool paint = false;  // camouflage face paint
  bool collarMark = false;
};

// The eyes sit 9 to either side of the face's centre line at x 50. Glowing ones are plain discs;
// the others get an iris, moved 0.4 to the right.
void Eyes(QPainter& p, double y, bool glowing) {
  for (double x : {41.0, 59.0}) {
    p.setPen(Qt::NoPen);
    p.setBrush(glowing ? kGlow : QColor(245, 245, 240));
    p.drawEllipse(QPointF(x, y), 3.6, 2.2);
    if (!glowing) {
      p.setBrush(QColor(60, 80, 90));
      p.drawEllipse(QPointF(x + 0.4, y), 1.7, 1.8);
    }
  }
}

// Draws a head and shoulders from back to front: backdrop, body, neck, face, features, headwear.
// Headwear comes last because it has to hide parts of the face beneath it.
void Soldier(QPainter& p, const Face& f, int slot) {
  Backdrop(p, QColor(120, 140, 150), QColor(60, 66, 60), slot);
  // Shoulders.
  QPainterPath body = Poly({QPointF(8, 100), QPointF(12, 80), QPointF(30, 70), QPointF(70, 70),
                            QPointF(88, 80), QPointF(92, 100)});
  Fill(p, body, f.armour ? Lit(kUniform, 1.05) : kUniform, 1.3, 0.6);
  // Armour replaces the straps and pouches with two shoulder plates, so the two looks are never
  // mixed.
  if (f.armour) {
    Fill(p, Ellipse(18, 82, 14, 11), Lit(kUniform, 0.9));
    Fill(p, Ellipse(82, 82, 14, 11), Lit(kUniform, 0.9));
  } else {
    p.setPen(QPen(Lit(kUniform, 0.5), 1.5));
    p.drawLine(QPointF(38, 72), QPointF(46, 100));
    p.drawLine(QPointF(62, 72), QPointF(54, 100));
    Fill(p, RoundRect(20, 84, 12, 8, 2), kKit);  // pouches
    Fill(p, RoundRect(68, 84, 12, 8, 2), kKit);
  }
  if (f.collarMark) {
    p.setPen(Qt::NoPen);
    p.setBrush(kMark);
    p.drawRect(QRectF(34, 74, 6, 3));
    p.drawRect(QRectF(60, 74, 6, 3));
  }
  // Neck and face.
  const bool machine = f.head == Headwear::robot;
  // The neck spans y 58 to 74, so it overlaps both the shoulders, which start at 70, and the face,
  // which ends at 65, and leaves no gap. Its darker skin tone sets it off from the chin.
  Fill(p, RoundRect(42, 58, 16, 16, 4), machine ? kSteel : Lit(f.skin, 0.85), 1.2, 0.7);
  QPainterPath face = Ellipse(50, 44, 17, 21);
  Fill(p, face, machine ? kSteel : f.skin, 1.15, 0.75);
  // A robot skips the human features here, including paint and beard; its eyes are drawn with its
  // headwear instead.
  if (!machine) {
    // The paint goes on before the eyes and brows, so they stay clear on top of the band.
    if (f.paint) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(50, 70, 40, 170));
      p.drawPath(Poly({QPointF(33, 40), QPointF(67, 36), QPointF(67, 44), QPointF(33, 48)}));
    }
    Eyes(p, 42, false);
    p.setPen(QPen(Lit(f.hair, 0.9), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(37, 37), QPointF(45, 36.5));
    p.drawLine(QPointF(55, 36.5), QPointF(63, 37));
    p.setPen(QPen(Lit(f.skin, 0.65), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 44), QPointF(48.5, 51));
    p.drawLine(QPointF(48.5, 51), QPointF(51.5, 51));
    p.setPen(QPen(QColor(130, 70, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(44, 57), QPointF(56, 56.5));
    // The outline runs down the jaw to the chin at y 66 and back along a higher inner edge. That
    // edge passes at about y 59 near the ends of the mouth, which lies at 57, so the beard stays
    // below it.
    if (f.beard) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(f.hair.red(), f.hair.green(), f.hair.blue(), 200));
      p.drawPath(Poly({QPointF(34, 50), QPointF(40, 60), QPointF(50, 66), QPointF(60, 60),
                       QPointF(66, 50), QPointF(60, 58), QPointF(50, 61), QPointF(40, 58)}));
    }
  }
  // Headwear.
  switch (f.head) {
    // Three kinds share one shell shape and differ in colour; only the medic gets a cross.
    case Headwear::helmet:
    case Headwear::medic:
    case Headwear::hardHat: {
      const QColor shell = f.head == Headwear::medic     ? QColor(220, 220, 210)
                           : f.head == Headwear::hardHat ? kMark
                                                         : kKit;
      Fill(p,
           Poly({QPointF(28, 38), QPointF(30, 24), QPointF(40, 16), QPointF(60, 16),
                 QPointF(70, 24), QPointF(72, 38), QPointF(66, 34), QPointF(34, 34)}),
           shell);
      p.setPen(QPen(Lit(shell, 0.45), 1.4));
      p.drawLine(QPointF(31, 36), QPointF(69, 36));
      if (f.head == Headwear::medic) {
        p.setPen(Qt::NoPen);
        p.setBrush(kPennant);
        // Both bars of the cross are centred on (50, 25.5), so moving one means moving the other.
        p.drawRect(QRectF(47, 19, 6, 13));
        p.drawRect(QRectF(43.5, 22.5, 13, 6));
      }
      // Goggles rest on the shell at y 27 to 34, well above the eyes at 42. They are drawn only in
      // this branch, so the flag has no effect with other headwear.
      if (f.goggles) {
        Fill(p, RoundRect(36, 27, 28, 7, 3), QColor(60, 60, 64));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(140, 200, 230));
        p.drawEllipse(QPointF(43, 30.5), 4.5, 2.6);
        p.drawEllipse(QPointF(57, 30.5), 4.5, 2.6);
      }
      break;
    }
    case Headwear::cap:
      Fill(p,
           Poly({QPointF(32, 34), QPointF(34, 22), QPointF(50, 17), QPointF(66, 22),
                 QPointF(68, 34)}),
           kKit);
      // The peak is wider than the crown, x 26 to 74 against 32 to 68, and darker, so it reads as
      // a separate piece.
      Fill(p, Poly({QPointF(30, 34), QPointF(70, 34), QPointF(74, 38), QPointF(26, 38)}),
           Lit(kKit, 0.7));
      break;
    case Headwear::beret:
      // Centred at x 46 instead of 50, which tips the beret to one side, with the badge on that
      // same side.
      Fill(p, Ellipse(46, 25, 22, 9), kPennant);
      p.setPen(Qt::NoPen);
      p.setBrush(kMark);
      p.drawEllipse(QPointF(38, 28), 3, 3);
      // Two short strokes of hair at the temples, needed because the beret sits high and would
      // leave the sides of the head bare.
      p.setPen(QPen(Lit(f.hair, 1.0), 3));
      p.drawLine(QPointF(34, 33), QPointF(34, 40));
      p.drawLine(QPointF(66, 33), QPointF(66, 40));
      break;
    case Headwear::hood: {
      // The points go up and over the outside of the hood, then back along the inside, which
      // leaves an opening for the face.
      QPainterPath hood =
          Poly({QPointF(26, 70), QPointF(27, 36), QPointF(36, 18), QPointF(50, 13), QPointF(64, 18),
                QPointF(73, 36), QPointF(74, 70), QPointF(64, 64), QPointF(66, 36), QPointF(60, 26),
                QPointF(40, 26), QPointF(34, 36), QPointF(36, 64)});
      Fill(p, hood, Lit(kUniform, 0.85));
      // Its own generator, separate from the one in Backdrop, so changing the number of clouds
      // does not move these camouflage spots.
      QRandomGenerator rng(static_cast<quint32>(slot + 5));
      p.setPen(Qt::NoPen);
      for (int i = 0; i < 18; ++i) {
        p.setBrush(i % 2 ? Lit(kUniform, 0.6) : Lit(kKit, 0.9));
        p.drawEllipse(QPointF(28 + rng.bounded(44.0), 16 + rng.bounded(50.0)), 2.5, 1.6);
      }
      break;
    }
    case Headwear::visor:
      // The shell reaches down to y 60 and hides the eyes, brows and mouth drawn earlier. The
      // chin, which ends at 65, stays visible below it, and so does the tip of a beard.
      Fill(p,
           Poly({QPointF(27, 54), QPointF(28, 26), QPointF(38, 15), QPointF(62, 15),
                 QPointF(72, 26), QPointF(73, 54), QPointF(64, 60), QPointF(36, 60)}),
           kKit);
      {
        // The braces keep `g` local; without them the later case labels would jump past its
        // initialisation, which does not compile. The gradient uses fixed heights, 30 to 46, to
        // match the visor band.
        QLinearGradient g(QPointF(0, 30), QPointF(0, 46));
        g.setColorAt(0, Lit(kGlow, 1.3));
        g.setColorAt(1, Lit(kGlow, 0.6));
        p.setBrush(g);
        p.setPen(QPen(QColor(30, 40, 50), 1.2));
        p.drawRoundedRect(QRectF(32, 32, 36, 13), 5, 5);
        p.setPen(QPen(QColor(255, 255, 255, 140), 1.5));
        p.drawLine(QPointF(36, 35), QPointF(48, 34));
      }
      break;
    case Headwear::bare:
      // The lower edge rises from y 38 at the temples to 30 over the forehead, which forms the
      // hairline.
      Fill(p,
           Poly({QPointF(33, 38), QPointF(34, 26), QPointF(42, 20), QPointF(58, 20),
                 QPointF(66, 26), QPointF(67, 38), QPointF(62, 30), QPointF(38, 30)}),
           f.hair, 1.3, 0.7);
      break;
    case Headwear::robot:
      // The box covers most of the steel face ellipse, so the glowing eyes and the mouth grille
      // have to be drawn after it.
      Fill(p, RoundRect(32, 22, 36, 40, 6), kSteel);
      Eyes(p, 40, true);
      p.setPen(QPen(QColor(30, 30, 34), 1.2));
      for (int i = 0; i < 4; ++i) p.drawLine(QPointF(40 + i * 6, 52), QPointF(40 + i * 6, 58));
      Fill(p, RoundRect(46, 12, 8, 10, 2), Lit(kSteel, 0.8));
      break;
    case Headwear::cyborg: {
      // The plate starts at x 50 and covers the right half of the face with its eye and brow. The
      // red lens then takes the place of that eye at (59, 42), and the hair below stops at x 50 to
      // leave the plate bare.
      Fill(p,
           Poly({QPointF(50, 23), QPointF(62, 24), QPointF(68, 34), QPointF(67, 56),
                 QPointF(58, 64), QPointF(50, 65)}),
           kSteel);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 60, 40));
      p.drawEllipse(QPointF(59, 42), 3.5, 3.0);
      p.setBrush(QColor(255, 220, 200));
      p.drawEllipse(QPointF(59, 42), 1.2, 1.0);
      Fill(p,
           Poly({QPointF(33, 38), QPointF(34, 26), QPointF(42, 20), QPointF(50, 20),
                 QPointF(50, 30), QPointF(38, 30)}),
           f.hair, 1.3, 0.7);
      break;
    }
  }
}

// Builds a face in two steps: the slot number picks skin, hair and beard, then the kind adds
// headwear and gear and may override the first step. The slot must not be negative, as it indexes
// the tables.
Face FaceOf(UnitKind kind, int slot) {
  static const QColor skins[] = {
      {232, 190, 150}, {196, 150, 110}, {150, 104, 72}, {110, 76, 54}, {226, 180, 140}};
  static const QColor hairs[] = {
      {60, 44, 30}, {30, 26, 24}, {140, 100, 50}, {90, 60, 40}, {170, 160, 150}};
  Face f;
  f.skin = skins[slot % 5];
  // The factor 3 takes the hair colours in the order 0, 3, 1, 4, 2 while the skins go 0 to 4. Both
  // repeat after five slots, so there are five pairings, not 25.
  f.hair = hairs[(slot * 3) % 5];
  // Among the one-square slots this is true for 3, 17 and 24. The militia in slot 22 gets its
  // beard from the switch below.
  f.beard = slot % 7 == 3;
  switch (kind) {
    case UnitKind::scout:
      f.head = Headwear::cap;
      break;
    case UnitKind::sniper:
      f.head = Headwear::hood;
      f.paint = true;
      break;
    case UnitKind::heavyWeaponsTeam:
      f.goggles = true;
      break;
    case UnitKind::rocketTrooper:
      f.goggles = true;
      break;
    case UnitKind::flamer:
      f.head = Headwear::visor;
      f.armour = true;
      break;
    case UnitKind::officer:
      f.head = Headwear::beret;
      f.collarMark = true;
      break;
    case UnitKind::powerArmour:
      f.head = Headwear::visor;
      f.armour = true;
      break;
    case UnitKind::medic:
      f.head = Headwear::medic;
      break;
    case UnitKind::engineer:
      f.head = Headwear::hardHat;
      break;
    case UnitKind::commando:
      f.head = Headwear::beret;
      f.paint = true;
      break;
    case UnitKind::laserTrooper:
      // No armour here, unlike the other visor wearers, so the straps and pouches stay visible.
      f.head = Headwear::visor;
      break;
    case UnitKind::militia:
      f.head = Headwear::bare;
      f.beard = true;
      break;
    case UnitKind::marine:
      f.head = Headwear::visor;
      f.armour = true;
      break;
    case UnitKind::plasmaTrooper:
      f.head = Headwear::visor;
      f.armour = true;
      break;
    case UnitKind::assaultTrooper:
      f.head = Headwear::visor;
      f.armour = true;
      break;
    case UnitKind::ranger:
      f.head = Headwear::hood;
      break;
    case UnitKind::cyborg:
      f.head = Headwear::cyborg;
      f.armour = true;
      break;
    case UnitKind::robotDrone:
      f.head = Headwear::robot;
      f.armour = true;
      break;
    case UnitKind::grenadier:
      // Depends on the slot as well as the kind: in slot 18, where the table has the grenadier,
      // the goggles are on.
      f.goggles = slot % 2 == 0;
      break;
    // The rifleman and any kind without a case keep the default helmet.
    default:
      break;
  }
  return f;
}

// ---- machines -----------------------------------------------------------------------------

enum class Running { tracks, wheels, hover, hull, legs, fourLegs };

// MachineOf fills this by position, so the order of the fields is part of its meaning: inserting
// or swapping one would shift the values in its lists without an error where the types allow it.
// Fields left off the end of a list keep the defaults given here.
struct Machine {
  Running running = Running::tracks;
  double length = 70;   // hull length
  double height = 14;   // hull height
  int turrets = 1;      // 0: casemate or none
  double gun = 30;      // barrel length
  double gunAngle = 0;  // degrees up
  bool boxy = false;    // a tall box body (transport, truck, launcher)
  bool rack = false;    // missile rack
};

// Paints from y 72 down over the backdrop, as sea for boats and as earth for the rest.
void Ground(QPainter& p, bool water) {
  QLinearGradient g(QPointF(0, 70), QPointF(0, 100));
  if (water) {
    g.setColorAt(0, QColor(60, 120, 160));
    g.setColorAt(1, QColor(20, 50, 90));
  } else {
    g.setColorAt(0, QColor(120, 110, 80));
    g.setColorAt(1, QColor(70, 60, 44));
  }
  p.fillRect(QRectF(0, 72, 100, 28), g);
  if (water) {
    p.setPen(QPen(QColor(200, 230, 250, 150), 1.2));
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is a half circle. The odd waves
    // sit 8 lower than the even ones.
    for (int i = 0; i < 6; ++i) p.drawArc(QRectF(i * 18 - 4, 76 + (i % 2) * 8, 14, 5), 0, 180 * 16);
  }
}

// Draws a side view facing right: scenery, running gear, then the body. Boats and walkers have
// bodies of their own and return early; tracked, wheeled and hovering machines share the hull,
// rack and gun code at the end.
void MachinePortrait(QPainter& p, const Machine& m, int slot) {
  const bool water = m.running == Running::hull;
  Backdrop(p, QColor(150, 170, 190), QColor(190, 190, 170), slot);
  Ground(p, water);
  // Machines fill more of the frame than their ground line suggests.
  p.translate(50, 80);
  // Enlarges about the point (50, 80), which stays in place. The scenery is already painted and
  // keeps its size. The longest hull, 86, runs from x 7 to 93 and ends up at 0.55 to 99.45. The
  // transform is not undone here; the caller restores the painter.
  p.scale(1.15, 1.15);
  p.translate(-50, -80);
  const double x0 = 50 - m.length / 2;
  const double x1 = 50 + m.length / 2;
  // The line the running gear stands on; the heights below are measured up from it.
  const double base = water ? 80 : 78;
  // Running gear.
  switch (m.running) {
    case Running::tracks: {
      Fill(p, RoundRect(x0 - 2, base - 12, m.length + 4, 13, 6.5), QColor(50, 50, 52), 1.3, 0.6);
      for (int i = 0; i < 5; ++i) {
        // Five road wheels spread evenly from 6 inside one end to 6 inside the other. A hull of
        // length 62 starts at x 19, so they stand at 25, 37.5, 50, 62.5 and 75.
        Fill(p, Ellipse(x0 + 6 + i * (m.length - 12) / 4, base - 5.5, 5, 5), QColor(90, 92, 96));
        p.setBrush(QColor(40, 40, 40));
        p.drawEllipse(QPointF(x0 + 6 + i * (m.length - 12) / 4, base - 5.5), 1.5, 1.5);
      }
      break;
    }
    case Running::wheels:
      for (int i = 0; i < 3; ++i) {
        // Three wheels with the outer two 9 inside the ends. On the field gun, length 30, they are
        // only 6 apart and overlap, as their radius is 7.
        const double cx = x0 + 9 + i * (m.length - 18) / 2;
        Fill(p, Ellipse(cx, base - 6, 7, 7), QColor(34, 34, 36), 1.6, 0.7);
        Fill(p, Ellipse(cx, base - 6, 3, 3), QColor(120, 122, 126));
      }
      break;
    case Running::hover: {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(200, 190, 160, 120));
      // The dust is wider than the skirt, 1.2 times the hull length in all, and is drawn first so
      // that it spreads out from under it.
      p.drawEllipse(QPointF(50, base), m.length * 0.6, 5);
      Fill(p, RoundRect(x0 - 3, base - 14, m.length + 6, 9, 4.5), QColor(44, 44, 46));
      break;
    }
    case Running::hull: {
      // The upper right corner reaches 10 beyond the hull's end and makes the bow.
      Fill(p,
           Poly({QPointF(x0 - 4, base - 14), QPointF(x1 + 10, base - 16), QPointF(x1 - 2, base + 2),
                 QPointF(x0, base + 2)}),
           Lit(kUniform, 0.8));
      p.setPen(QPen(QColor(235, 245, 250), 1.5));
      p.drawLine(QPointF(x0 - 2, base + 1), QPointF(x1, base + 1));
      break;
    }
    case Running::legs:
    case Running::fourLegs: {
      const int legs = m.running == Running::legs ? 2 : 4;
      for (int i = 0; i < legs; ++i) {
        // Two legs stand at x 36 and 64, four at 22, 41, 60 and 79. They start at y 50, inside the
        // body drawn later, which hides the joints.
        const double cx = legs == 2 ? 36 + i * 28 : 22 + i * 19;
        Fill(p,
             Poly({QPointF(cx - 4, 50), QPointF(cx + 4, 50), QPointF(cx + 6, base - 6),
                   QPointF(cx - 6, base - 6)}),
             kSteel);
        Fill(p, RoundRect(cx - 9, base - 7, 18, 6, 2), Lit(kSteel, 0.7));
      }
      break;
    }
  }
  // Body.
  const double top = base - 12 - m.height;
  // The walkers return before the turret code, so the default turret and gun in their Machine are
  // not drawn.
  if (m.running == Running::legs) {
    Fill(p, Ellipse(50, 42, 24, 17), kUniform);
    Fill(p, RoundRect(34, 36, 14, 7, 3), kGlow);
    for (double side : {-1.0, 1.0}) {
      // With `side` at -1 and 1 the arm pods are centred on x 20 and 80, each with a barrel
      // pointing up.
      Fill(p, RoundRect(50 + side * 30 - 8, 30, 16, 22, 3), kKit);
      Fill(p, RoundRect(50 + side * 30 - 3, 20, 5, 12, 1), kSteel);
    }
    Frame(p);
    return;
  }
  if (m.running == Running::fourLegs) {
    Fill(p, Ellipse(50, 46, 30, 12), kUniform);
    Fill(p, RoundRect(40, 28, 22, 14, 4), Lit(kUniform, 0.9));
    Fill(p, RoundRect(60, 32, 34, 4, 1.5), kSteel);
    Frame(p);
    return;
  }
  if (water) {
    Fill(p, RoundRect(40, top - 2, 22, 14, 2), kUniform);
    Fill(p, RoundRect(43, top + 1, 16, 4, 1), kGlow);
    Fill(p, Ellipse(26, base - 16, 6, 4), Lit(kUniform, 0.9));
    Fill(p, RoundRect(28, base - 18, 16, 2.5, 1), kSteel);
    Frame(p);
    return;
  }
  QPainterPath hull = Poly({QPointF(x0, base - 12), QPointF(x0 + 2, top), QPointF(x1 - 10, top),
                            QPointF(x1 + 2, base - 12)});
  // The box starts 10 above the normal hull top and ends 1 below the normal hull bottom, so it
  // overlaps the running gear slightly.
  if (m.boxy) hull = RoundRect(x0, top - 10, m.length, m.height + 10 + 1, 3);
  Fill(p, hull, kUniform);
  p.setPen(Qt::NoPen);
  p.setBrush(kMark);
  // A box is taller upwards, so the badge moves up by 4 to stay near the middle of the side.
  p.drawEllipse(QPointF(x0 + 10, (m.boxy ? top - 4 : top) + m.height / 2), 3, 3);
  if (m.rack) {
    p.save();
    p.translate(50, top - 10);
    // With y pointing down, positive angles turn clockwise, so a negative one raises the
    // right-hand end.
    p.rotate(-25);
    Fill(p, RoundRect(-18, -10, 36, 12, 2), kKit);
    for (int i = 0; i < 3; ++i) {
      p.setBrush(QColor(200, 60, 40));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(18, -7 + i * 3.5), 1.8, 1.5);
    }
    p.restore();
  }
  for (int t = 0; t < m.turrets; ++t) {
    // One turret sits at x 46; two sit at 34 and 58. With none, the loop does not run.
    const double cx = 46 - (m.turrets - 1) * 12 + t * 24;
    const double ty = (m.boxy ? top - 10 : top);
    p.save();
    // The barrel turns about a point inside the turret and is drawn before it, so the turret
    // covers the root at any angle used here.
    p.translate(cx + 8, ty - 6);
    p.rotate(-m.gunAngle);
    // The second turret's barrel is half as long, 18 instead of 36 on the super-heavy tank. The
    // first barrel passes behind the second turret, which is drawn later.
    Fill(p, RoundRect(0, -2.2, m.gun / (t ? 2 : 1), 4.4, 1.5), kSteel);
    // The muzzle starts 4 before the barrel's end and is 5 long, so it sticks out by 1.
    Fill(p, RoundRect(m.gun / (t ? 2 : 1) - 4, -3, 5, 6, 1), Lit(kSteel, 0.8));
    p.restore();
    Fill(p,
         Poly({QPointF(cx - 12, ty), QPointF(cx - 9, ty - 10), QPointF(cx + 9, ty - 10),
               QPointF(cx + 13, ty)}),
         Lit(kUniform, 1.05));
    Fill(p, RoundRect(cx - 5, ty - 14, 8, 4, 1.5), kKit);
  }
  // A gun without a turret is mounted near the front of the hull and drawn over it. A gun length
  // of 0 means an unarmed machine.
  if (m.turrets == 0 && m.gun > 0) {
    p.save();
    p.translate(x1 - 12, top + 3);
    p.rotate(-m.gunAngle);
    Fill(p, RoundRect(0, -2.5, m.gun, 5, 1.5), kSteel);
    p.restore();
  }
  Frame(p);
}

// The lists give running gear, length, height, turrets, gun length, gun angle, then the boxy and
// rack flags.
Machine MachineOf(UnitKind kind) {
  Machine m;
  switch (kind) {
    case UnitKind::scoutBuggy:
      m = {Running::wheels, 56, 8, 0, 0, 0};
      break;
    case UnitKind::lightTank:
      m = {Running::tracks, 62, 12, 1, 26, 0};
      break;
    case UnitKind::transport:
      m = {Running::wheels, 70, 10, 0, 0, 0, true};
      break;
    case UnitKind::selfPropelledGun:
      // No turret but a gun length of 36, so the barrel comes from the hull itself, raised by 20
      // degrees.
      m = {Running::tracks, 70, 12, 0, 36, 20, true};
      break;
    case UnitKind::gunboat:
      m = {Running::hull, 70, 10, 0, 0, 0};
      break;
    case UnitKind::hoverTank:
      m = {Running::hover, 66, 12, 1, 26, 0};
      break;
    case UnitKind::heavyTank:
      m = {Running::tracks, 80, 16, 1, 36, 0};
      break;
    case UnitKind::walker:
      // Only the running gear matters for a walker, as its body has fixed measurements.
      m = {Running::legs};
      break;
    case UnitKind::truck:
      m = {Running::wheels, 72, 10, 0, 0, 0, true};
      break;
    case UnitKind::jeep:
      m = {Running::wheels, 52, 8, 0, 0, 0};
      break;
    case UnitKind::armouredCar:
      m = {Running::wheels, 64, 12, 1, 20, 0};
      break;
    case UnitKind::antiAir:
      m = {Running::tracks, 66, 12, 1, 26, 45};
      break;
    case UnitKind::missileCarrier:
      m = {Running::wheels, 72, 10, 0, 0, 0, false, true};
      break;
    case UnitKind::halftrack:
      m = {Running::tracks, 66, 12, 0, 0, 0, true};
      break;
    case UnitKind::mediumTank:
      m = {Running::tracks, 70, 14, 1, 30, 0};
      break;
    case UnitKind::tankDestroyer:
      m = {Running::tracks, 70, 14, 0, 34, 0};
      break;
    case UnitKind::hoverScout:
      m = {Running::hover, 56, 10, 0, 0, 0};
      break;
    case UnitKind::patrolBoat:
      m = {Running::hull, 60, 10, 0, 0, 0};
      break;
    case UnitKind::fieldGun:
      m = {Running::wheels, 30, 6, 0, 34, 15};
      break;
    case UnitKind::reconSkimmer:
      m = {Running::hover, 60, 8, 0, 0, 0};
      break;
    case UnitKind::superHeavyTank:
      m = {Running::tracks, 84, 18, 2, 36, 0};
      break;
    case UnitKind::assaultWalker:
      m = {Running::fourLegs};
      break;
    case UnitKind::heavyArtillery:
      m = {Running::tracks, 80, 14, 0, 44, 30, true};
      break;
    case UnitKind::commandCrawler:
      m = {Running::tracks, 84, 16, 0, 0, 0, true};
      break;
    case UnitKind::heavyHovercraft:
      m = {Running::hover, 84, 14, 0, 0, 0, true};
      break;
    case UnitKind::monitor:
      m = {Running::hull, 80, 12, 0, 0, 0};
      break;
    case UnitKind::siegeWalker:
      m = {Running::legs};
      break;
    case UnitKind::fortressTank:
      m = {Running::tracks, 86, 18, 2, 30, 0};
      break;
    // Every kind of two or three squares in the table has a case above. A new one without a case
    // would be drawn as the default tracked tank.
    default:
      break;
  }
  return m;
}

}  // namespace

QImage PortraitSheet::Render() {
  QImage sheet(art::kPortraitSheetWidth, art::kPortraitSheetHeight, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so it is filled before anything is drawn.
  sheet.fill(Qt::black);
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  // The 50 matches both the table and the sheet's ten columns by five rows; slot 49 lands at (900,
  // 400).
  for (int slot = 0; slot < 50; ++slot) {
    const art::TemplateArt& a = art::kTemplateArt[static_cast<std::size_t>(slot)];
    // Paired with the restore below, this drops the cell's offset, its clip and the scaling from
    // MachinePortrait; without it they would add up from slot to slot.
    p.save();
    p.translate(art::PortraitX(slot), art::PortraitY(slot));
    // Set after the move, so the clip is in cell coordinates, and before any scaling, so an
    // enlarged machine is cut off at its own cell's edge.
    p.setClipRect(QRectF(0, 0, art::kPortraitSize, art::kPortraitSize));
    // Size decides, not the vehicle flag: the robot drone is marked as a vehicle but takes one
    // square, so it is drawn as a soldier.
    const bool soldier = a.size == 1;
    if (soldier) {
      Soldier(p, FaceOf(a.kind, slot), slot);
      Frame(p);
    } else {
      MachinePortrait(p, MachineOf(a.kind), slot);
    }
    p.restore();
  }
  return sheet;
}

}  // namespace ov
