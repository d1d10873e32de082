/*
 * Paints every unit figure onto one sheet: colour swatches at the top, then for each slot an
 * upright cell and one turned by 45 degrees, repeated for a second stance where the slot has one.
 * Control runs from the sheet loop to a fresh image per cell, then to a switch that picks the
 * figure's drawing function. Figures are built from flat shapes in which later calls cover earlier
 * ones, so the order of calls is the layering. The rim is added once a figure is complete, and a
 * last pass over the finished sheet compares its pixels with the shared colour constants, which is
 * why drawing code must take its colours from them.
 */
#include "UnitSheet.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "ColourSchemes.h"
#include "DefaultArt.h"

namespace ov {
namespace {

using art::BaseColour;
using art::UnitKind;

// Takes 0xRRGGBB and masks off higher bits. The result is opaque, so its rgb() value can be
// compared directly with pixels read from a Format_RGB32 image.
QColor Hex(uint32_t c) {
  return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>(c & 0xFF));
}

// Colours that recolour with the army's scheme.
const QColor P0 = Hex(art::kBaseColours[art::primaryLight]);
const QColor P1 = Hex(art::kBaseColours[art::primaryMid]);
const QColor P2 = Hex(art::kBaseColours[art::primaryDark]);
const QColor S0 = Hex(art::kBaseColours[art::secondaryLight]);
const QColor S1 = Hex(art::kBaseColours[art::secondaryMid]);
const QColor S2 = Hex(art::kBaseColours[art::secondaryDark]);
const QColor M0 = Hex(art::kBaseColours[art::markingLight]);
const QColor M1 = Hex(art::kBaseColours[art::markingDark]);
const QColor GL = Hex(art::kBaseColours[art::glow]);
const QColor PN = Hex(art::kBaseColours[art::pennant]);

// Colours that every army shares: outlines, metal, rubber, skin, fire, foam.
const QColor kOutline(22, 22, 24);
const QColor kSteelDark(52, 54, 58);
const QColor kSteel(90, 93, 98);
const QColor kSteelLight(146, 149, 154);
const QColor kRubber(34, 34, 36);
const QColor kTread(74, 72, 70);
const QColor kSkin(214, 168, 126);
const QColor kSkinDark(166, 122, 88);
const QColor kHair(70, 50, 34);
const QColor kBoot(44, 38, 32);
const QColor kFlame(250, 146, 36);
const QColor kFlameCore(255, 232, 130);
const QColor kFoam(232, 238, 240);
const QColor kBore(12, 12, 14);

// The colours that Check accepts besides the base colours and the key. A new shared colour must be
// added here as well, or the first pixel drawn with it is reported as unexpected.
const std::vector<QColor>& Neutrals() {
  static const std::vector<QColor> all = {kOutline, kSteelDark, kSteel,    kSteelLight, kRubber,
                                          kTread,   kSkin,      kSkinDark, kHair,       kBoot,
                                          kFlame,   kFlameCore, kFoam,     kBore};
  return all;
}

// Background of the sheet and of each cell. Outline takes a pixel of this colour to be empty, so a
// shape painted with it would count as a hole in the figure.
const QColor kKey = Hex(art::kTransparentKey);

// Flat, hard-edged drawing in a cell's own coordinates: origin at the centre, north up, one
// unit a pixel. No antialiasing, so every pixel is exactly one of the colours above.
class Ink {
 public:
  // Keeps a reference, so the painter must outlive this object. It also relies on Cell having
  // switched off the pen: with one set, ovals and polygons would gain a stroke around their fill.
  explicit Ink(QPainter& p) : p_(p) {}
  void Rect(double x, double y, double w, double h, const QColor& c) {
    // fillRect takes the colour directly and leaves the brush alone. The other primitives set the
    // brush themselves, so no shape depends on the colour of the one before.
    p_.fillRect(QRectF(x, y, w, h), c);
  }
  void Oval(double cx, double cy, double rx, double ry, const QColor& c) {
    p_.setBrush(c);
    p_.drawEllipse(QPointF(cx, cy), rx, ry);
  }
  void Circle(double cx, double cy, double r, const QColor& c) { Oval(cx, cy, r, r, c); }
  void Poly(std::initializer_list<QPointF> pts, const QColor& c) {
    p_.setBrush(c);
    p_.drawPolygon(QPolygonF(QList<QPointF>(pts)));
  }
  // A straight bar of the given width from one point to another.
  void Bar(double x1, double y1, double x2, double y2, double w, const QColor& c) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::hypot(dx, dy);
    // A bar without length has no direction, and the division below would fail, so nothing is
    // drawn. Gunboat's rear turret ends up here: its barrel length of -1 makes both barrel ends
    // meet at y = 10.
    if (len <= 0) return;
    // The unit normal times half the width. For a bar from (0, 0) to (0, -10) of width 2, nx is 10
    // / 10 * 2 / 2 = 1 and ny is 0, so its sides lie at x = 1 and x = -1.
    const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
    Poly({QPointF(x1 + nx, y1 + ny), QPointF(x2 + nx, y2 + ny), QPointF(x2 - nx, y2 - ny),
          QPointF(x1 - nx, y1 - ny)},
         c);
  }
  void RoundRect(double x, double y, double w, double h, double r, const QColor& c) {
    p_.setBrush(c);
    p_.drawRoundedRect(QRectF(x, y, w, h), r, r);
  }
  // Runs `draw` mirrored left to right as well.
  void Both(const std::function<void(double)>& draw) {
    // The painter itself is not mirrored; the callback gets the sign and must apply it to its x
    // values. A rectangle grows to the right from its left edge, so callers either pick that edge
    // per side or centre the rectangle on the mirrored point.
    draw(1);
    draw(-1);
  }
  QPainter& painter() { return p_; }

 private:
  QPainter& p_;
};

// A shaded block: dark body, lit face up and to the left.
void Block(Ink& k, double x, double y, double w, double h, const QColor& dark, const QColor& mid,
           const QColor& light) {
  // The middle tone stops one unit short on the right and at the bottom, which leaves the dark
  // body visible there as shade. With x = -5.5 and w = 11 it ends at 4.5, and the strip from 4.5
  // to 5.5 stays dark.
  k.Rect(x, y, w, h, dark);
  k.Rect(x, y, w - 1, h - 1, mid);
  k.Rect(x, y, w - 1, 1, light);
  k.Rect(x, y, 1, h - 1, light);
}

// Runs from the breech at y0 to the muzzle at y1; north is negative, so a gun pointing forward has
// y1 below y0.
void Barrel(Ink& k, double x, double y0, double y1, double w, bool brake) {
  k.Bar(x, y0, x, y1, w, kSteelDark);
  // The highlight lies left of the middle, towards the light. Its width has a floor of 1, since a
  // barrel 1.8 wide would otherwise get a stripe of 0.63 that could miss whole pixel columns.
  k.Bar(x - w * 0.25, y0, x - w * 0.25, y1, std::max(1.0, w * 0.35), kSteel);
  // The brake sticks out 0.7 on both sides and reaches from 0.5 beyond the muzzle to 2 behind it,
  // which fits barrels that point forward.
  if (brake) k.Rect(x - w * 0.5 - 0.7, y1 - 0.5, w + 1.4, 2.5, kSteelDark);
}

// ---- infantry -----------------------------------------------------------------------------

enum class Head { helmet, cap, beret, hood, visor, bare, medic, hardHat, robot, cyborg };
enum class Gun {
  rifle,
  smg,
  sniper,
  mg,
  rocket,
  flamer,
  pistol,
  laser,
  plasma,
  launcher,
  shotgun,
  none
};
enum class Pack { none, backpack, radio, tanks, ammo, medkit, tools, cape };

// Filled by position in TrooperOf, so the order of the fields matters: the two trailing flags are
// bulky, then shield. The defaults also serve as the figure for kinds that have no entry there.
struct Trooper {
  Head head = Head::helmet;
  Gun gun = Gun::rifle;
  Pack pack = Pack::backpack;
  bool bulky = false;   // armoured shoulders
  bool shield = false;  // carries a riot shield
};

// Heads are seen from above and face north, so peaks, visors and faces sit at smaller y than the
// centre. The caller decides the size through the painter's scale.
void DrawHead(Ink& k, double cx, double cy, Head head) {
  switch (head) {
    case Head::helmet:
      // The darker disc is larger and shifted, so it shows on one side only: at the lower right it
      // sticks out by 3.4 + 0.42 - 3.0 = 0.82, while at the upper left it is just covered.
      k.Circle(cx + 0.3, cy + 0.3, 3.4, S2);
      k.Circle(cx, cy, 3.0, S1);
      k.Circle(cx - 1, cy - 1, 1.2, S0);
      break;
    case Head::medic:
      k.Circle(cx + 0.3, cy + 0.3, 3.4, S1);
      k.Circle(cx, cy, 3.0, S0);
      k.Rect(cx - 0.5, cy - 2, 1, 4, PN);
      k.Rect(cx - 2, cy - 0.5, 4, 1, PN);
      break;
    case Head::hardHat:
      k.Circle(cx + 0.3, cy + 0.3, 3.5, M1);
      k.Circle(cx, cy, 3.0, M0);
      k.Rect(cx - 0.5, cy - 3, 1, 5, M1);
      break;
    case Head::cap:
      k.Circle(cx, cy, 2.8, kHair);
      k.Circle(cx, cy + 0.3, 2.6, S1);
      k.Oval(cx, cy - 2.4, 2.4, 1.4, S2);  // peak forward
      break;
    case Head::beret:
      k.Circle(cx, cy, 2.7, kSkin);
      k.Oval(cx + 0.6, cy - 0.3, 2.6, 2.4, PN);
      k.Circle(cx - 1.2, cy - 1.6, 0.8, M0);
      break;
    case Head::hood:
      k.Circle(cx, cy, 3.5, P2);
      k.Rect(cx - 2, cy - 1, 1, 1, S1);
      k.Rect(cx + 1, cy + 1, 1, 1, P0);
      k.Rect(cx - 1, cy + 2, 1, 1, S2);
      k.Rect(cx + 2, cy - 2, 1, 1, P1);
      break;
    case Head::visor:
      k.Circle(cx + 0.3, cy + 0.3, 3.6, S2);
      k.Circle(cx, cy, 3.2, S1);
      k.Rect(cx - 2.2, cy - 3.0, 4.4, 1.6, GL);
      break;
    case Head::bare:
      k.Circle(cx, cy, 2.7, kHair);
      k.Circle(cx, cy - 1.2, 1.6, kSkin);
      break;
    case Head::robot:
      k.Rect(cx - 3, cy - 3, 6, 6, kSteelDark);
      k.Rect(cx - 2.5, cy - 2.5, 4.5, 4.5, kSteel);
      k.Rect(cx - 2, cy - 3, 4, 1.2, GL);
      break;
    case Head::cyborg:
      k.Circle(cx, cy, 3.0, kSteel);
      k.Oval(cx - 0.8, cy + 0.3, 2.0, 2.6, kSkin);
      k.Rect(cx + 0.5, cy - 2.6, 1.6, 1.2, GL);
      break;
  }
}

// Here y is the edge nearest the body and the pack grows backwards from it, centred on x = 0. The
// cape is the exception, as its ovals are centred close to y and spread to both sides of it.
void DrawPack(Ink& k, double y, Pack pack) {
  switch (pack) {
    case Pack::none:
      break;
    case Pack::backpack:
      k.Rect(-3.5, y, 7, 5, S2);
      k.Rect(-3.5, y, 6, 4, S1);
      k.Rect(-2.5, y + 3.5, 5, 1, S0);
      break;
    case Pack::radio:
      k.Rect(-3, y, 6, 5, S2);
      k.Rect(-3, y, 5, 4, S1);
      k.Bar(-2, y + 1, -5.5, y + 7.5, 0.9, kSteelDark);
      break;
    case Pack::tanks:
      k.Circle(-2.2, y + 2.5, 2.4, S2);
      k.Circle(2.2, y + 2.5, 2.4, S2);
      k.Circle(-2.6, y + 2.1, 1.7, S1);
      k.Circle(1.8, y + 2.1, 1.7, S1);
      k.Rect(-3, y + 1, 1, 1, S0);
      k.Rect(1.4, y + 1, 1, 1, S0);
      break;
    case Pack::ammo:
      k.Rect(-4, y, 8, 5, kSteelDark);
      k.Rect(-4, y, 7, 4, S2);
      k.Rect(-3, y + 1, 5, 1, M1);
      break;
    case Pack::medkit:
      k.Rect(-3.5, y, 7, 5, S0);
      k.Rect(-0.5, y + 0.5, 1, 4, PN);
      k.Rect(-2, y + 2, 4, 1, PN);
      break;
    case Pack::tools:
      k.Rect(-3.5, y, 7, 5, S2);
      k.Rect(-3.5, y, 6, 4, S1);
      // Longer than the pack is wide, so the bar sticks out past both sides of the 7-unit box.
      k.Bar(-5, y + 5, 5, y - 1, 1.0, kSteelLight);
      break;
    case Pack::cape:
      k.Oval(0, y + 1, 6.5, 5.5, P2);
      k.Oval(-0.5, y + 0.5, 5.5, 4.5, P1);
      break;
  }
}

// The weapon as held: from the butt (x, y0) forward to the muzzle at y1.
void DrawGun(Ink& k, double x, double y0, double y1, Gun gun) {
  // Since y falls towards the front, y0 minus something lies ahead of the butt and y1 plus
  // something lies behind the muzzle. This lets weapons of different length share one pair of
  // points: with y0 = 2 and y1 = -9.5 the smg covers -1 to -6.5.
  switch (gun) {
    case Gun::none:
      break;
    case Gun::rifle:
      k.Bar(x, y0, x, y1, 1.6, kSteelDark);
      // Painted over the rear three units of the barrel, so it must come second.
      k.Bar(x, y0, x, y0 - 3, 1.8, S2);  // stock
      break;
    case Gun::shotgun:
      k.Bar(x, y0, x, y1 + 2, 2.0, kSteelDark);
      k.Bar(x, y0, x, y0 - 3, 2.0, S2);
      break;
    case Gun::smg:
      k.Bar(x, y0 - 3, x, y1 + 3, 1.8, kSteelDark);
      k.Rect(x - 0.5, y0 - 6, 2, 1.5, kSteel);
      break;
    case Gun::pistol:
      k.Bar(x, y0 - 4, x, y1 + 5, 1.4, kSteelDark);
      break;
    case Gun::sniper:
      k.Bar(x, y0, x, y1 - 1, 1.2, kSteelDark);
      k.Bar(x, y0 - 2, x, y0 - 5.5, 1.8, kSteel);  // scope
      k.Bar(x, y0, x, y0 - 2, 1.8, S2);
      break;
    case Gun::mg:
      k.Bar(x, y0, x, y1, 2.4, kSteelDark);
      k.Bar(x - 0.3, y0 - 1, x - 0.3, y1 + 2, 1.0, kSteel);
      k.Rect(x - 3.5, y0 - 4, 2.5, 2, M1);  // ammunition belt
      break;
    case Gun::rocket:
      // The tube extends four units behind the butt because it rests on the shoulder: with y0 = 4
      // and y1 = -9.5 it spans 8 to -9.5. The two dark bands then cap its ends.
      k.Bar(x, y0 + 4, x, y1, 3.2, P2);
      k.Rect(x - 1.6, y1, 3.2, 1.2, kSteelDark);
      k.Rect(x - 1.6, y0 + 3, 3.2, 1.2, kSteelDark);
      k.Rect(x - 1.1, y1 + 4, 2.2, 1, M0);
      break;
    case Gun::flamer:
      k.Bar(x, y0, x, y1 + 1, 1.8, kSteel);
      k.Rect(x - 1, y1 + 0.5, 2, 1.5, kSteelDark);
      // Drawn after the nozzle so that the flame stays visible on top of it and one unit beyond
      // y1.
      k.Circle(x, y1 - 0.2, 0.8, kFlame);
      break;
    case Gun::laser:
      k.Bar(x, y0, x, y1, 2.0, kSteelLight);
      k.Bar(x, y0 + 1, x, y1 + 3, 1.0, S2);
      k.Rect(x - 0.6, y1 - 0.2, 1.2, 1.5, GL);
      break;
    case Gun::plasma:
      k.Bar(x, y0 + 1, x, y1 + 1, 3.0, S2);
      k.Rect(x - 1, y1 + 2, 2, 1, GL);
      k.Rect(x - 1, y1 + 5, 2, 1, GL);
      k.Rect(x - 1.5, y1, 3, 1.2, kSteelDark);
      break;
    case Gun::launcher:
      k.Bar(x, y0, x, y1, 1.6, kSteelDark);
      k.Bar(x, y1 + 5, x, y1 + 1, 2.6, kSteel);
      k.Bar(x, y0, x, y0 - 3, 1.8, S2);
      break;
  }
}

// An arm: a sleeve with a darker edge, so it stands out from the shoulders.
void Arm(Ink& k, double x1, double y1, double x2, double y2) {
  // The first point is the shoulder and the second the hand, where the skin disc goes, so the
  // points can't be swapped. The narrow light bar leaves 0.7 of the dark sleeve showing on both
  // sides.
  k.Bar(x1, y1, x2, y2, 2.5, P2);
  k.Bar(x1, y1, x2, y2, 1.1, P1);
  k.Circle(x2, y2, 1.0, kSkin);
}

// Translating before scaling keeps cx and cy in the caller's units, so a head can shrink without
// moving. The saved state is restored so that later shapes are not scaled too.
void SmallHead(Ink& k, double cx, double cy, Head head, double scale) {
  QPainter& p = k.painter();
  p.save();
  p.translate(cx, cy);
  p.scale(scale, scale);
  DrawHead(k, 0, 0, head);
  p.restore();
}

// Layers follow height as seen from above: the pack hangs behind and below the shoulders, the
// weapon lies over the chest, hands grip it from above, and the head covers everything. Moving a
// call changes what hides what.
void StandingTrooper(Ink& k, const Trooper& t) {
  // The cape keeps its full size, as it has to spread from under the shoulders. Other packs are
  // moved back by 2.4 and shrunk, so a box of 7 x 5 becomes 5.95 x 4.25.
  if (t.pack == Pack::cape) {
    DrawPack(k, 0.5, t.pack);
  } else if (t.pack != Pack::none) {
    QPainter& p = k.painter();
    p.save();
    p.translate(0, 2.4);
    p.scale(0.85, 0.85);
    DrawPack(k, 0, t.pack);
    p.restore();
  }
  // Shoulders and chest.
  const double rx = t.bulky ? 7.0 : 6.4;
  k.Oval(0.3, 0.8, rx, 3.4, P2);
  k.Oval(0, 0.4, rx - 0.6, 2.9, P1);
  k.Oval(-2.4, -0.3, 2.2, 1.0, P0);
  if (t.bulky) {
    k.Both([&](double s) {
      k.Circle(s * 5.4 + 0.3, 0.5, 2.9, P2);
      k.Circle(s * 5.4, 0.2, 2.3, P1);
    });
    // Lit on the left shoulder alone, because light comes from the upper left throughout.
    k.Circle(-5.9, -0.4, 0.9, P0);
  }
  // This test comes first, so a rocket carrier would be drawn without a shield even if the flag
  // were set. The tube sits further right than other weapons, and both hands reach across to it.
  if (t.gun == Gun::rocket) {
    DrawGun(k, 4.4, 4, -9.5, t.gun);
    Arm(k, 5.0, 0.2, 3.6, -3.0);
    Arm(k, -5.0, 0.2, 3.0, -5.4);
  } else if (t.gun == Gun::none || t.shield) {
    if (t.gun != Gun::none) DrawGun(k, 3.4, -2, -9.5, t.gun);
    Arm(k, -5.0, 0.3, -3.2, -4.4);
    Arm(k, 5.0, 0.3, 3.4, -4.4);
    if (t.shield) {
      k.Bar(-6.8, -6.0, 0.8, -6.8, 2.2, kSteel);
      k.Bar(-6.8, -5.2, 0.8, -6.0, 0.9, kSteelLight);
    }
  } else {
    // Weapon held ready on the right, muzzle forward.
    const double muzzle = t.gun == Gun::pistol ? -7.5 : -9.5;
    DrawGun(k, 3.2, 2.0, muzzle, t.gun);
    Arm(k, 5.1, 0.2, 3.4, -2.6);
    Arm(k, -5.1, 0.2, 2.8, -5.6);
  }
  SmallHead(k, 0, -0.2, t.head, 0.85);
}

// Uses the head, gun and pack of the outfit; the bulky and shield flags have no effect on a lying
// figure.
void ProneTrooper(Ink& k, const Trooper& t) {
  // Legs apart behind, elbows forward.
  k.Bar(-1.6, 3, -3.2, 9.5, 2.6, P2);
  k.Bar(1.6, 3, 3.0, 9.8, 2.6, P2);
  k.Oval(-3.3, 10.2, 1.4, 1.5, kBoot);
  k.Oval(3.1, 10.5, 1.4, 1.5, kBoot);
  k.Oval(0.3, 0.3, 4.4, 5.8, P2);
  k.Oval(0, 0, 3.8, 5.2, P1);
  k.Oval(-1.2, -1.5, 1.5, 2.2, P0);
  // Drawn after the body, unlike in the standing pose, because the back now faces the viewer.
  // Packs other than the cape are reduced to one plain box.
  if (t.pack != Pack::none && t.pack != Pack::cape) {
    k.Rect(-2.5, 0.5, 5, 4, S2);
    k.Rect(-2.5, 0.5, 4, 3, S1);
  }
  if (t.pack == Pack::cape) {
    k.Oval(0, 2, 5, 6.5, P2);
    k.Oval(-0.3, 1.6, 4.2, 5.8, P1);
  }
  k.Bar(-3.6, -2.5, -1.2, -8.2, 2.0, P2);
  k.Bar(3.6, -2.5, 1.8, -6.4, 2.0, P2);
  const Gun g = t.gun == Gun::rocket ? Gun::rocket : t.gun;
  // The sniper rifle reaches furthest: DrawGun takes it one unit past y1, to -13.5. Scaled by
  // kProneScale that is -12.42, just inside the half width of 12.5 of a 25-pixel cell.
  DrawGun(k, 1.2, g == Gun::rocket ? -1 : 0.5, g == Gun::sniper ? -12.5 : -12, g);
  k.Circle(1.8, -6.6, 1.0, kSkin);
  k.Circle(-1.0, -8.4, 1.0, kSkin);
  if (g == Gun::sniper || g == Gun::mg) {
    // Bipod.
    k.Bar(1.2, -10, -0.8, -11.8, 0.9, kSteelDark);
    k.Bar(1.2, -10, 3.2, -11.8, 0.9, kSteelDark);
  }
  DrawHead(k, 0, -5.4, t.head);
}

// A machine gun on its tripod with the gunner lying behind it.
void DeployedGunTeam(Ink& k) {
  // The tripod legs come first so that the gun body covers the point where they meet. The gunner's
  // look is fixed in this function, so a change in TrooperOf affects the standing team alone.
  k.Bar(0, -4, -4.5, -1.5, 1.0, kSteelDark);
  k.Bar(0, -4, 4.5, -1.5, 1.0, kSteelDark);
  k.Bar(0, -4, 0, 0.5, 1.0, kSteelDark);
  k.Bar(0, -1.5, 0, -12, 2.6, kSteelDark);
  k.Bar(-0.4, -3, -0.4, -10, 1.0, kSteel);
  k.Rect(-4.5, -6, 2.6, 3.2, S2);  // ammunition box
  k.Rect(-4.5, -6, 2.0, 2.6, S1);
  k.Bar(-2, -5, -0.5, -4.5, 0.8, M1);
  // Gunner behind.
  k.Bar(-1.5, 6, -3, 11, 2.4, P2);
  k.Bar(1.5, 6, 2.8, 11, 2.4, P2);
  k.Oval(0.3, 4.5, 4.0, 3.8, P2);
  k.Oval(0, 4.2, 3.4, 3.2, P1);
  k.Bar(-3, 3, -0.8, -0.6, 2.0, P1);
  k.Bar(3, 3, 0.8, -0.6, 2.0, P1);
  DrawHead(k, 0, 1.5, Head::helmet);
}

// A mortar set up with its crewman kneeling behind it.
void DeployedMortar(Ink& k) {
  k.Bar(0, -6, -4, -2.5, 1.0, kSteelDark);
  k.Bar(0, -6, 4, -2.5, 1.0, kSteelDark);
  // Three shrinking discs on one centre show the mortar from straight above, which is why no
  // barrel is drawn. They also cover the upper ends of the two legs.
  k.Circle(0, -7.5, 3.6, kSteelDark);  // base plate
  k.Circle(0, -7.5, 2.6, kSteel);
  k.Circle(0, -7.5, 1.4, kBore);
  k.Rect(4.5, -1, 3.5, 4, S2);  // rounds
  k.Circle(5.5, 0, 0.8, M0);
  k.Circle(7.0, 0, 0.8, M0);
  k.Circle(5.5, 2, 0.8, M0);
  k.Oval(0.3, 4.5, 5.6, 3.6, P2);
  k.Oval(0, 4.0, 5.0, 3.0, P1);
  k.Bar(-4, 3.5, -1.5, -2.5, 2.0, P1);
  k.Bar(4, 3.5, 1.5, -2.5, 2.0, P1);
  k.Circle(-1.4, -2.6, 1.0, kSkin);
  k.Circle(1.4, -2.6, 1.0, kSkin);
  DrawHead(k, 0, 3.6, Head::helmet);
}

// A small tracked robot.
void RobotDrone(Ink& k) {
  k.Both([&](double s) {
    // The left edge is chosen per side: the right track covers 5 to 8.5 and the left one -8.5 to
    // -5. The body drawn next is 5.5 wide on either side, so it overlaps both and no gap can open.
    k.Rect(s > 0 ? 5 : -8.5, -7.5, 3.5, 15, kRubber);
    for (int i = 0; i < 5; ++i) k.Rect(s > 0 ? 5 : -8.5, -7 + i * 3, 3.5, 1, kTread);
  });
  Block(k, -5.5, -7, 11, 14, P2, P1, P0);
  k.Circle(0, 0.5, 3.4, S2);
  k.Circle(-0.3, 0.2, 2.8, S1);
  k.Rect(-1, -2.5, 2, 1.3, GL);
  Barrel(k, 0, -3, -11, 1.8, false);
  k.Rect(-4, 4.5, 2, 1.5, M0);
}

// ---- vehicles -----------------------------------------------------------------------------

void Tracks(Ink& k, double inner, double width, double y0, double y1) {
  // `inner` is the distance from the centre line to the near edge of a track. With 9 and a width
  // of 5.5 the tracks cover 9 to 14.5 and -14.5 to -9; hulls are slightly wider than `inner` and
  // are drawn afterwards to close the seam.
  k.Both([&](double s) {
    const double x = s > 0 ? inner : -inner - width;
    k.RoundRect(x, y0, width, y1 - y0, 1.5, kRubber);
    // Stopping before y1 - 1 keeps the last bar within the rubber: for -20 to 19 the bars start at
    // -19 and step by 3 up to 17, and that last one ends at 18.
    for (double y = y0 + 1; y < y1 - 1; y += 3) k.Rect(x + 0.5, y, width - 1, 1, kTread);
  });
}

// x is the inner edge of the wheels, w their width, len their extent along the vehicle, and ys
// holds the axle positions.
void Wheels(Ink& k, double x, double w, double len, std::initializer_list<double> ys) {
  for (double y : ys)
    k.Both([&](double s) {
      const double left = s > 0 ? x : -x - w;
      k.RoundRect(left, y - len / 2, w, len, 1.2, kRubber);
      // The hub sits on the outer side of both wheels. For x = 9 and w = 4 it covers 11.5 to 12.5
      // on the right and -12.5 to -11.5 on the left.
      k.Rect(left + (s > 0 ? w - 1.5 : 0.5), y - 0.5, 1, 1, kSteel);
    });
}

// A hull with chamfered front corners: lit plate up and left, shaded edge down and right.
void Hull(Ink& k, double hw, double y0, double y1, double chamfer) {
  // hw is half the width. The second polygon is the first pulled in by one unit on the right and
  // at the rear, so the dark one remains there as shade. The front plate ends two units behind the
  // chamfer: with y0 = -19 and chamfer 3, at -14.
  k.Poly({QPointF(-hw + chamfer, y0), QPointF(hw - chamfer, y0), QPointF(hw, y0 + chamfer),
          QPointF(hw, y1), QPointF(-hw, y1), QPointF(-hw, y0 + chamfer)},
         P2);
  k.Poly({QPointF(-hw + chamfer, y0), QPointF(hw - chamfer - 1, y0), QPointF(hw - 1, y0 + chamfer),
          QPointF(hw - 1, y1 - 1), QPointF(-hw, y1 - 1), QPointF(-hw, y0 + chamfer)},
         P1);
  // Front plate catches the light.
  k.Poly({QPointF(-hw + chamfer, y0), QPointF(hw - chamfer - 1, y0), QPointF(hw - 1, y0 + chamfer),
          QPointF(hw - 1, y0 + chamfer + 2), QPointF(-hw, y0 + chamfer + 2),
          QPointF(-hw, y0 + chamfer)},
         P0);
}

void EngineDeck(Ink& k, double hw, double y) {
  // Three slats with gaps of one unit, five units deep in total from y backwards.
  for (int i = 0; i < 3; ++i) k.Rect(-hw, y + i * 2, hw * 2, 1, P2);
}

void Turret(Ink& k, double cx, double cy, double r, double barrelLen, double barrelW, bool brake) {
  // The barrel goes first so that the turret hides its root, which starts one unit inside the rim.
  // barrelLen counts from the rim: with cy = 1.5, r = 8 and length 17 the muzzle is at -23.5. It
  // points north in every use, also for turrets at the rear.
  Barrel(k, cx, cy - r + 1, cy - r - barrelLen, barrelW, brake);
  // Turret and hull share their colours, so this dark ring is what separates them.
  k.Circle(cx + 0.3, cy + 0.3, r + 1.0, kOutline);
  k.Circle(cx + 0.6, cy + 0.6, r, P2);
  k.Circle(cx, cy, r - 0.7, P1);
  k.Oval(cx - r * 0.35, cy - r * 0.35, r * 0.45, r * 0.35, P0);
  k.Circle(cx + r * 0.35, cy + r * 0.3, r * 0.32, S1);  // hatch
  k.Rect(cx + r * 0.35 - 0.5, cy + r * 0.3 - 0.5, 1, 1, S2);
}

// The ring is 0.8 thick, so r has to be larger than that for the light centre to appear.
void Insignia(Ink& k, double cx, double cy, double r) {
  k.Circle(cx, cy, r, M1);
  k.Circle(cx, cy, r - 0.8, M0);
}

void Antenna(Ink& k, double x, double y, double len) {
  // The mast leans back and to the left by a fixed ratio. From (-5, 8) with length 9 its tip is at
  // (-8.6, 17), where the pennant hangs.
  k.Bar(x, y, x - len * 0.4, y + len, 0.8, kSteelDark);
  k.Rect(x - len * 0.4 - 1, y + len - 2, 2, 2, PN);
}

void LightTank(Ink& k) {
  // Tracked vehicles are built from the ground up: tracks, hull, details of the deck, then turret
  // and markings. A turret drawn before the hull would vanish beneath it.
  Tracks(k, 9, 5.5, -20, 19);
  Hull(k, 9.5, -19, 18, 3);
  EngineDeck(k, 6, 12);
  Turret(k, 0, 1.5, 8, 17, 2.4, true);
  Antenna(k, -5, 8, 9);
  Insignia(k, 5.5, -13.5, 1.8);
}

void MediumTank(Ink& k) {
  Tracks(k, 9.5, 5.5, -19.5, 19);
  Hull(k, 10, -19, 18, 4);
  k.Both([&](double s) { k.Rect(s > 0 ? 6 : -8, 12, 2, 5, P2); });
  Turret(k, 0, 2, 9, 15, 2.8, true);
  k.Rect(3.5, -4, 3, 3, S1);  // commander's cupola
  Insignia(k, -6, -14, 1.8);
}

void ScoutBuggy(Ink& k) {
  Wheels(k, 9, 4.5, 7, {-13, 12});
  k.Poly({QPointF(-6, -19), QPointF(6, -19), QPointF(9, -14), QPointF(9, 16), QPointF(7, 19),
          QPointF(-7, 19), QPointF(-9, 16), QPointF(-9, -14)},
         P2);
  k.Poly({QPointF(-6, -19), QPointF(5, -19), QPointF(8, -14), QPointF(8, 15), QPointF(-9, 15),
          QPointF(-9, -14)},
         P1);
  k.Rect(-6, -17, 11, 3, P0);
  // Roll cage and two seats.
  k.Rect(-7, -6, 14, 1.2, kSteelDark);
  k.Rect(-7, 6, 14, 1.2, kSteelDark);
  k.Rect(-7, -6, 1.2, 13, kSteelDark);
  k.Rect(5.8, -6, 1.2, 13, kSteelDark);
  k.Rect(-5, -4, 4, 5, S2);
  k.Rect(1, -4, 4, 5, S2);
  k.Circle(-3, -2.5, 2.2, S1);  // crew helmets
  k.Circle(3, -2.5, 2.2, S1);
  // Pintle gun at the back.
  k.Circle(0, 10, 2.5, kSteelDark);
  // The barrel runs forward between the seats: they leave a gap from -1 to 1, and the barrel is
  // 1.6 wide.
  Barrel(k, 0, 9, -8, 1.6, false);
  k.Rect(-8, 15.5, 16, 2, kSteelDark);  // rear bumper
  k.Rect(-2, 16, 4, 1.5, M0);
}

void Jeep(Ink& k) {
  Wheels(k, 8.5, 4, 6.5, {-12, 11});
  Block(k, -8.5, -18, 17, 34, P2, P1, P0);
  k.Rect(-7.5, -17, 15, 7, P1);
  k.Rect(-7.5, -17, 15, 1, P0);
  k.Rect(-7, -9.5, 14, 1.5, kSteelLight);  // windscreen
  k.Rect(-6, -6, 5, 5, S2);
  k.Rect(1, -6, 5, 5, S2);
  k.Circle(-3.5, -3.5, 2.1, S1);
  k.Rect(-6.5, 2, 13, 9, P2);
  k.Rect(-5.5, 3, 11, 7, S1);
  // Centred just behind the body, which ends at 16, so part of the wheel hangs over the rear edge.
  k.Circle(0, 16.5, 3.2, kRubber);  // spare wheel
  k.Circle(0, 16.5, 1.2, kSteel);
  Insignia(k, 0, -13.5, 2.2);
}

void Truck(Ink& k) {
  Wheels(k, 9, 4, 6.5, {-14, 6, 13});
  Block(k, -9, -21, 18, 11, P2, P1, P0);  // cab
  k.Rect(-7.5, -19, 15, 2, kSteelLight);
  // Bridges the space between the cab, which ends at -10, and the cargo bed, which starts at -8.
  k.Rect(-8, -9.5, 16, 1, kSteelDark);
  Block(k, -10, -8, 20, 28, S2, S1, S0);  // canvas cargo
  // The ribs are 19 wide on a bed of 20, so they stop at the shaded right edge.
  for (int i = 0; i < 5; ++i) k.Rect(-10, -5 + i * 5.5, 19, 1, S2);
  k.Rect(-3, -17, 6, 2, M0);
}

void ArmouredCar(Ink& k) {
  Wheels(k, 9.5, 4, 6, {-13, -1, 11});
  Hull(k, 10, -20, 18, 5);
  k.Both([&](double s) { k.Rect(s > 0 ? 6 : -8, 13, 2, 3, P2); });
  Turret(k, 0, 0, 6.5, 15, 1.8, false);
  Insignia(k, -5.5, 12, 1.8);
}

void Transport(Ink& k, int hatches) {
  Wheels(k, 12, 4, 6, {-14, -5, 4, 13});
  k.Poly({QPointF(-8, -21), QPointF(8, -21), QPointF(12, -15), QPointF(12, 20), QPointF(-12, 20),
          QPointF(-12, -15)},
         P2);
  k.Poly({QPointF(-8, -21), QPointF(7, -21), QPointF(11, -15), QPointF(11, 19), QPointF(-12, 19),
          QPointF(-12, -15)},
         P1);
  k.Poly({QPointF(-8, -21), QPointF(7, -21), QPointF(11, -15), QPointF(-12, -15)}, P0);
  k.Rect(-6, -19, 5, 1.5, kSteelLight);  // vision slit
  // One hatch per passenger.
  for (int i = 0; i < hatches; ++i) {
    // Hatches fill rows from left to right: indices 0 and 1 lie at y = -1, 2 and 3 at y = 7. A
    // fifth would be centred at 15 and reach 17.8, under the rear door that starts at 17, so four
    // is the practical limit.
    const double x = (i % 2) ? 4.5 : -4.5;
    const double y = -1 + (i / 2) * 8;
    k.Rect(x - 2.8, y - 2.8, 5.6, 5.6, P2);
    k.Rect(x - 2.5, y - 2.5, 4.8, 4.8, S1);
    k.Rect(x - 2.5, y - 2.5, 4.8, 1, S0);
  }
  k.Rect(-5, 17, 10, 2, P2);  // rear door
  k.Circle(4, -10, 3.2, kSteelDark);
  k.Circle(4, -10, 2.4, S1);
  Barrel(k, 4, -11, -20, 1.4, false);
  Insignia(k, -6, -10, 1.8);
}

void Halftrack(Ink& k) {
  // Wheels carry the front and tracks the rear from -2 on; both must precede the hull, which
  // covers their inner edges.
  Wheels(k, 9, 4, 7, {-14});
  Tracks(k, 8, 5, -2, 20);
  Hull(k, 9, -21, 19, 4);
  k.Rect(-7, -4, 14, 21, P2);  // open troop bay
  k.Rect(-6, -3, 12, 19, S2);
  for (int i = 0; i < 3; ++i) {
    k.Circle(-3.5, 0 + i * 6, 2.0, S1);
    k.Circle(3.5, 0 + i * 6, 2.0, S1);
  }
  k.Circle(0, -7, 2.4, kSteelDark);
  Barrel(k, 0, -8, -18, 1.5, false);
}

void SelfPropelledGun(Ink& k, bool deployed) {
  // Outriggers are drawn before tracks and hull, so their inner ends disappear under the vehicle
  // and they seem to come out from below.
  if (deployed) {
    k.Both([&](double s) {
      k.Bar(s * 11, 2, s * 18, 5, 2.2, kSteelDark);
      // Half the width is subtracted after mirroring, which centres the pad on 18 or -18. A
      // centred rectangle needs no separate left edge for each side.
      k.Rect(s * 18 - 2, 3.5, 4, 4, kSteel);
      k.Bar(s * 9, 15, s * 12.5, 17.5, 2.0, kSteelDark);
      k.Rect(s * 12.5 - 1.5, 16.5, 3, 3, kSteel);
    });
  }
  Tracks(k, 9, 5.5, -20, 19);
  Hull(k, 9.5, -19, 18, 3);
  // Gun house at the rear, long barrel forward.
  Barrel(k, 0, -3, -24, 3.0, true);
  // The house covers the breech end of the barrel drawn just before, and the mantlet then closes
  // the joint between them.
  k.Rect(-8.5, -4, 17, 19, S2);
  k.Rect(-8.5, -4, 16, 18, S1);
  k.Rect(-8.5, -4, 16, 1.5, S0);
  k.Rect(-2.5, -5.5, 5, 3, kSteelDark);  // mantlet
  k.Rect(-6, 8, 3, 3, S2);
  Insignia(k, 4.5, 8.5, 1.8);
  if (deployed) {
    k.Rect(-4, 16, 8, 2.5, S2);  // rear plate let down
    k.Rect(-3, 16.5, 2, 1.5, M0);
    k.Rect(1, 16.5, 2, 1.5, M0);
  }
}

void TankDestroyer(Ink& k) {
  Tracks(k, 9.5, 5, -19, 19);
  // Hull can't be used for this nose, since its chamfer is equal in both directions; here the
  // corner is cut by 4.5 across and 8 along.
  k.Poly({QPointF(-9.5, -12), QPointF(-5, -20), QPointF(5, -20), QPointF(9.5, -12),
          QPointF(9.5, 19), QPointF(-9.5, 19)},
         P2);
  k.Poly({QPointF(-9.5, -12), QPointF(-5, -20), QPointF(4, -20), QPointF(8.5, -12),
          QPointF(8.5, 18), QPointF(-9.5, 18)},
         P1);
  k.Poly({QPointF(-9.5, -12), QPointF(-5, -20), QPointF(4, -20), QPointF(8.5, -12)}, P0);
  Barrel(k, 0, -14, -24.5, 2.8, true);
  k.Rect(-3, -15, 6, 3, kSteelDark);
  k.Rect(2, -2, 4.5, 4.5, S1);
  EngineDeck(k, 6, 11);
  Insignia(k, -5, 2, 1.8);
}

void AntiAir(Ink& k) {
  Tracks(k, 9, 5.5, -20, 19);
  Hull(k, 9.5, -19, 18, 3);
  EngineDeck(k, 6, 12);
  // Both barrels start at y = -2, well inside the round mount, which is painted over them and
  // hides where they begin.
  k.Both([&](double s) { Barrel(k, s * 3.0, -2, -20, 1.4, false); });
  k.Circle(0.6, 1.6, 7.5, P2);
  k.Circle(0, 1, 6.8, P1);
  k.Rect(-5, -2, 10, 2, P0);
  k.Oval(0, 6, 4.5, 2.2, S1);  // radar dish
  k.Oval(0, 6, 3.0, 1.0, S2);
  k.Circle(0, 6, 0.8, GL);
}

void MissileCarrier(Ink& k, bool deployed) {
  Wheels(k, 10, 4, 6, {-14, 3, 12});
  Block(k, -10, -21, 20, 10, P2, P1, P0);
  k.Rect(-8, -19, 16, 2, kSteelLight);
  Block(k, -10, -10, 20, 30, P2, P1, P0);
  if (deployed) {
    // These legs are painted after the body, so they start exactly at its edge, 10 units from the
    // centre, and don't run across it.
    k.Both([&](double s) {
      k.Bar(s * 10, -6, s * 15.5, -8.5, 2.0, kSteelDark);
      k.Rect(s * 15.5 - 1.5, -10, 3, 3, kSteel);
      k.Bar(s * 10, 14, s * 15, 16, 2.0, kSteelDark);
      k.Rect(s * 15 - 1.5, 14.5, 3, 3, kSteel);
    });
  }
  // Launcher box: six tubes, capped or showing warheads once raised.
  k.Rect(-8, -8, 16, 24, S2);
  k.Rect(-8, -8, 15, 23, S1);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) {
      // Two columns at x = -4 and 4, three rows at y = -3, 4 and 11.
      const double x = -4 + c * 8;
      const double y = -3 + r * 7;
      k.Circle(x, y, 2.6, S2);
      k.Circle(x, y, 1.8, deployed ? M0 : S0);
      if (deployed) k.Circle(x - 0.4, y - 0.4, 0.7, PN);
    }
}

void Gunboat(Ink& k, double scale, bool twin) {
  QPainter& p = k.painter();
  p.save();
  // Scales the whole boat about the centre of the cell, line widths included. The state is
  // restored at the end, so the caller's coordinates are unchanged.
  p.scale(scale, scale);
  // Foam comes before the hull, which ends at 20.5, so only the part of the wake behind the stern
  // remains visible.
  k.Oval(-7, 20.5, 2.5, 1.4, kFoam);
  k.Oval(7, 20.5, 2.5, 1.4, kFoam);
  k.Poly({QPointF(0, -24), QPointF(7, -14), QPointF(10, -4), QPointF(10, 17), QPointF(7, 20.5),
          QPointF(-7, 20.5), QPointF(-10, 17), QPointF(-10, -4), QPointF(-7, -14)},
         P2);
  k.Poly({QPointF(0, -23), QPointF(6, -14), QPointF(9, -4), QPointF(9, 16), QPointF(6.5, 19.5),
          QPointF(-7, 19.5), QPointF(-10, 16), QPointF(-10, -4), QPointF(-7, -14)},
         P1);
  // Deck.
  k.Poly({QPointF(0, -20), QPointF(5, -13), QPointF(7.5, -4), QPointF(7.5, 15), QPointF(5.5, 17.5),
          QPointF(-6, 17.5), QPointF(-8, 15), QPointF(-8, -4), QPointF(-6, -13)},
         S0);
  for (int i = 0; i < 6; ++i) k.Rect(-8, -10 + i * 5, 15.5, 0.8, S1);
  // Wheelhouse and guns.
  Block(k, -5, -2, 10, 11, P2, P1, P0);
  k.Rect(-4, -1.5, 8, 1.5, GL);
  Turret(k, 0, -10, 4, 8, 1.8, false);
  if (twin)
    Turret(k, 0, 13, 4, -1, 1.6, false);
  else {
    k.Circle(0, 13.5, 2.4, kSteelDark);
    // The one gun here that points backwards: y1 is larger than y0.
    Barrel(k, 0, 13, 17, 1.2, false);
  }
  k.Rect(-1, 9, 2, 2, PN);
  p.restore();
}

void PatrolBoat(Ink& k) {
  k.Oval(-5, 19, 2.2, 1.2, kFoam);
  k.Oval(5, 19, 2.2, 1.2, kFoam);
  k.Poly({QPointF(0, -22), QPointF(6, -12), QPointF(8, 0), QPointF(8, 16), QPointF(5, 19),
          QPointF(-5, 19), QPointF(-8, 16), QPointF(-8, 0), QPointF(-6, -12)},
         P2);
  // Pulled in on the right and at the stern while the left side keeps its line at -8, so the dark
  // hull shows as shade on two sides. The deck below is set in on both sides to leave a rail.
  k.Poly({QPointF(0, -21), QPointF(5, -12), QPointF(7, 0), QPointF(7, 15), QPointF(4.5, 18),
          QPointF(-5, 18), QPointF(-8, 15), QPointF(-8, 0), QPointF(-6, -12)},
         P1);
  k.Poly({QPointF(0, -17), QPointF(4, -10), QPointF(5, 0), QPointF(5, 14), QPointF(-6, 14),
          QPointF(-6, 0), QPointF(-4.5, -10)},
         S0);
  Block(k, -4.5, -4, 9, 9, P2, P1, P0);
  k.Rect(-3.5, -3.5, 7, 1.5, GL);
  k.Circle(0, -11, 2.2, kSteelDark);
  Barrel(k, 0, -11, -19, 1.4, false);
  k.Circle(0, 10, 2.0, kSteelDark);
  k.Rect(-1, 15, 2, 2, PN);
}

// Hovercraft: rubber skirt, lift fans at the back, a turret or a cargo deck.
void HoverTank(Ink& k) {
  // Skirt and body are nested with a margin of 1.5 on all sides, which keeps a rubber edge visible
  // all round.
  k.RoundRect(-13, -20, 26, 40, 7, kRubber);
  k.RoundRect(-11.5, -18.5, 23, 37, 6, P2);
  k.RoundRect(-11.5, -18.5, 22, 36, 6, P1);
  k.Rect(-8, -17.5, 15, 2, P0);
  k.Both([&](double s) {
    k.Circle(s * 6, 12, 4.3, kSteelDark);
    k.Circle(s * 6, 12, 3.4, kSteel);
    k.Bar(s * 6 - 3, 12, s * 6 + 3, 12, 1.0, kSteelDark);
    k.Bar(s * 6, 9, s * 6, 15, 1.0, kSteelDark);
    k.Rect(s * 9 - 1, -18, 2, 1.5, GL);
  });
  Turret(k, 0, -1, 7.5, 15, 2.2, false);
  // Comes after the turret so that this second gun lies on top of it.
  k.Bar(2.8, -7, 2.8, -20, 1.2, kSteelDark);
  Insignia(k, -7, 3, 1.6);
}

void HoverScout(Ink& k) {
  k.Poly({QPointF(0, -21), QPointF(11, 8), QPointF(11, 16), QPointF(-11, 16), QPointF(-11, 8)},
         kRubber);
  k.Poly({QPointF(0, -18.5), QPointF(9.5, 8), QPointF(9.5, 14.5), QPointF(-9.5, 14.5),
          QPointF(-9.5, 8)},
         P2);
  k.Poly({QPointF(0, -18.5), QPointF(8.5, 7), QPointF(8.5, 13.5), QPointF(-9.5, 13.5),
          QPointF(-9.5, 8)},
         P1);
  k.Poly({QPointF(0, -18.5), QPointF(3, -9), QPointF(-3, -9)}, P0);
  k.Oval(0, -3, 3, 5, GL);  // canopy
  // The foam colour serves as the glint on the canopy; a colour of its own would need an entry in
  // Neutrals().
  k.Oval(-0.8, -4, 1.2, 2.2, kFoam);
  k.Circle(0, 10, 3.6, kSteelDark);
  k.Circle(0, 10, 2.8, kSteel);
  k.Bar(-2.6, 10, 2.6, 10, 1, kSteelDark);
  k.Both([&](double s) { Barrel(k, s * 5.5, 4, -6, 1.2, false); });
  k.Rect(-8, 11, 2, 2, M0);
}

void ReconSkimmer(Ink& k) {
  k.Poly({QPointF(0, -23), QPointF(14, 12), QPointF(8, 17), QPointF(-8, 17), QPointF(-14, 12)}, P2);
  k.Poly({QPointF(0, -22), QPointF(13, 11), QPointF(7.5, 16), QPointF(-8, 16), QPointF(-14, 12)},
         P1);
  k.Poly({QPointF(0, -22), QPointF(4, -12), QPointF(-4, -12)}, P0);
  k.Both([&](double s) { k.Bar(s * 3, 4, s * 11, 12, 1.5, S1); });
  k.Oval(0, -4, 2.8, 6, GL);
  k.Oval(-0.8, -6, 1.0, 2.5, kFoam);
  k.Rect(-6, 13, 4, 2.5, kFlame);
  k.Rect(2, 13, 4, 2.5, kFlame);
  // The hot core lies over the flame, one unit in from both sides and shorter, so the orange shows
  // around it and behind it.
  k.Rect(-5, 13, 2, 1.5, kFlameCore);
  k.Rect(3, 13, 2, 1.5, kFlameCore);
}

void FieldGun(Ink& k, bool deployed) {
  // The trails are spread to hold the gun when deployed, and lie side by side for moving
  // otherwise. Wheels and axle follow, so they cover the front of the trails.
  if (deployed) {
    k.Bar(-1.5, 6, -10, 20, 2.4, P2);
    k.Bar(1.5, 6, 10, 20, 2.4, P2);
    k.Rect(-11.5, 19, 3, 2.5, kSteelDark);
    k.Rect(8.5, 19, 3, 2.5, kSteelDark);
  } else {
    k.Bar(-1.3, 6, -1.3, 21, 2.4, P2);
    k.Bar(1.3, 6, 1.3, 21, 2.4, P2);
    k.Rect(-3, 20, 6, 2.5, kSteelDark);
  }
  k.Both([&](double s) { k.RoundRect(s > 0 ? 8 : -11, -1, 3, 9, 1.2, kRubber); });
  k.Rect(-8, 2, 16, 2, kSteelDark);  // axle
  Barrel(k, 0, 4, -23, 2.4, true);
  // Shield.
  k.Poly({QPointF(-9, -3), QPointF(9, -3), QPointF(8, 0.5), QPointF(-8, 0.5)}, P1);
  k.Rect(-9, -3, 18, 1, P0);
  // Drawn over the shield, which itself covers the barrel, so the breech seems to pass through it.
  k.Rect(-2, -4, 4, 8, kSteel);
  if (deployed) {
    k.Rect(-6, 10, 3, 3, S1);
    k.Rect(3, 10, 3, 3, S1);
    k.Circle(-4.5, 11.5, 0.8, M0);
    k.Circle(4.5, 11.5, 0.8, M0);
  }
}

// ---- heavy units (3 x 3) --------------------------------------------------------------------

void HeavyTank(Ink& k) {
  Tracks(k, 14, 8, -29, 28);
  // The hull painted next reaches 14, so of the right skirt's span from 13 to 15 just the outer
  // unit stays visible, along the inside of the track.
  k.Both([&](double s) { k.Rect(s > 0 ? 13 : -15, -22, 2, 46, P2); });  // side skirts
  Hull(k, 14, -28, 27, 5);
  EngineDeck(k, 9, 18);
  k.Rect(-12, 24, 24, 2, kSteelDark);
  // Angular turret.
  Barrel(k, 0, -6, -36, 3.6, true);
  // Turret makes round shapes only, so this one is built by hand with the same layers: a dark
  // outline about one unit larger, shade, main tone and a lit front.
  k.Poly({QPointF(-7.5, -11), QPointF(7.5, -11), QPointF(13, -4.5), QPointF(13, 10.5),
          QPointF(8.5, 16), QPointF(-8.5, 16), QPointF(-13, 10.5), QPointF(-13, -4.5)},
         kOutline);
  k.Poly({QPointF(-7, -10), QPointF(7, -10), QPointF(12, -4), QPointF(12, 10), QPointF(8, 15),
          QPointF(-8, 15), QPointF(-12, 10), QPointF(-12, -4)},
         P2);
  k.Poly({QPointF(-7, -10), QPointF(6, -10), QPointF(11, -4), QPointF(11, 9), QPointF(7.5, 14),
          QPointF(-8, 14), QPointF(-12, 10), QPointF(-12, -4)},
         P1);
  k.Poly({QPointF(-7, -10), QPointF(6, -10), QPointF(11, -4), QPointF(-12, -4)}, P0);
  k.Rect(-4, -12, 8, 3, kSteelDark);  // mantlet
  k.Circle(5, 5, 3.6, S2);
  k.Circle(4.6, 4.6, 2.9, S1);
  Barrel(k, -5, -2, -14, 1.4, false);  // coaxial gun
  k.Rect(-9, 2, 5, 5, S2);
  Antenna(k, -9, 10, 14);
  Insignia(k, 0, -20, 2.6);
}

void SuperHeavyTank(Ink& k) {
  Tracks(k, 14, 8, -27, 26);
  Hull(k, 14, -26.5, 25.5, 6);
  EngineDeck(k, 10, 20);
  Turret(k, 0, 6, 11, 26, 3.8, true);
  // Must follow the main turret, whose long barrel runs along the same centre line to -31; the
  // small turret then sits on top of that barrel.
  Turret(k, 0, -17, 5.5, 12, 1.8, false);
  k.Rect(-12, 14, 4, 4, S1);
  Insignia(k, 9, -8, 2.4);
  Antenna(k, 8, 16, 12);
}

void FortressTank(Ink& k) {
  Tracks(k, 14, 8, -27, 26);
  Hull(k, 14, -26.5, 25.5, 7);
  EngineDeck(k, 11, 22);
  Turret(k, 0, 2, 10, 24, 3.4, true);
  k.Both([&](double s) { Turret(k, s * 9, -19, 4.5, 10, 1.6, false); });
  // The rear pair points forward as well, with muzzles at 17 - 4 - 6 = 7, and their short barrels
  // end beside the main turret.
  k.Both([&](double s) { Turret(k, s * 9, 17, 4.0, 6, 1.4, false); });
  Insignia(k, 0, 24, 2.0);
}

void CommandCrawler(Ink& k) {
  Tracks(k, 14, 8, -27, 26);
  Hull(k, 14, -26.5, 25.5, 6);
  Block(k, -12, -14, 24, 36, P2, P1, P0);
  for (int i = 0; i < 4; ++i) {
    // The same row-by-row layout as the hatches of Transport, here always four: x = -5.5 and 5.5
    // at y = -6 and 6.
    const double x = (i % 2) ? 5.5 : -5.5;
    const double y = -6 + (i / 2) * 12;
    k.Rect(x - 3.5, y - 3.5, 7, 7, P2);
    k.Rect(x - 3, y - 3, 6, 6, S1);
    k.Rect(x - 3, y - 3, 6, 1, S0);
  }
  k.Oval(0, -21, 7, 3.5, S1);  // dish
  k.Oval(0, -21, 5, 2.0, S2);
  k.Circle(0, -21, 1.2, GL);
  // Antenna leans left whatever its position, so the pair is parallel and not mirrored, with tips
  // at x = -15.6 and 4.4.
  Antenna(k, -10, 20, 14);
  Antenna(k, 10, 20, 14);
  k.Circle(0, 24, 3, kSteelDark);
  Barrel(k, 0, 23, 14, 1.6, false);
  Insignia(k, 0, 12, 2.4);
}

void HeavyArtillery(Ink& k, bool deployed) {
  // Drawn first so that the tracks, which cover 14 to 22, hide the inner ends at 15. The pads
  // reach out to 30, within the half width of 37.5 of a 75-pixel cell.
  if (deployed) {
    k.Both([&](double s) {
      k.Bar(s * 15, -10, s * 27, -15, 3.0, kSteelDark);
      k.Rect(s * 27 - 3, -18, 6, 6, kSteel);
      k.Bar(s * 15, 16, s * 26, 20, 3.0, kSteelDark);
      k.Rect(s * 26 - 3, 17, 6, 6, kSteel);
    });
  }
  Tracks(k, 14, 8, -29, 28);
  Hull(k, 14, -28, 27, 5);
  Barrel(k, 0, 0, -34.5, 5.0, true);
  k.Rect(-12, -2, 24, 26, S2);
  k.Rect(-12, -2, 23, 25, S1);
  k.Rect(-12, -2, 23, 2, S0);
  k.Rect(-4, -4, 8, 5, kSteelDark);
  k.Rect(-9, 15, 5, 5, S2);
  Insignia(k, 6, 12, 2.4);
  if (deployed) {
    k.Rect(-6, 25, 12, 2.5, S2);
    for (int i = 0; i < 3; ++i) k.Circle(-4 + i * 4, 26, 1.0, M0);
  }
}

void HeavyHovercraft(Ink& k) {
  k.RoundRect(-20, -28, 40, 56, 10, kRubber);
  k.RoundRect(-18, -26, 36, 52, 9, P2);
  k.RoundRect(-18, -26, 35, 51, 9, P1);
  k.Rect(-12, -25, 24, 3, P0);
  k.Rect(-11, -18, 22, 24, S2);  // cargo deck
  k.Rect(-10, -17, 20, 22, S1);
  for (int i = 0; i < 3; ++i) k.Rect(-10, -13 + i * 7, 20, 1, S2);
  k.Both([&](double s) {
    k.Circle(s * 9, 16, 7, kSteelDark);
    k.Circle(s * 9, 16, 6, kSteel);
    k.Bar(s * 9 - 5, 16, s * 9 + 5, 16, 1.5, kSteelDark);
    k.Bar(s * 9, 11, s * 9, 21, 1.5, kSteelDark);
    k.Circle(s * 9, 16, 1.5, kSteelDark);
    k.Rect(s * 14 - 1.5, -25, 3, 2, GL);
  });
  // Overlaps the rear end of the cargo deck, which stops at 6, and fits between the tops of the
  // two fans.
  Block(k, -5, 4, 10, 6, P2, P1, P0);
  k.Rect(-4, 4.5, 8, 1.5, GL);
  Insignia(k, -13, 0, 2.2);
}

void Walker(Ink& k, bool siege) {
  // Stride: left foot forward, right foot back.
  k.Poly({QPointF(-17, -26), QPointF(-9, -26), QPointF(-8, -13), QPointF(-18, -13)}, kSteelDark);
  k.Rect(-16.5, -25, 7, 3, kSteel);
  k.Poly({QPointF(9, 14), QPointF(18, 14), QPointF(17, 27), QPointF(9, 27)}, kSteelDark);
  k.Rect(10, 24, 6.5, 2, kSteel);
  k.Bar(-13, -14, -8, -3, 4, kSteel);
  k.Bar(13, 14, 8, 3, 4, kSteel);
  // Shoulder weapon pods.
  k.Both([&](double s) {
    const double x = s * 18;
    // Barrels precede the pods that hide their roots. The pods start at y = -9, so 19 units of
    // barrel show normally, but three in the siege form, which carries its main gun in the middle.
    Barrel(k, x - 2, -6, siege ? -12 : -28, 1.8, false);
    Barrel(k, x + 2, -6, siege ? -12 : -28, 1.8, false);
    k.Rect(x - 5.5, -9, 11, 17, S2);
    k.Rect(x - 5.5, -9, 10, 16, S1);
    k.Rect(x - 5.5, -9, 10, 1.5, S0);
    // The right pod alone gets the four dark openings, so the figure is deliberately not
    // symmetrical.
    if (s > 0)
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) k.Circle(x - 2 + c * 4, -4 + r * 5, 1.3, M1);
  });
  // Painted before the torso, which then covers the breech; the shoulder pods lie too far out to
  // touch it.
  if (siege) Barrel(k, 0, -8, -36.5, 4.2, true);
  // Torso and cockpit.
  k.Oval(0.8, 1.5, 13, 12, P2);
  k.Oval(0, 0.5, 12, 11, P1);
  k.Oval(-4, -4, 5, 3, P0);
  k.Poly({QPointF(-6, -8), QPointF(6, -8), QPointF(4, -13), QPointF(-4, -13)}, GL);
  k.Rect(-3, -12, 2, 2, kFoam);
  k.Rect(-8, 5, 16, 2, P2);
  Insignia(k, 6, 2, 2.2);
}

void AssaultWalker(Ink& k) {
  // Four legs splayed from a low body.
  const double legs[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  // Each pair holds the signs of one corner, multiplied by a distance along both axes. Legs run
  // from 6 to 20, the feet are centred on 21 and reach 24.5, and the body drawn next hides the
  // inner part of the legs.
  for (const auto& l : legs) {
    k.Bar(l[0] * 6, l[1] * 6, l[0] * 20, l[1] * 20, 4.0, kSteel);
    k.Rect(l[0] * 21 - 3.5, l[1] * 21 - 3.5, 7, 7, kSteelDark);
  }
  k.Circle(0.8, 0.8, 15, P2);
  k.Circle(0, 0, 14, P1);
  k.Oval(-5, -5, 6, 4, P0);
  Turret(k, 0, 1, 8, 25, 3.0, true);
  k.Both([&](double s) { Barrel(k, s * 11, -8, -18, 1.6, false); });
  k.Rect(-4, 9, 8, 2, GL);
  Insignia(k, -9, 8, 2.2);
}

// The gunboat enlarged for a 3 x 3 cell: its bow at -24 moves to -36, inside the half width of
// 37.5.
void Monitor(Ink& k) { Gunboat(k, 1.5, true); }

// ---- kinds ------------------------------------------------------------------------------------

Trooper TrooperOf(UnitKind kind) {
  // Flags left out of an entry are false. A kind without an entry gets the default outfit, which
  // equals that of the rifleman.
  switch (kind) {
    case UnitKind::rifleman:
      return {Head::helmet, Gun::rifle, Pack::backpack};
    case UnitKind::scout:
      return {Head::cap, Gun::smg, Pack::radio};
    case UnitKind::sniper:
      return {Head::hood, Gun::sniper, Pack::cape};
    case UnitKind::heavyWeaponsTeam:
      return {Head::helmet, Gun::mg, Pack::ammo};
    case UnitKind::rocketTrooper:
      return {Head::helmet, Gun::rocket, Pack::backpack};
    case UnitKind::flamer:
      return {Head::visor, Gun::flamer, Pack::tanks};
    case UnitKind::officer:
      return {Head::beret, Gun::pistol, Pack::none};
    case UnitKind::powerArmour:
      return {Head::visor, Gun::plasma, Pack::backpack, true};
    case UnitKind::medic:
      return {Head::medic, Gun::pistol, Pack::medkit};
    case UnitKind::engineer:
      return {Head::hardHat, Gun::shotgun, Pack::tools};
    case UnitKind::grenadier:
      return {Head::helmet, Gun::launcher, Pack::ammo};
    case UnitKind::commando:
      return {Head::beret, Gun::smg, Pack::backpack};
    case UnitKind::machineGunner:
      return {Head::helmet, Gun::mg, Pack::backpack};
    case UnitKind::laserTrooper:
      return {Head::visor, Gun::laser, Pack::backpack};
    case UnitKind::militia:
      return {Head::bare, Gun::rifle, Pack::none};
    // No weapon, so StandingTrooper shows both hands empty and forward; DrawKind adds the carried
    // tube afterwards.
    case UnitKind::mortarTeam:
      return {Head::helmet, Gun::none, Pack::ammo};
    case UnitKind::marine:
      return {Head::visor, Gun::rifle, Pack::backpack, true};
    case UnitKind::plasmaTrooper:
      return {Head::visor, Gun::plasma, Pack::tanks};
    case UnitKind::assaultTrooper:
      return {Head::visor, Gun::shotgun, Pack::none, true, true};
    case UnitKind::ranger:
      return {Head::hood, Gun::rifle, Pack::cape};
    case UnitKind::cyborg:
      return {Head::cyborg, Gun::laser, Pack::none, true};
    default:
      return {};
  }
}

// Standing infantry are drawn a little larger than lying ones, to fill their square.
constexpr double kStandingScale = 1.2;
// Lying figures are long; this keeps boots and muzzle inside the square.
constexpr double kProneScale = 0.92;

// Expects the origin at the centre of the cell. It scales the painter without restoring it, which
// works because Cell makes a new painter for every figure. Kinds that don't look at `second` are
// drawn the same in both stances.
void DrawKind(Ink& k, UnitKind kind, bool second) {
  switch (kind) {
    case UnitKind::heavyWeaponsTeam:
      if (second) {
        k.painter().scale(kProneScale, kProneScale);
        DeployedGunTeam(k);
      } else {
        k.painter().scale(kStandingScale, kStandingScale);
        StandingTrooper(k, TrooperOf(kind));
      }
      return;
    case UnitKind::mortarTeam:
      if (second)
        DeployedMortar(k);
      else {
        k.painter().scale(kStandingScale, kStandingScale);
        Trooper t = TrooperOf(kind);
        StandingTrooper(k, t);
        // Added after the trooper and in the same scaled coordinates, so the tube lies across the
        // left shoulder and arm.
        k.Bar(-4.5, 6.5, -4.5, -8, 2.4, kSteelDark);  // carried mortar tube
        k.Circle(-4.5, 7, 2.0, kSteel);
      }
      return;
    case UnitKind::robotDrone:
      RobotDrone(k);
      return;
    case UnitKind::scoutBuggy:
      ScoutBuggy(k);
      return;
    case UnitKind::lightTank:
      LightTank(k);
      return;
    case UnitKind::transport:
      Transport(k, 4);
      return;
    case UnitKind::selfPropelledGun:
      SelfPropelledGun(k, second);
      return;
    case UnitKind::gunboat:
      Gunboat(k, 1.0, false);
      return;
    case UnitKind::hoverTank:
      HoverTank(k);
      return;
    case UnitKind::truck:
      Truck(k);
      return;
    case UnitKind::jeep:
      Jeep(k);
      return;
    case UnitKind::armouredCar:
      ArmouredCar(k);
      return;
    case UnitKind::antiAir:
      AntiAir(k);
      return;
    case UnitKind::missileCarrier:
      MissileCarrier(k, second);
      return;
    case UnitKind::halftrack:
      Halftrack(k);
      return;
    case UnitKind::mediumTank:
      MediumTank(k);
      return;
    case UnitKind::tankDestroyer:
      TankDestroyer(k);
      return;
    case UnitKind::hoverScout:
      HoverScout(k);
      return;
    case UnitKind::patrolBoat:
      PatrolBoat(k);
      return;
    case UnitKind::fieldGun:
      FieldGun(k, second);
      return;
    case UnitKind::reconSkimmer:
      ReconSkimmer(k);
      return;
    case UnitKind::heavyTank:
      HeavyTank(k);
      return;
    case UnitKind::walker:
      Walker(k, false);
      return;
    case UnitKind::superHeavyTank:
      SuperHeavyTank(k);
      return;
    case UnitKind::assaultWalker:
      AssaultWalker(k);
      return;
    case UnitKind::heavyArtillery:
      HeavyArtillery(k, second);
      return;
    case UnitKind::commandCrawler:
      CommandCrawler(k);
      return;
    case UnitKind::heavyHovercraft:
      HeavyHovercraft(k);
      return;
    case UnitKind::monitor:
      Monitor(k);
      return;
    case UnitKind::siegeWalker:
      Walker(k, true);
      return;
    case UnitKind::fortressTank:
      FortressTank(k);
      return;
    // Remaining kinds are treated as infantry below. A new vehicle therefore needs its own case,
    // or it is drawn as a soldier in the default outfit.
    default:
      break;
  }
  const Trooper t = TrooperOf(kind);
  // For infantry the second stance means lying down.
  if (second) {
    k.painter().scale(kProneScale, kProneScale);
    ProneTrooper(k, t);
  } else {
    k.painter().scale(kStandingScale, kStandingScale);
    StandingTrooper(k, t);
  }
}

// A dark rim around the figure, so it reads on any ground.
void Outline(QImage& img) {
  const QRgb key = kKey.rgb();
  const QRgb rim = kOutline.rgb();
  // The width serves for both directions, so the image must be square, as the cells are.
  const int n = img.width();
  // The mask is filled before any pixel changes. Testing the image itself while writing would make
  // fresh rim pixels count as part of the figure, and the rim would spread across the cell.
  std::vector<bool> solid(static_cast<std::size_t>(n * n));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) solid[static_cast<std::size_t>(y * n + x)] = img.pixel(x, y) != key;
  auto at = [&](int x, int y) {
    // Positions outside the image count as empty, so border pixels need no special case.
    return x >= 0 && y >= 0 && x < n && y < n && solid[static_cast<std::size_t>(y * n + x)];
  };
  // An empty pixel turns dark if one of its four direct neighbours belongs to the figure; touching
  // at a corner is not enough. Narrow gaps inside a figure are filled by the same rule.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (!at(x, y) && (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1)))
        img.setPixel(x, y, rim);
}

// `size` is the side length in tiles, so a size of 3 gives 75 x 75 pixels.
QImage Cell(int size, UnitKind kind, bool diagonal, bool second) {
  const int n = size * 25;
  QImage img(n, n, QImage::Format_RGB32);
  img.fill(kKey);
  {
    // The inner scope ends the painter before Outline reads and changes the pixels directly.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    // Moving the origin before turning makes the figure rotate about the centre of the cell.
    // Positive angles turn clockwise in Qt, so a figure facing north then faces north-east.
    p.translate(n / 2.0, n / 2.0);
    if (diagonal) p.rotate(45);
    Ink k(p);
    DrawKind(k, kind, second);
  }
  Outline(img);
  return img;
}

// Every pixel must be the key, a base colour or one of the shared colours; anything else means
// a blended edge crept in and would neither recolour nor stay transparent.
void Check(const QImage& sheet, std::string* problem) {
  // Without a place to report to, the whole check is skipped.
  if (!problem) return;
  std::set<QRgb> allowed = {kKey.rgb()};
  for (uint32_t c : art::kBaseColours) allowed.insert(Hex(c).rgb());
  for (const QColor& c : Neutrals()) allowed.insert(c.rgb());
  // The set drops duplicates, so a smaller size than the sum of its sources means two colours
  // coincide. A shared colour equal to a base colour could not be told apart from it when
  // recolouring.
  if (allowed.size() != 1 + art::kBaseColours.size() + Neutrals().size()) {
    *problem = "a shared colour equals a base colour or the key";
    return;
  }
  // The top 40 rows hold the swatches, four rows of 10 pixels, whose scheme colours need not be in
  // the set. The scan stops at the first bad pixel; on success the string is left as it was, so
  // the caller must pass it in empty.
  for (int y = 40; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x)
      if (!allowed.count(sheet.pixel(x, y))) {
        *problem = "unexpected colour " + QColor(sheet.pixel(x, y)).name().toStdString() + " at " +
                   std::to_string(x) + "," + std::to_string(y);
        return;
      }
}

}  // namespace

// `problem` may be null. The sheet is returned even when a problem is found, so the caller has to
// look at the string.
QImage UnitSheet::Render(std::string* problem) {
  QImage sheet(art::kUnitSheetWidth, art::kUnitSheetHeight, QImage::Format_RGB32);
  sheet.fill(kKey);
  QPainter p(&sheet);
  // Swatches: rows 1-8 of each 50 x 10 block, so (0, 0) keeps the key and the pixel read for
  // each colour (row 2) lies inside its swatch.
  const auto schemes = ColourSchemes::All();
  // Sixteen schemes per row, ten colours of 5 pixels each. Scheme 17, colour 3 starts at x = 1 *
  // 50 + 15 = 65 and y = 1 * 10 + 1 = 11.
  for (int k = 0; k < 64; ++k)
    for (int j = 0; j < 10; ++j)
      p.fillRect((k % 16) * 50 + 5 * j, (k / 16) * 10 + 1, 5, 8,
                 Hex(schemes[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)]));
  for (int slot = 0; slot < 50; ++slot) {
    const art::TemplateArt& a = art::kTemplateArt[static_cast<std::size_t>(slot)];
    const int n = a.size * 25;
    for (int stance = 0; stance < 2; ++stance) {
      // A slot without a second stance leaves that place in the key colour.
      if (stance == 1 && a.second == art::SecondStance::none) continue;
      const int x = stance ? art::SecondStanceX(slot) : art::FirstStanceX(slot);
      const int y = stance ? art::SecondStanceY(slot) : art::FirstStanceY(slot);
      // Cells are opaque and bring their key background along, so overlapping positions would
      // erase what was drawn before. The turned cell goes directly to the right of the upright
      // one.
      p.drawImage(x, y, Cell(a.size, a.kind, false, stance == 1));
      p.drawImage(x + n, y, Cell(a.size, a.kind, true, stance == 1));
    }
  }
  // Drawing is ended explicitly so that Check reads a finished image and the sheet is returned
  // with no painter active on it.
  p.end();
  Check(sheet, problem);
  return sheet;
}

}  // namespace ov
