/*
 * Paints the default terrain sheet in code: 1000 square ground tiles, drawn one at a time and
 * copied into one image. Render asks RenderTile for each index; below 100 a fixed table picks the
 * drawing, and from 100 on the picture is worked out from the row and column of the index. A Tile
 * holds one image and its painter, the drawing functions add layers to it from the ground up, and
 * Done closes it. Grounds come from a Mat, a colour ramp over noise, and scattered features take
 * their places from hashes of a seed, so the same seed repeats the same picture. Features near an
 * edge are mostly drawn through Wrapped, which lets a tile continue into its own copy.
 */
#include "TerrainSheet.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <functional>

#include "DefaultArt.h"
#include "TileNoise.h"
#include "modes/TerrainPalette.h"

namespace ov {
namespace {

// Many drawings below use 12.5 as the tile centre and steps that add up to 25, so they only fit a
// tile of 25 pixels.
constexpr int kT = TileNoise::kTile;
constexpr double kPi = 3.14159265358979323846;

// Connection bits for roads, tracks, walls and hedges.
enum Dir : int { N = 1, E = 2, S = 4, W = 8 };

// Goes from a at t = 0 to b at t = 1, and a t outside that range is clamped. The alpha of both
// colours is dropped, so the result is opaque.
QColor Mix(const QColor& a, const QColor& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                          float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Factors above 1 brighten and those below 1 darken. Channels are clamped one by one, so a strong
// factor can shift the hue: 200 times 1.45 stops at 255 while a darker channel still grows in
// full. Alpha is dropped here too.
QColor Scale(const QColor& c, double f) {
  auto q = [f](int v) { return std::clamp(static_cast<int>(std::lround(v * f)), 0, 255); };
  return QColor(q(c.red()), q(c.green()), q(c.blue()));
}

// A ground: a three-colour ramp driven by tiling noise, with per-pixel grain and optional
// relief shading (light from the top left).
struct Mat {
  // The ramp runs from dark through mid to light; Ramp places mid at one half.
  QColor dark, mid, light;
  // Stretches the noise about its middle. At 2.0, noise from 0.25 to 0.75 already covers the whole
  // ramp, and what lies outside is clamped to the end colours.
  double contrast = 2.0;
  // The full width of the random shift per pixel: 0.16 moves a pixel by up to 0.08 either way
  // along the ramp.
  double grain = 0.12;
  // Zero turns the relief off; Texture then skips the slope altogether.
  double bump = 0.0;
  // Decides the pattern. Two grounds with equal seeds have their patches in the same places even
  // if their colours differ.
  uint32_t seed = 1;
};

// Keeps the colours and the other settings but lays the patches out differently. It works on a
// copy, so the shared constants stay as they are.
Mat WithSeed(Mat m, uint32_t seed) {
  m.seed = seed;
  return m;
}

// Colour moods for the variation families.
enum class Mood { plain, autumn, dark, pale, lush };

// Shifts a single colour towards a mood. It is used for the ramp colours of a ground and also for
// leaves, crops and floors, so that what stands on a tile matches it.
QColor Moody(const QColor& c, Mood mood) {
  switch (mood) {
    case Mood::plain:
      return c;
    case Mood::autumn:
      // Half way to a colour with more red and half the blue. The mid grass (82, 126, 46) aims at
      // (122, 126, 23) and ends near (102, 126, 34).
      return Mix(c, QColor(c.red() + 40 > 255 ? 255 : c.red() + 40, c.green(), c.blue() / 2), 0.5);
    case Mood::dark:
      return Scale(c, 0.78);
    case Mood::pale:
      return Mix(c, QColor(200, 205, 210), 0.25);
    case Mood::lush:
      return QColor(std::clamp(c.red() - 10, 0, 255), std::clamp(c.green() + 12, 0, 255), c.blue());
  }
  // Reached only by a value outside the enum; the compiler still wants a return here.
  return c;
}

// Only the ramp changes. Contrast, grain, relief and seed are kept, so a moody ground has the same
// shape as the plain one.
Mat Moody(Mat m, Mood mood) {
  m.dark = Moody(m.dark, mood);
  m.mid = Moody(m.mid, mood);
  m.light = Moody(m.light, mood);
  return m;
}

// The basic grounds. Tiles that show a ground beside a structure use the same seed as the
// plain tile, so they join it without a seam.
const Mat kGrass{{56, 92, 34}, {82, 126, 46}, {120, 160, 64}, 2.2, 0.16, 0.0, 11};
// The values follow the field order of Mat: dark, mid and light colour, then contrast, grain, bump
// and seed.
const Mat kLongGrass{{40, 80, 28}, {66, 114, 38}, {108, 150, 56}, 2.4, 0.22, 0.0, 12};
const Mat kDryGrass{{116, 112, 56}, {150, 144, 76}, {186, 176, 104}, 2.2, 0.16, 0.0, 13};
const Mat kDirt{{96, 70, 45}, {126, 94, 60}, {154, 120, 82}, 1.8, 0.18, 0.6, 14};
const Mat kSand{{194, 168, 114}, {214, 192, 138}, {232, 214, 164}, 1.5, 0.10, 0.7, 15};
const Mat kMud{{58, 44, 30}, {84, 64, 44}, {112, 90, 64}, 2.4, 0.10, 0.9, 16};
const Mat kRough{{92, 80, 64}, {124, 108, 86}, {160, 146, 120}, 2.6, 0.30, 1.2, 17};
// Water has very little grain, since speckled pixels would make it look like solid ground.
const Mat kShallow{{48, 110, 146}, {70, 140, 172}, {112, 180, 204}, 2.0, 0.04, 0.0, 18};
const Mat kDeep{{16, 40, 84}, {26, 60, 112}, {44, 86, 142}, 2.0, 0.04, 0.0, 19};
const Mat kSnow{{188, 200, 216}, {226, 232, 242}, {250, 252, 255}, 1.8, 0.05, 1.0, 20};
const Mat kIce{{150, 194, 218}, {186, 220, 238}, {224, 242, 252}, 1.6, 0.04, 0.0, 21};
const Mat kSwamp{{50, 62, 34}, {74, 86, 46}, {100, 110, 62}, 2.4, 0.16, 0.4, 22};
const Mat kAsphalt{{58, 58, 60}, {74, 74, 77}, {92, 92, 95}, 1.4, 0.22, 0.0, 23};
const Mat kConcrete{{136, 136, 132}, {158, 158, 153}, {180, 180, 174}, 1.4, 0.14, 0.0, 24};
// The strongest relief among these grounds; Cliff raises it further on a copy.
const Mat kRock{{86, 82, 78}, {120, 114, 106}, {164, 158, 148}, 2.6, 0.14, 1.6, 25};
// Low contrast with the highest grain of the list: single pixels vary more than patches do, which
// reads as small stones.
const Mat kGravel{{110, 104, 94}, {140, 134, 122}, {176, 170, 156}, 1.2, 0.55, 0.3, 26};
const Mat kBurnt{{26, 23, 20}, {46, 41, 36}, {72, 64, 55}, 2.4, 0.24, 0.3, 27};
const Mat kShoulder{{104, 96, 80}, {128, 120, 102}, {150, 142, 122}, 1.2, 0.4, 0.0, 28};
const Mat kDarkSoil{{50, 36, 24}, {70, 52, 34}, {92, 70, 48}, 2.0, 0.2, 0.4, 29};
const Mat kLavaCrust{{30, 24, 22}, {52, 40, 34}, {76, 60, 50}, 2.4, 0.14, 1.0, 30};
const Mat kPlank{{96, 64, 36}, {128, 90, 52}, {156, 116, 72}, 1.4, 0.12, 0.0, 31};
const Mat kMetal{{84, 90, 96}, {104, 110, 116}, {130, 136, 142}, 1.2, 0.08, 0.0, 32};
const Mat kMasonry{{72, 66, 62}, {102, 96, 90}, {134, 128, 120}, 1.6, 0.14, 0.0, 33};

// Callers treat the result as a fraction between 0 and 1. The second argument often serves as a
// channel number, so that one feature can draw several unrelated values from one seed.
double Hash(int x, int y, uint32_t seed) { return TileNoise::Hash(x, y, seed); }

QColor Ramp(const Mat& m, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t < 0.5 ? Mix(m.dark, m.mid, t * 2) : Mix(m.mid, m.light, (t - 0.5) * 2);
}

// Renders a ground as a full tile image in two passes. The noise of all pixels comes first,
// because the relief of a pixel needs neighbours on both sides of it.
QImage Texture(const Mat& m) {
  QImage img(kT, kT, QImage::Format_RGB32);
  double h[kT][kT];
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) h[y][x] = TileNoise::Fractal(x + 0.5, y + 0.5, m.seed);
  for (int y = 0; y < kT; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < kT; ++x) {
      // With contrast 2.2, a noise value of 0.6 becomes 0.1 * 2.2 + 0.5 = 0.72. The result may
      // leave the range 0 to 1, and Ramp clamps it at the end.
      double t = (h[y][x] - 0.5) * m.contrast + 0.5;
      // The grain uses a seed of its own, derived from the ground's, so that it doesn't follow the
      // patches. Overflow merely wraps, as the type is unsigned.
      t += (Hash(x, y, m.seed * 7 + 3) - 0.5) * m.grain;
      if (m.bump > 0) {
        // Compares two diagonal neighbours. The indices wrap round the tile, so column 0 reads
        // column 24 and the relief has no break at the edges; kT is added before subtracting 1 to
        // keep the index from going negative.
        const double slope =
            h[(y + kT - 1) % kT][(x + kT - 1) % kT] - h[(y + 1) % kT][(x + 1) % kT];
        t += slope * m.bump * 3.0;
      }
      line[x] = Ramp(m, t).rgb();
    }
  }
  return img;
}

// Runs `draw` at the point and at its copies one tile away, so features near an edge continue
// on the far edge and a tile placed beside itself stays seamless.
void Wrapped(QPointF at, const std::function<void(QPointF)>& draw) {
  // Tries the nine positions of the point in this tile and the eight around it.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      QPointF q = at + QPointF(dx * kT, dy * kT);
      // Copies more than 14 pixels outside can't be seen and are skipped. A feature at x = 2 is
      // also drawn at 27, but not at -23. A feature reaching further than 14 pixels from its point
      // would be cut off at the seam.
      if (q.x() > -14 && q.x() < kT + 14 && q.y() > -14 && q.y() < kT + 14) draw(q);
    }
}

// A random point in the tile for feature i.
QPointF Spot(int i, uint32_t seed) { return {Hash(i, 1, seed) * kT, Hash(i, 2, seed) * kT}; }

// One tile being drawn: the image and a painter that stays open on it from construction until
// Done. Drawing functions may use the painter or write pixels into the image directly, and they
// leave pens and brushes as they last set them, so the next one sets its own.
struct Tile {
  // Declared before the painter so that it outlives it, since members are destroyed in reverse
  // order.
  QImage img{kT, kT, QImage::Format_RGB32};
  QPainter p;
  Tile() {
    img.fill(Qt::black);
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
  }
  // Covers the whole tile, so it has to come before anything that should remain visible.
  void Ground(const Mat& m) { p.drawImage(0, 0, Texture(m)); }
  // The texture brush starts at the painter's origin, not at the path, so the pattern lies where a
  // full tile of the same ground would have it.
  void FillPath(const QPainterPath& path, const Mat& m) { p.fillPath(path, QBrush(Texture(m))); }
  // The last call on a tile. The painter is closed before the image is handed out, and nothing can
  // be drawn after that.
  QImage Done() {
    p.end();
    return img;
  }
};

// Rotates the painter a quarter turn `quarters` times about the tile centre.
void Turn(QPainter& p, int quarters) {
  // The last transform acts on a point first: the centre moves to the origin, the turn happens
  // there, and the centre moves back. The change stays on the painter, so callers put save and
  // restore around it.
  p.translate(12.5, 12.5);
  p.rotate(90.0 * quarters);
  p.translate(-12.5, -12.5);
}

// ---- small features -------------------------------------------------------------------------

void Blades(Tile& t, int count, uint32_t seed, const QColor& dark, const QColor& light,
            double len = 2.5) {
  for (int i = 0; i < count; ++i) {
    // Spot uses hash channels 1 and 2 for the position, so the other traits of a blade start at
    // channel 3.
    const QPointF at = Spot(i, seed);
    const double lean = (Hash(i, 3, seed) - 0.5) * 2.0;
    const QColor c = Hash(i, 4, seed) < 0.55 ? dark : light;
    // Lean and colour are fixed before this point. Choosing them inside would also work only if
    // the copies got equal values; a blade cut by the edge must look the same on both sides.
    Wrapped(at, [&](QPointF q) {
      t.p.setPen(QPen(c, 0.9, Qt::SolidLine, Qt::RoundCap));
      // Up is negative y: a blade rises from its point and tilts up to one pixel to either side.
      t.p.drawLine(q, q + QPointF(lean, -len));
    });
  }
}

void Flowers(Tile& t, int count, uint32_t seed, std::initializer_list<QColor> colours) {
  // Copied into a vector to allow indexing. The list must not be empty, because the next step
  // takes a remainder by its size.
  const std::vector<QColor> cs(colours);
  for (int i = 0; i < count; ++i) {
    const QPointF at = Spot(i, seed);
    // Scales the hash to an index: 0.7 with three colours gives 2.1, so the third. The remainder
    // catches a hash of exactly 1, which would otherwise point past the end.
    const QColor c = cs[static_cast<std::size_t>(Hash(i, 5, seed) * cs.size()) % cs.size()];
    Wrapped(at, [&](QPointF q) {
      t.p.setPen(Qt::NoPen);
      t.p.setBrush(c);
      t.p.drawEllipse(q, 0.9, 0.9);
      t.p.setBrush(QColor(250, 230, 120));
      t.p.drawEllipse(q, 0.35, 0.35);
    });
  }
}

// A lit lump: stones, boulders, rubble. `angular` gives broken, many-sided outlines.
void Stone(QPainter& p, QPointF c, double r, const QColor& base, uint32_t seed, int i,
           bool angular) {
  QPainterPath path;
  // Broken stones get five to seven corners, smooth ones ten, which looks round at this size.
  const int corners = angular ? 5 + static_cast<int>(Hash(i, 6, seed) * 3) : 10;
  for (int k = 0; k < corners; ++k) {
    // Corners sit at even angles plus up to 0.5 radians. Ten corners are 0.63 apart, so the angles
    // still rise from one to the next and the outline doesn't cross itself.
    const double a = 2 * kPi * k / corners + Hash(i, 7 + k, seed) * 0.5;
    const double rr =
        r * (angular ? 0.65 + 0.45 * Hash(i, 20 + k, seed) : 0.85 + 0.2 * Hash(i, 20 + k, seed));
    // Squeezed slightly in height, as if seen at a small angle.
    const QPointF v = c + QPointF(std::cos(a) * rr, std::sin(a) * rr * 0.85);
    if (k == 0)
      path.moveTo(v);
    else
      path.lineTo(v);
  }
  path.closeSubpath();
  p.setPen(Qt::NoPen);
  // The shadow is the same outline moved down and to the right, painted first so that the stone
  // covers most of it.
  p.setBrush(QColor(0, 0, 0, 80));
  p.drawPath(path.translated(r * 0.25 + 0.5, r * 0.3 + 0.5));
  // The centre of the gradient is moved up and to the left, which puts the bright spot on the lit
  // side.
  QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.4);
  g.setColorAt(0, Scale(base, 1.35));
  g.setColorAt(0.55, base);
  g.setColorAt(1, Scale(base, 0.6));
  p.setBrush(g);
  p.setPen(QPen(Scale(base, 0.45), 0.5));
  p.drawPath(path);
}

void Stones(Tile& t, int count, uint32_t seed, double rMin, double rMax, const QColor& base,
            bool angular) {
  for (int i = 0; i < count; ++i) {
    const QPointF at = Spot(i, seed);
    const double r = rMin + (rMax - rMin) * Hash(i, 8, seed);
    const QColor c = Scale(base, 0.85 + 0.3 * Hash(i, 9, seed));
    // The same seed and index go to all copies, so Stone gives them the same outline.
    Wrapped(at, [&](QPointF q) { Stone(t.p, q, r, c, seed, i, angular); });
  }
}

// A deciduous tree crown seen from above: shadow, clumps, light from the top left.
void Tree(QPainter& p, QPointF c, double r, const QColor& leaf, uint32_t seed, int i) {
  // The shadow reaches about 1.4 times the radius from the centre. At the largest radius used,
  // 6.5, that is some 9 pixels and within the margin of Wrapped.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawEllipse(c + QPointF(r * 0.35, r * 0.4), r, r * 0.95);
  // Six overlapping clumps stand in a ring at 0.45 of the radius. Each is 0.5 to 0.65 of it wide,
  // so the crown's edge is lumpy and can reach 1.1 times the radius.
  for (int k = 0; k < 6; ++k) {
    const double a = 2 * kPi * k / 6 + Hash(i, k, seed);
    const QPointF cc = c + QPointF(std::cos(a), std::sin(a)) * (r * 0.45);
    const double rr = r * (0.5 + 0.15 * Hash(i, 10 + k, seed));
    QRadialGradient g(cc - QPointF(rr * 0.4, rr * 0.45), rr * 1.3);
    g.setColorAt(0, Scale(leaf, 1.45));
    g.setColorAt(0.6, leaf);
    g.setColorAt(1, Scale(leaf, 0.55));
    p.setBrush(g);
    p.drawEllipse(cc, rr, rr);
  }
  // A brighter cap goes on last. It hides where the clumps meet in the middle and makes the crown
  // look domed.
  QRadialGradient g(c - QPointF(r * 0.3, r * 0.35), r * 0.8);
  g.setColorAt(0, Scale(leaf, 1.5));
  g.setColorAt(1, Scale(leaf, 0.9));
  p.setBrush(g);
  p.drawEllipse(c - QPointF(r * 0.1, r * 0.1), r * 0.5, r * 0.5);
}

void Trees(Tile& t, int count, uint32_t seed, double rMin, double rMax, const QColor& leaf) {
  for (int i = 0; i < count; ++i) {
    const QPointF at = Spot(i, seed);
    const double r = rMin + (rMax - rMin) * Hash(i, 11, seed);
    const QColor c = Scale(leaf, 0.85 + 0.3 * Hash(i, 12, seed));
    Wrapped(at, [&](QPointF q) { Tree(t.p, q, r, c, seed, i); });
  }
}

// A conifer seen from above: a star of dark needles, optionally dusted with snow.
void Conifer(QPainter& p, QPointF c, double r, const QColor& leaf, bool snowy, uint32_t seed,
             int i) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawEllipse(c + QPointF(r * 0.4, r * 0.45), r * 0.9, r * 0.9);
  // Three stars of shrinking size, at 1.0, 0.7 and 0.4 of the radius, are stacked from the lowest
  // branches to the top.
  for (int ring = 0; ring < 3; ++ring) {
    const double rr = r * (1.0 - ring * 0.3);
    QPainterPath star;
    const int points = 8;
    for (int k = 0; k < points * 2; ++k) {
      // Sixteen points alternate between tip and notch. Each ring is turned by 0.3 radians against
      // the one below, so its tips don't cover the lower ones exactly.
      const double a = kPi * k / points + ring * 0.3 + Hash(i, 30, seed);
      const double d = (k % 2 == 0) ? rr : rr * 0.55;
      const QPointF v = c + QPointF(std::cos(a), std::sin(a)) * d;
      if (k == 0)
        star.moveTo(v);
      else
        star.lineTo(v);
    }
    star.closeSubpath();
    // Upper rings are lighter: the factors are 0.8, 1.02 and 1.24.
    p.setBrush(Scale(leaf, 0.8 + ring * 0.22));
    p.drawPath(star);
    // Snow comes from two overlaps of the star with itself. White fills nearly all of it, then the
    // needle colour goes back on moved down and to the right, which leaves white only along the
    // upper left edges.
    if (snowy) {
      p.setBrush(QColor(236, 242, 250, 200));
      p.drawPath(star.translated(-0.6, -0.6).intersected(star));
      p.setBrush(Scale(leaf, 0.8 + ring * 0.22));
      p.drawPath(star.translated(0.5, 0.5).intersected(star));
    }
  }
}

void Ripples(Tile& t, int count, uint32_t seed, const QColor& c) {
  for (int i = 0; i < count; ++i) {
    const QPointF at = Spot(i, seed);
    const double w = 2.5 + 2.5 * Hash(i, 13, seed);
    Wrapped(at, [&](QPointF q) {
      t.p.setPen(QPen(c, 0.8, Qt::SolidLine, Qt::RoundCap));
      t.p.setBrush(Qt::NoBrush);
      // Qt counts arc angles in sixteenths of a degree. This draws from 20 to 160 degrees, the
      // upper part of a flat ellipse.
      t.p.drawArc(QRectF(q.x() - w, q.y() - 1.2, 2 * w, 2.4), 20 * 16, 140 * 16);
    });
  }
}

// ---- grounds ------------------------------------------------------------------------------

void GrassGround(Tile& t, const Mat& m, int blades = 26) {
  t.Ground(m);
  // The blades depend only on the ground's seed and their number. Tiles that start from the same
  // grass with the default count therefore show the same blades, and roads or hedges join plain
  // grass without a visible change.
  Blades(t, blades, m.seed + 1, Scale(m.dark, 0.85), Scale(m.light, 1.1));
}

void LongGrassGround(Tile& t, const Mat& m) {
  t.Ground(m);
  // More than twice the usual number of blades, and longer ones, over a ground with its own seed.
  Blades(t, 60, m.seed + 1, Scale(m.dark, 0.8), Scale(m.light, 1.15), 4.0);
}

void WaterGround(Tile& t, const Mat& m, bool deep) {
  t.Ground(m);
  // Deep water gets fewer ripples, so that it looks calmer than the shallows.
  Ripples(t, deep ? 4 : 6, m.seed + 2, deep ? Scale(m.light, 1.2) : Scale(m.light, 1.25));
}

void SwampGround(Tile& t, const Mat& m) {
  t.Ground(m);
  // Pools where the noise is high.
  for (int y = 0; y < kT; ++y) {
    auto* line = reinterpret_cast<QRgb*>(t.img.scanLine(y));
    for (int x = 0; x < kT; ++x) {
      const double n = TileNoise::Smooth(x + 0.5, y + 0.5, 4, m.seed + 5);
      // The pool deepens over a short range: the blend starts at 0.4 where the noise passes 0.58
      // and reaches its full 0.9 near 0.705. It mixes with the pixel already there, so the ground
      // has to be drawn first.
      if (n > 0.58) {
        const double d = std::min(1.0, (n - 0.58) * 8);
        line[x] = Mix(QColor(line[x]), QColor(38, 58, 50), 0.4 + 0.5 * d).rgb();
      }
    }
  }
  // Set once for all reeds; the three strokes below share it.
  t.p.setPen(QPen(QColor(150, 160, 90), 0.8, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 10; ++i) {
    const QPointF at = Spot(i, m.seed + 6);
    Wrapped(at, [&](QPointF q) {
      t.p.drawLine(q, q + QPointF(-0.8, -3.5));
      t.p.drawLine(q, q + QPointF(0.9, -3.0));
      t.p.drawLine(q, q + QPointF(0.1, -4.0));
    });
  }
}

void IceGround(Tile& t, const Mat& m) {
  t.Ground(m);
  t.p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 5; ++i) {
    QPointF a = Spot(i, m.seed + 9);
    QPainterPath crack(a);
    for (int k = 0; k < 3; ++k) {
      // Walks three steps from the starting point, each up to 5 pixels along either axis.
      a += QPointF((Hash(i, k, m.seed) - 0.5) * 10, (Hash(i, k + 5, m.seed) - 0.5) * 10);
      crack.lineTo(a);
    }
    Wrapped(Spot(i, m.seed + 9), [&](QPointF q) {
      // The crack was built once in tile coordinates. The difference to its starting point is zero
      // for the tile itself and a whole tile for a copy, so the copies have the same shape.
      const QPointF off = q - Spot(i, m.seed + 9);
      t.p.setPen(QPen(QColor(250, 254, 255), 0.9));
      t.p.drawPath(crack.translated(off));
      // A darker line half a pixel lower gives the crack some depth.
      t.p.setPen(QPen(QColor(120, 160, 190, 160), 0.6));
      t.p.drawPath(crack.translated(off + QPointF(0.6, 0.6)));
    });
  }
}

void LavaGround(Tile& t, uint32_t seed, double heat) {
  t.Ground(WithSeed(kLavaCrust, seed));
  for (int y = 0; y < kT; ++y) {
    auto* line = reinterpret_cast<QRgb*>(t.img.scanLine(y));
    for (int x = 0; x < kT; ++x) {
      // Coarse noise gives the course of the cracks and finer noise roughens it. The weights add
      // up to 1, so the middle stays at 0.5.
      const double n = TileNoise::Smooth(x + 0.5, y + 0.5, 4, seed + 3) * 0.7 +
                       TileNoise::Smooth(x + 0.5, y + 0.5, 9, seed + 4) * 0.3;
      // Glowing cracks follow the line where the noise crosses 0.5. More heat lowers the factor
      // and widens them: at heat 0 the glow ends 0.071 from the middle, at 0.6 it ends 0.096 from
      // it.
      const double ridge = 1.0 - std::min(1.0, std::fabs(n - 0.5) * (14 - heat * 6));
      if (ridge > 0) {
        // Red at the rim of a crack, yellow at its core.
        const QColor hot = Mix(QColor(200, 50, 10), QColor(255, 210, 80), ridge);
        line[x] = Mix(QColor(line[x]), hot, std::min(1.0, ridge * 1.6)).rgb();
      }
    }
  }
}

void CropGround(Tile& t, const QColor& crop, uint32_t seed) {
  t.Ground(WithSeed(kDirt, seed));
  for (int row = 0; row < 5; ++row) {
    // Five rows, 5 pixels apart, with a dark furrow along the left of each.
    const double x = row * 5 + 2.5;
    t.p.setPen(Qt::NoPen);
    t.p.setBrush(QColor(70, 50, 32));
    t.p.drawRect(QRectF(x - 2.5, 0, 1.2, kT));
    for (int k = 0; k < 8; ++k) {
      // Eight plants at an eighth of the tile each, moved down by up to 1.2 pixels so that they
      // don't look machine-placed.
      const double y = k * 3.125 + Hash(row, k, seed) * 1.2;
      t.p.setBrush(Scale(crop, 0.8 + 0.4 * Hash(row, k + 9, seed)));
      t.p.drawEllipse(QPointF(x + 0.2, y), 1.6, 1.5);
    }
  }
}

void Cobbles(Tile& t, const QColor& base, uint32_t seed) {
  // This dark fill is what shows between the stones as joints; the stones leave one pixel free.
  t.img.fill(Scale(base, 0.45));
  t.p.setPen(Qt::NoPen);
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 6; ++col) {
      // Odd rows start half a stone further left. The sixth column is there to fill the gap this
      // leaves at the right edge.
      const double x = col * 5 - (row % 2) * 2.5;
      const double y = row * 5;
      const QColor c = Scale(base, 0.8 + 0.4 * Hash(col, row, seed));
      QRadialGradient g(QPointF(x + 1.5, y + 1.5), 4);
      g.setColorAt(0, Scale(c, 1.25));
      g.setColorAt(1, Scale(c, 0.8));
      t.p.setBrush(g);
      t.p.drawRoundedRect(QRectF(x + 0.5, y + 0.5, 4.0, 4.0), 1.4, 1.4);
    }
}

void Slabs(Tile& t, const Mat& m, double size, const QColor& joint) {
  t.Ground(m);
  t.p.setPen(QPen(joint, 0.7));
  // Lines sit 0.3 inside the left and top edge. The last step, at 25, falls outside the tile,
  // where the neighbour draws its own first line, so the joint isn't doubled.
  for (double v = 0; v <= kT; v += size) {
    t.p.drawLine(QPointF(v + 0.3, 0), QPointF(v + 0.3, kT));
    t.p.drawLine(QPointF(0, v + 0.3), QPointF(kT, v + 0.3));
  }
}

void FloorTiles(Tile& t, const QColor& a, const QColor& b) {
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      const QColor c = ((x + y) % 2) ? a : b;
      // The slight variation in brightness uses a fixed seed, so tiled floors of all colours share
      // it.
      t.p.fillRect(QRectF(x * 5, y * 5, 5, 5), Scale(c, 0.95 + 0.1 * Hash(x, y, 77)));
    }
  t.p.setPen(QPen(Scale(a, 0.6), 0.5));
  for (int v = 0; v <= kT; v += 5) {
    t.p.drawLine(QPointF(v + 0.25, 0), QPointF(v + 0.25, kT));
    t.p.drawLine(QPointF(0, v + 0.25), QPointF(kT, v + 0.25));
  }
}

void Planks(Tile& t, const Mat& m, bool acrossTile) {
  t.Ground(m);
  t.p.save();
  // Only the lines are turned; the wood texture below them stays as Ground drew it.
  if (acrossTile) Turn(t.p, 1);
  t.p.setPen(QPen(Scale(m.dark, 0.6), 0.7));
  for (int k = 0; k <= 5; ++k) t.p.drawLine(QPointF(k * 5 + 0.3, -1), QPointF(k * 5 + 0.3, kT + 1));
  for (int k = 0; k < 5; ++k) {
    // Staggers the butt joints. The five planks get theirs at 3, 17.5, 7, 21.5 and 11, so no two
    // neighbours line up.
    const double y = 3 + 12.5 * ((k * 3) % 2) + k * 2;
    t.p.drawLine(QPointF(k * 5, y), QPointF(k * 5 + 5, y));
  }
  t.p.restore();
}

void Carpet(Tile& t, const QColor& c, const QColor& pattern) {
  t.img.fill(c);
  t.p.setPen(QPen(pattern, 0.9));
  t.p.setBrush(Qt::NoBrush);
  QPolygonF diamond({QPointF(12.5, 4), QPointF(21, 12.5), QPointF(12.5, 21), QPointF(4, 12.5)});
  t.p.drawPolygon(diamond);
  t.p.setBrush(pattern);
  t.p.drawEllipse(QPointF(12.5, 12.5), 2, 2);
  // Only a quarter of each corner dot falls on the tile. Four carpet tiles laid together complete
  // it.
  for (double v : {0.0, 25.0})
    for (double u : {0.0, 25.0}) t.p.drawEllipse(QPointF(u, v), 2.5, 2.5);
}

void MetalDeck(Tile& t, const Mat& m) {
  t.Ground(m);
  t.p.setPen(Qt::NoPen);
  // Tread: short raised bars alternating direction.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const QPointF c(x * 2.5 + 1.25, y * 2.5 + 1.25);
      t.p.setBrush(Scale(m.light, 1.1));
      t.p.save();
      t.p.translate(c);
      // Neighbouring bars lean opposite ways. The save and restore around them keep the turns from
      // adding up.
      t.p.rotate(((x + y) % 2) ? 45 : -45);
      t.p.drawRect(QRectF(-0.9, -0.3, 1.8, 0.6));
      t.p.restore();
    }
  t.p.setPen(QPen(Scale(m.dark, 0.6), 0.8));
  // Seams at 0.4 and 12.9 split the tile into four plates of 12.5, and the spacing continues into
  // the next tile.
  t.p.drawLine(QPointF(0.4, 0), QPointF(0.4, kT));
  t.p.drawLine(QPointF(0, 0.4), QPointF(kT, 0.4));
  t.p.drawLine(QPointF(12.9, 0), QPointF(12.9, kT));
  t.p.drawLine(QPointF(0, 12.9), QPointF(kT, 12.9));
  t.p.setPen(Qt::NoPen);
  t.p.setBrush(Scale(m.light, 1.3));
  // These positions keep the rivets a little over 2 pixels from the seams on either side.
  for (double v : {2.5, 10.5, 15.0, 23.0})
    for (double u : {2.5, 10.5, 15.0, 23.0}) t.p.drawEllipse(QPointF(u, v), 0.6, 0.6);
}

// Water against land: `depth(x, y)` > 0 is water. Sand lines the shore; the land and the water
// use the plain tiles' textures, so shore tiles join plain grass and water cleanly.
void Shore(Tile& t, const Mat& land, const Mat& water,
           const std::function<double(double, double)>& depth, bool sandy = true) {
  // All three grounds are rendered in full and then picked from pixel by pixel. The whole tile
  // gets overwritten, so no ground needs to be drawn before.
  const QImage l = Texture(land);
  const QImage w = Texture(water);
  const QImage s = Texture(WithSeed(kSand, land.seed + 40));
  for (int y = 0; y < kT; ++y) {
    auto* line = reinterpret_cast<QRgb*>(t.img.scanLine(y));
    for (int x = 0; x < kT; ++x) {
      const double d = depth(x + 0.5, y + 0.5);
      QColor c;
      // Clear of the foam, the bottom still shows through: 0.45 sand at depth 0.8, fading to none
      // at 3.8, beyond which the pixel equals the plain water tile.
      if (d > 0.8) {
        c = Mix(QColor(w.pixel(x, y)), QColor(s.pixel(x, y)),
                std::max(0.0, 0.45 - (d - 0.8) * 0.15));
      } else if (d > 0) {
        c = QColor(236, 244, 246);  // foam
        // From pure foam at the waterline to half water at depth 0.8.
        c = Mix(c, QColor(w.pixel(x, y)), d / 0.8 * 0.5);
      } else if (sandy && d > -3.5) {
        c = QColor(s.pixel(x, y));
        // The last pixel of sand before the water is darker, as if wet.
        if (d > -1.0) c = Scale(c, 0.88);
      } else {
        c = QColor(l.pixel(x, y));
        // One more pixel of land is dusted with sand to soften the edge. Without `sandy`, the land
        // runs right up to the foam.
        if (sandy && d > -4.5) c = Mix(c, QColor(s.pixel(x, y)), 0.4);
      }
      line[x] = c.rgb();
    }
  }
}

// Two full waves across the tile, one pixel high. It is zero at both ends when there is no phase,
// so the waterline of one shore tile meets that of the next.
double Wave(double u, double phase = 0) { return 1.0 * std::sin(2 * kPi * (u / kT) * 2 + phase); }

// ---- structures ---------------------------------------------------------------------------

// The region of a band 9 (`half` each side of the centre) wide that joins the tile centre to each
// connected edge.
QPainterPath Arms(int mask, double half) {
  QPainterPath path;
  // The rectangles overlap in the middle. The default odd-even rule would punch holes there;
  // winding fill treats them as one area.
  path.setFillRule(Qt::WindingFill);
  const double a = 12.5 - half;
  const double b = 12.5 + half;
  path.addRect(QRectF(a, a, b - a, b - a));
  // This arm ends at 0.5 + 2 * half, while the centre square starts at 12.5 - half. The two meet
  // only if half is at least 4. The narrowest band used is the wall's 4.5, where the arm ends at
  // 9.5 and the square starts at 8.
  if (mask & N) path.addRect(QRectF(a, -1, b - a, 13.5 + half - a + 0.5));
  if (mask & S) path.addRect(QRectF(a, a, b - a, kT + 1 - a));
  if (mask & W) path.addRect(QRectF(-1, a, b + 1, b - a));
  if (mask & E) path.addRect(QRectF(a, a, kT + 1 - a, b - a));
  // Merges the rectangles into one outline. Drawn as they are, their inner edges would show as
  // lines across the band.
  return path.simplified();
}

// True only for exactly two sides that meet at a corner. Straight pieces, junctions and crossings
// go to Arms.
bool IsBend(int mask) {
  return mask == (N | E) || mask == (E | S) || mask == (S | W) || mask == (W | N);
}

// The tile corner between the two connected sides, which is the centre of the curve. The last
// return stands for west and north, so the mask must have passed IsBend.
QPointF BendCorner(int mask) {
  if (mask == (N | E)) return {kT, 0};
  if (mask == (E | S)) return {kT, kT};
  if (mask == (S | W)) return {0, kT};
  return {0, 0};
}

QPainterPath BendBand(int mask, double half) {
  const QPointF c = BendCorner(mask);
  QPainterPath outer, inner;
  // The ring around the corner has its middle at radius 12.5, so it crosses both edges at their
  // centre and meets a straight band of equal width there. The half width has to stay below 12.5
  // to leave an inner circle.
  outer.addEllipse(c, 12.5 + half, 12.5 + half);
  inner.addEllipse(c, 12.5 - half, 12.5 - half);
  QPainterPath tile;
  // One pixel larger than the tile, so that an outline along the cut falls outside the picture.
  tile.addRect(QRectF(-1, -1, kT + 2, kT + 2));
  return outer.subtracted(inner).intersected(tile);
}

QPainterPath Band(int mask, double half) {
  // Roads, tracks and hedges curve through this choice. Walls call Arms directly and keep square
  // corners.
  return IsBend(mask) ? BendBand(mask, half) : Arms(mask, half);
}

// Centre markings of a paved road: dashes along each straight arm, or along the bend.
void RoadMarks(QPainter& p, int mask, const QColor& c) {
  QPen pen(c, 1.1, Qt::CustomDashLine, Qt::FlatCap);
  // Qt measures dashes in pen widths, hence the division by 1.1. A dash of 6 and a gap of 6.5 make
  // 12.5 pixels, which fits a straight tile exactly twice.
  pen.setDashPattern({6.0 / 1.1, 6.5 / 1.1});
  p.setBrush(Qt::NoBrush);
  if (IsBend(mask)) {
    const QPointF k = BendCorner(mask);
    QPainterPath arc;
    // Qt angles start at three o'clock and run counter-clockwise. A bend from north to east curves
    // round the top right corner, so its quarter goes from 180 degrees, left of the corner, to
    // 270, below it.
    const double start = mask == (N | E) ? 180 : mask == (E | S) ? 90 : mask == (S | W) ? 0 : 270;
    arc.arcMoveTo(QRectF(k.x() - 12.5, k.y() - 12.5, 25, 25), start);
    arc.arcTo(QRectF(k.x() - 12.5, k.y() - 12.5, 25, 25), start, 90);
    pen.setDashOffset(-3.0 / 1.1);
    p.setPen(pen);
    p.drawPath(arc);
    return;
  }
  const bool straightNS = mask == (N | S);
  const bool straightEW = mask == (E | W);
  p.setPen(pen);
  pen.setDashOffset(-3.0 / 1.1);
  // The painter keeps its own copy of the pen, so the offset takes effect only with this call. It
  // delays the first dash by 3 pixels: dashes lie at 3 to 9 and 15.5 to 21.5, and the short gaps
  // at the ends add up to one normal gap with the next tile.
  p.setPen(pen);
  if (straightNS) p.drawLine(QPointF(12.5, 0), QPointF(12.5, kT));
  if (straightEW) p.drawLine(QPointF(0, 12.5), QPointF(kT, 12.5));
  if (!straightNS && !straightEW) {
    // Junctions: stop lines where arms meet the crossing.
    p.setPen(QPen(c, 1.0));
    if (mask & N) p.drawLine(QPointF(12.5, 0), QPointF(12.5, 2.5));
    if (mask & S) p.drawLine(QPointF(12.5, 22.5), QPointF(12.5, kT));
    if (mask & W) p.drawLine(QPointF(0, 12.5), QPointF(2.5, 12.5));
    if (mask & E) p.drawLine(QPointF(22.5, 12.5), QPointF(kT, 12.5));
  }
}

void Road(Tile& t, const Mat& ground, int mask, bool grassy = true) {
  if (grassy)
    GrassGround(t, ground);
  else
    t.Ground(ground);
  // The wider band goes first. The asphalt then covers all but 2 pixels of shoulder on each side.
  t.FillPath(Band(mask, 10.5), kShoulder);
  t.FillPath(Band(mask, 8.5), kAsphalt);
  t.p.setPen(QPen(QColor(150, 150, 146), 0.6));
  t.p.setBrush(Qt::NoBrush);
  // Just inside the edge of the asphalt, so that the pale line lies on the road and not on the
  // shoulder.
  t.p.drawPath(Band(mask, 8.4));
  RoadMarks(t.p, mask, QColor(226, 206, 92));
}

void DirtTrack(Tile& t, const Mat& ground, int mask) {
  GrassGround(t, ground);
  // A different seed from the plain dirt tile, so the track doesn't repeat its patches.
  t.FillPath(Band(mask, 8.0), WithSeed(kDirt, kDirt.seed + 50));
  // Wheel ruts.
  t.p.save();
  // The ruts of a bend are drawn as whole circles, and the clip keeps only what lies on the track.
  t.p.setClipPath(Band(mask, 8.0));
  t.p.setBrush(Qt::NoBrush);
  t.p.setPen(QPen(QColor(74, 52, 32, 170), 1.3));
  if (IsBend(mask)) {
    const QPointF k = BendCorner(mask);
    // The same distances as the straight ruts. A circle of radius 8 or 17 round a corner meets the
    // edges 8 or 17 pixels along, where the next tile's ruts begin.
    for (double r : {8.0, 17.0}) t.p.drawEllipse(k, r, r);
  } else {
    if (mask & (N | S)) {
      for (double x : {8.0, 17.0}) {
        // A rut runs to the edge only where the track does; otherwise it stops at the line of the
        // crossing rut.
        const double y0 = (mask & N) ? 0 : 8;
        const double y1 = (mask & S) ? kT : 17;
        t.p.drawLine(QPointF(x, y0), QPointF(x, y1));
      }
    }
    if (mask & (E | W)) {
      for (double y : {8.0, 17.0}) {
        const double x0 = (mask & W) ? 0 : 8;
        const double x1 = (mask & E) ? kT : 17;
        t.p.drawLine(QPointF(x0, y), QPointF(x1, y));
      }
    }
  }
  t.p.restore();
}

// A wall band over a floor; `opening` adds a window (1) or door (2) to a straight wall.
void Wall(Tile& t, int mask, const Mat& stone, int opening,
          const std::function<void(Tile&)>& floor) {
  // The floor fills the whole tile first, so it shows on both sides of the wall.
  floor(t);
  const QPainterPath band = Arms(mask, 4.5);
  t.p.setPen(Qt::NoPen);
  t.p.setBrush(QColor(0, 0, 0, 90));
  t.p.drawPath(band.translated(1.5, 1.8));
  t.FillPath(band, stone);
  // Block joints: staggered courses of stones.
  t.p.save();
  t.p.setClipPath(band);
  t.p.setPen(QPen(Scale(stone.dark, 0.7), 0.55));
  // Six courses of 4.17 cover the 25 pixels. Odd courses are moved by half a stone, and the clip
  // cuts the joints to the wall.
  for (int row = 0; row < 6; ++row) {
    const double y = row * 4.17;
    t.p.drawLine(QPointF(0, y), QPointF(kT, y));
    for (int k = 0; k < 6; ++k) {
      const double x = k * 5 + (row % 2) * 2.5;
      t.p.drawLine(QPointF(x, y), QPointF(x, y + 4.17));
    }
  }
  t.p.restore();
  t.p.setBrush(Qt::NoBrush);
  t.p.setPen(QPen(Scale(stone.light, 1.25), 0.8));
  // The overlap with a moved copy puts a light line just inside the upper left edges. Its lower
  // right part falls on the wall's own edge, where the dark outline drawn next covers it.
  t.p.drawPath(band.translated(0.6, 0.6).intersected(band));
  t.p.setPen(QPen(QColor(30, 28, 26), 0.9));
  t.p.drawPath(band);
  if (opening == 0) return;
  t.p.save();
  // Openings are laid out for a wall running east to west and turned for the other direction. They
  // suit straight walls only, which is how BasicTile uses them.
  if (mask == (N | S)) Turn(t.p, 1);
  if (opening == 1) {  // window: a glass pane set in the middle of the wall
    t.p.fillRect(QRectF(5, 8, 15, 9), Scale(stone.mid, 0.8));
    QLinearGradient g(QPointF(5, 10.5), QPointF(20, 14.5));
    g.setColorAt(0, QColor(196, 232, 250));
    g.setColorAt(0.5, QColor(120, 180, 220));
    g.setColorAt(1, QColor(170, 214, 240));
    t.p.fillRect(QRectF(6, 10.8, 13, 3.4), g);
    t.p.setPen(QPen(QColor(60, 60, 64), 0.7));
    t.p.drawRect(QRectF(6, 10.8, 13, 3.4));
    t.p.drawLine(QPointF(12.5, 10.8), QPointF(12.5, 14.2));
  } else {  // door: a wooden leaf between two posts
    t.p.save();
    // Cuts the doorway by painting the floor again over the wall. The painter may be turned and is
    // clipped at this point, so `floor` must draw through it alone; a floor that fills the image
    // directly would wipe out the wall.
    t.p.setClipRect(QRectF(7, 7, 11, 11));
    floor(t);
    t.p.restore();
    t.p.fillRect(QRectF(7, 8, 11, 9), QColor(0, 0, 0, 50));
    t.p.setPen(Qt::NoPen);
    QLinearGradient g(QPointF(7, 0), QPointF(18, 0));
    g.setColorAt(0, QColor(150, 98, 52));
    g.setColorAt(1, QColor(104, 66, 34));
    t.p.fillRect(QRectF(7, 10.3, 11, 4.4), g);
    t.p.setPen(QPen(QColor(64, 40, 22), 0.7));
    t.p.drawRect(QRectF(7, 10.3, 11, 4.4));
    t.p.drawLine(QPointF(12.5, 10.3), QPointF(12.5, 14.7));
    t.p.setBrush(QColor(230, 200, 90));
    t.p.setPen(Qt::NoPen);
    t.p.drawEllipse(QPointF(15.8, 12.5), 0.7, 0.7);
    // The posts go on last, on both sides of the gap from 7 to 18, and hide the cut ends of the
    // wall.
    t.p.fillRect(QRectF(5, 8, 2, 9), Scale(stone.mid, 0.9));
    t.p.fillRect(QRectF(18, 8, 2, 9), Scale(stone.mid, 0.9));
  }
  t.p.restore();
}

void Bridge(Tile& t, bool eastWest) {
  // Drawn before the turn, so the water matches the plain shallow tile whichever way the bridge
  // runs.
  WaterGround(t, kShallow, false);
  t.p.save();
  if (eastWest) Turn(t.p, 1);
  t.p.fillRect(QRectF(3.5, 0, 20, kT), QColor(0, 0, 0, 70));  // shadow on the water
  QLinearGradient g(QPointF(4, 0), QPointF(21, 0));
  g.setColorAt(0, QColor(150, 108, 66));
  g.setColorAt(1, QColor(120, 84, 48));
  t.p.fillRect(QRectF(4, 0, 17, kT), g);
  t.p.setPen(QPen(QColor(78, 52, 28), 0.7));
  // Boards an eighth of the tile apart, so their rhythm carries on over a longer bridge.
  for (int k = 0; k <= 8; ++k)
    t.p.drawLine(QPointF(4, k * 3.125 + 0.3), QPointF(21, k * 3.125 + 0.3));
  t.p.setPen(Qt::NoPen);
  t.p.fillRect(QRectF(3, 0, 2, kT), QColor(92, 62, 34));
  t.p.fillRect(QRectF(20, 0, 2, kT), QColor(92, 62, 34));
  t.p.setBrush(QColor(70, 46, 24));
  // The posts are half a tile apart for the same reason.
  for (double y : {3.0, 15.5}) {
    t.p.drawRect(QRectF(2.5, y, 3, 3));
    t.p.drawRect(QRectF(19.5, y, 3, 3));
  }
  t.p.restore();
}

void Rubble(Tile& t, const Mat& ground, uint32_t seed, const QColor& chunk) {
  t.Ground(ground);
  // Small pieces first, so that the larger ones from the next line lie on top of them.
  Stones(t, 14, seed, 1.0, 2.4, Scale(chunk, 0.9), true);
  Stones(t, 6, seed + 1, 2.2, 3.6, chunk, true);
  t.p.setPen(Qt::NoPen);
  for (int i = 0; i < 30; ++i) {
    const QPointF at = Spot(i, seed + 2);
    t.p.setBrush(Scale(chunk, 0.6 + 0.6 * Hash(i, 1, seed)));
    t.p.drawEllipse(at, 0.45, 0.45);
  }
}

void Crater(Tile& t, const Mat& ground, double r, uint32_t seed) {
  t.Ground(ground);
  const QPointF c(12.5, 12.5);
  QRadialGradient rim(c, r + 3.5);
  rim.setColorAt(0, QColor(0, 0, 0, 0));
  // Gradient stops are fractions of the outer radius r + 3.5, so the edge of the crater lies at r
  // / (r + 3.5), which is 0.70 for r = 8. The dark ring sits just inside it, and the thrown-up
  // earth fades to nothing at 1.
  rim.setColorAt(r / (r + 3.5) * 0.85, QColor(60, 46, 34, 200));
  rim.setColorAt(r / (r + 3.5), QColor(170, 146, 110, 230));
  rim.setColorAt(1, QColor(140, 116, 86, 0));
  t.p.setPen(Qt::NoPen);
  t.p.setBrush(rim);
  // At r = 9, the largest radius in use, the rim ends exactly 12.5 pixels from the centre, at the
  // tile's edge.
  t.p.drawEllipse(c, r + 3.5, r + 3.5);
  QRadialGradient pit(c + QPointF(1.5, 1.8), r);
  pit.setColorAt(0, QColor(24, 18, 14));
  pit.setColorAt(0.6, QColor(54, 40, 28));
  pit.setColorAt(1, QColor(92, 72, 52));
  t.p.setBrush(pit);
  t.p.drawEllipse(c, r * 0.82, r * 0.82);
  // Lit inner slope on the far (south-east) side.
  t.p.setBrush(Qt::NoBrush);
  t.p.setPen(QPen(QColor(150, 124, 92, 160), 1.2));
  // Starts at -80 degrees and spans 120, so it ends at 40.
  t.p.drawArc(QRectF(c.x() - r * 0.75, c.y() - r * 0.75, r * 1.5, r * 1.5), -80 * 16, 120 * 16);
  // Debris lies 2 to 5 pixels beyond the rim. It isn't repeated on the far side, because a crater
  // stands alone on its tile.
  for (int i = 0; i < 8; ++i) {
    const double a = Hash(i, 1, seed) * 2 * kPi;
    const double d = r + 2 + Hash(i, 2, seed) * 3;
    Stone(t.p, c + QPointF(std::cos(a) * d, std::sin(a) * d), 0.9 + Hash(i, 3, seed),
          QColor(110, 96, 80), seed, i, true);
  }
}

void Sandbags(Tile& t, bool northSouth) {
  GrassGround(t, kGrass);
  t.p.save();
  if (northSouth) Turn(t.p, 1);
  t.p.fillRect(QRectF(0, 8.5, kT, 10), QColor(0, 0, 0, 60));
  for (int row = 0; row < 2; ++row)
    for (int k = -1; k < 5; ++k) {
      // The bags repeat every quarter of a tile. The second row is moved by half a bag, and
      // starting at -1 fills the space this leaves on the left.
      const QRectF bag(k * 6.25 + row * 3.1, 7.5 + row * 4.5, 6.0, 4.6);
      QLinearGradient g(bag.topLeft(), bag.bottomLeft());
      g.setColorAt(0, QColor(204, 186, 136));
      g.setColorAt(1, QColor(146, 128, 86));
      t.p.setBrush(g);
      t.p.setPen(QPen(QColor(104, 90, 60), 0.6));
      t.p.drawRoundedRect(bag, 2.0, 2.0);
    }
  t.p.restore();
}

void Trench(Tile& t, bool northSouth) {
  t.Ground(kDirt);
  t.p.save();
  if (northSouth) Turn(t.p, 1);
  t.p.setPen(Qt::NoPen);
  // The bands reach one pixel beyond the tile at both ends, so smoothing leaves no pale edge where
  // two trench tiles meet.
  t.p.fillRect(QRectF(-1, 5, kT + 2, 3), QColor(160, 130, 92));  // parapet, lit
  t.p.fillRect(QRectF(-1, 17, kT + 2, 3), QColor(110, 84, 56));  // parados, shaded
  t.p.fillRect(QRectF(-1, 8, kT + 2, 9), QColor(40, 30, 22));
  t.p.fillRect(QRectF(-1, 10, kT + 2, 5), QColor(96, 68, 40));  // duckboards
  t.p.setPen(QPen(QColor(56, 38, 22), 0.6));
  for (int k = 0; k <= 8; ++k) t.p.drawLine(QPointF(k * 3.125, 10), QPointF(k * 3.125, 15));
  t.p.restore();
}

void Fence(Tile& t, bool northSouth) {
  GrassGround(t, kGrass);
  t.p.save();
  if (northSouth) Turn(t.p, 1);
  t.p.setPen(QPen(QColor(0, 0, 0, 90), 2.2));
  t.p.drawLine(QPointF(-1, 14.6), QPointF(kT + 1, 14.6));
  t.p.setPen(QPen(QColor(168, 124, 76), 1.6));
  t.p.drawLine(QPointF(-1, 11.2), QPointF(kT + 1, 11.2));
  t.p.setPen(QPen(QColor(126, 90, 52), 1.6));
  t.p.drawLine(QPointF(-1, 13.2), QPointF(kT + 1, 13.2));
  t.p.setPen(QPen(QColor(60, 40, 22), 0.6));
  // Posts half a tile apart keep an even distance along several fence tiles.
  for (double x : {6.25, 18.75}) {
    t.p.setBrush(QColor(0, 0, 0, 90));
    t.p.drawRect(QRectF(x - 0.6, 11.2, 4.0, 4.0));
    t.p.setBrush(QColor(104, 72, 40));
    t.p.drawRect(QRectF(x - 1.8, 10.2, 3.6, 3.6));
  }
  t.p.restore();
}

void Hedge(Tile& t, int mask) {
  GrassGround(t, kGrass);
  const QPainterPath band = Band(mask, 6.0);
  t.p.setPen(Qt::NoPen);
  t.p.setBrush(QColor(0, 0, 0, 90));
  t.p.drawPath(band.translated(1.5, 1.5));
  t.p.save();
  t.p.setClipPath(band);
  t.p.fillRect(QRectF(0, 0, kT, kT), QColor(34, 70, 26));
  for (int i = 0; i < 40; ++i) {
    // Spread over slightly more than the tile so that the edges are covered as well. The fixed
    // seed gives hedge tiles of all directions the same leaves.
    const QPointF at(Hash(i, 1, 91) * 27 - 1, Hash(i, 2, 91) * 27 - 1);
    QRadialGradient g(at - QPointF(0.8, 0.8), 3);
    g.setColorAt(0, QColor(96, 150, 60));
    g.setColorAt(1, QColor(36, 74, 28));
    t.p.setBrush(g);
    t.p.drawEllipse(at, 2.4, 2.4);
  }
  t.p.restore();
}

void BarbedWire(Tile& t) {
  t.Ground(WithSeed(kDirt, 61));
  Blades(t, 10, 62, QColor(70, 90, 40), QColor(110, 130, 60));
  t.p.setBrush(Qt::NoBrush);
  for (int row = 0; row < 2; ++row) {
    const double y = 8 + row * 9;
    t.p.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
    // The coil is a row of overlapping loops at an eighth of the tile, begun one step outside so
    // that it runs through. The shadow loops are drawn first, a little to the right and below.
    for (int k = -1; k < 9; ++k) t.p.drawEllipse(QRectF(k * 3.125 + 0.8, y - 2.2, 4.2, 5.2));
    t.p.setPen(QPen(QColor(176, 176, 180), 0.6));
    for (int k = -1; k < 9; ++k) t.p.drawEllipse(QRectF(k * 3.125, y - 3, 4.2, 5.2));
    t.p.setPen(Qt::NoPen);
    t.p.setBrush(QColor(90, 70, 50));
    t.p.drawRect(QRectF(5, y - 0.8, 1.6, 1.6));
    t.p.drawRect(QRectF(17.5, y - 0.8, 1.6, 1.6));
    // The posts filled the brush; without this reset, the loops of the second row would be drawn
    // as solid discs.
    t.p.setBrush(Qt::NoBrush);
  }
}

void TankTraps(Tile& t) {
  t.Ground(WithSeed(kConcrete, 63));
  for (const QPointF c : {QPointF(6, 7), QPointF(18, 9), QPointF(11, 19)}) {
    t.p.setPen(QPen(QColor(0, 0, 0, 100), 2.0, Qt::SolidLine, Qt::FlatCap));
    // The shadow repeats two of the beams, moved by 1.2 pixels both ways, before the beams
    // themselves cover it.
    t.p.drawLine(c + QPointF(-3.2, -3.2) + QPointF(1.2, 1.2),
                 c + QPointF(3.2, 3.2) + QPointF(1.2, 1.2));
    t.p.drawLine(c + QPointF(3.2, -3.2) + QPointF(1.2, 1.2),
                 c + QPointF(-3.2, 3.2) + QPointF(1.2, 1.2));
    t.p.setPen(QPen(QColor(66, 60, 58), 1.9, Qt::SolidLine, Qt::FlatCap));
    t.p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
    t.p.drawLine(c + QPointF(3.5, -3.5), c + QPointF(-3.5, 3.5));
    t.p.drawLine(c + QPointF(0, -4), c + QPointF(0, 4));
    t.p.setPen(QPen(QColor(140, 124, 112), 0.6));
    t.p.drawLine(c + QPointF(-3.5, -3.9), c + QPointF(3.1, 2.7));
  }
}

void Foxhole(Tile& t) {
  GrassGround(t, kGrass);
  const QPointF c(12.5, 12.5);
  QRadialGradient mound(c, 10);
  // The mound fades out at its outer edge to let the grass through. Its middle needs no care, as
  // the hole is drawn over it.
  mound.setColorAt(0.5, QColor(120, 92, 60));
  mound.setColorAt(0.8, QColor(150, 120, 82));
  mound.setColorAt(1, QColor(130, 100, 66, 0));
  t.p.setPen(Qt::NoPen);
  t.p.setBrush(mound);
  t.p.drawEllipse(c, 10, 10);
  QRadialGradient hole(c + QPointF(1, 1), 6);
  hole.setColorAt(0, QColor(20, 14, 10));
  hole.setColorAt(1, QColor(70, 52, 34));
  t.p.setBrush(hole);
  t.p.drawEllipse(c, 5.5, 5.5);
}

void Stairs(Tile& t) {
  for (int k = 0; k < 6; ++k) {
    // Six steps from pale at the top to dark at the bottom. The half pixel of extra height in the
    // next line keeps gaps from showing between them.
    const QColor c = Mix(QColor(180, 172, 160), QColor(96, 90, 84), k / 5.0);
    t.p.fillRect(QRectF(0, k * 25.0 / 6, kT, 25.0 / 6 + 0.5), c);
    t.p.setPen(QPen(QColor(60, 56, 52), 0.6));
    t.p.drawLine(QPointF(0, k * 25.0 / 6), QPointF(kT, k * 25.0 / 6));
  }
  t.p.fillRect(QRectF(0, 0, 2, kT), QColor(120, 114, 106));
  t.p.fillRect(QRectF(23, 0, 2, kT), QColor(120, 114, 106));
}

void DeadTrees(Tile& t, const Mat& ground, uint32_t seed) {
  t.Ground(ground);
  for (int i = 0; i < 3; ++i) {
    const QPointF at = Spot(i, seed);
    Wrapped(at, [&](QPointF q) {
      t.p.setPen(QPen(QColor(0, 0, 0, 70), 1.2, Qt::SolidLine, Qt::RoundCap));
      // All shadows are drawn before the first branch, or a later shadow would fall across an
      // earlier branch. Both loops compute the same angles, so each shadow fits its branch.
      for (int k = 0; k < 5; ++k) {
        const double a = 2 * kPi * k / 5 + Hash(i, k, seed);
        t.p.drawLine(q + QPointF(1, 1),
                     q + QPointF(1, 1) + QPointF(std::cos(a), std::sin(a)) * 5.5);
      }
      for (int k = 0; k < 5; ++k) {
        const double a = 2 * kPi * k / 5 + Hash(i, k, seed);
        const QPointF end = q + QPointF(std::cos(a), std::sin(a)) * 5.5;
        t.p.setPen(QPen(QColor(86, 70, 54), 1.0, Qt::SolidLine, Qt::RoundCap));
        t.p.drawLine(q, end);
        t.p.setPen(QPen(QColor(96, 80, 62), 0.6, Qt::SolidLine, Qt::RoundCap));
        // Two twigs leave the end of the branch at 0.7 radians to either side.
        t.p.drawLine(end, end + QPointF(std::cos(a + 0.7), std::sin(a + 0.7)) * 2.0);
        t.p.drawLine(end, end + QPointF(std::cos(a - 0.7), std::sin(a - 0.7)) * 2.0);
      }
      t.p.setPen(Qt::NoPen);
      t.p.setBrush(QColor(70, 56, 42));
      t.p.drawEllipse(q, 1.5, 1.5);
    });
  }
}

void Logs(Tile& t) {
  GrassGround(t, kGrass);
  for (int i = 0; i < 2; ++i) {
    t.p.save();
    // Each log is drawn lying flat about its own middle and then placed and tilted by the painter.
    t.p.translate(12.5 + (i ? 1.5 : -2), 8 + i * 9);
    t.p.rotate(i ? -14 : 22);
    t.p.setPen(Qt::NoPen);
    t.p.setBrush(QColor(0, 0, 0, 90));
    t.p.drawRoundedRect(QRectF(-9, -1.4, 19, 4.0), 2, 2);
    QLinearGradient g(QPointF(0, -2), QPointF(0, 2));
    g.setColorAt(0, QColor(148, 108, 66));
    g.setColorAt(1, QColor(84, 58, 34));
    t.p.setBrush(g);
    t.p.drawRoundedRect(QRectF(-10, -2, 19, 4.0), 2, 2);
    t.p.setBrush(QColor(196, 160, 110));
    t.p.drawEllipse(QPointF(9, 0), 1.2, 2.0);
    t.p.restore();
  }
}

void Pond(Tile& t, const Mat& land) {
  Shore(t, land, kShallow, [](double x, double y) {
    const double a = std::atan2(y - 12.5, x - 12.5);
    // Positive inside a circle of 8 pixels whose edge swells and shrinks three times on the way
    // round, between 7.2 and 8.8.
    return 8.0 + std::sin(a * 3) * 0.8 - std::hypot(x - 12.5, y - 12.5);
  });
}

// Lily pads and reeds over shallow water.
void WaterPlants(Tile& t, bool reeds, uint32_t seed) {
  WaterGround(t, kShallow, false);
  if (reeds) {
    for (int i = 0; i < 14; ++i) {
      const QPointF at = Spot(i, seed);
      Wrapped(at, [&](QPointF q) {
        t.p.setPen(QPen(QColor(96, 128, 52), 0.8, Qt::SolidLine, Qt::RoundCap));
        t.p.drawLine(q, q + QPointF(-1.0, -4.0));
        t.p.drawLine(q, q + QPointF(1.2, -3.4));
        t.p.setPen(QPen(QColor(120, 84, 46), 1.2, Qt::SolidLine, Qt::RoundCap));
        // A point drawn with a round pen gives a dot, here the head of the reed.
        t.p.drawPoint(q + QPointF(-1.0, -4.0));
      });
    }
    return;
  }
  for (int i = 0; i < 6; ++i) {
    const QPointF at = Spot(i, seed);
    const double r = 1.6 + Hash(i, 3, seed) * 1.4;
    Wrapped(at, [&](QPointF q) {
      t.p.setPen(Qt::NoPen);
      t.p.setBrush(QColor(60, 120, 48));
      // The pad is a pie of 320 degrees, which leaves the typical notch, turned at random. Angles
      // are again in sixteenths of a degree.
      t.p.drawPie(QRectF(q.x() - r, q.y() - r, 2 * r, 2 * r), int(Hash(i, 4, seed) * 360) * 16,
                  320 * 16);
      if (i % 3 == 0) {
        t.p.setBrush(QColor(240, 190, 210));
        t.p.drawEllipse(q, 0.8, 0.8);
      }
    });
  }
}

void SteppingStones(Tile& t) {
  WaterGround(t, kShallow, false);
  for (int i = 0; i < 4; ++i) {
    // Stones alternate between x = 10 and x = 15. They are 6.2 apart, and the last one is 6.4 from
    // the first of the next tile below, so the path goes on from north to south.
    const QPointF c(12.5 + (i % 2 ? 2.5 : -2.5), 3.2 + i * 6.2);
    Stone(t.p, c, 2.6, QColor(140, 132, 118), 5, i, false);
  }
}

void Bushes(Tile& t, const Mat& ground, uint32_t seed) {
  GrassGround(t, ground);
  for (int i = 0; i < 5; ++i) {
    const QPointF at = Spot(i, seed);
    const double r = 2.2 + Hash(i, 4, seed) * 1.8;
    // A bush is a small tree crown with a radius of 2.2 to 4.
    Wrapped(at, [&](QPointF q) { Tree(t.p, q, r, QColor(52, 92, 36), seed, i); });
  }
}

void Cliff(Tile& t) {
  // Works on a copy of the rock ground with more relief and contrast. The seed stays, so the
  // patches are those of kRock.
  Mat m = kRock;
  m.bump = 3.0;
  m.contrast = 3.0;
  t.Ground(m);
  for (int y = 0; y < kT; ++y) {
    auto* line = reinterpret_cast<QRgb*>(t.img.scanLine(y));
    for (int x = 0; x < kT; ++x) {
      const double n = TileNoise::Smooth(x + 0.5, y + 0.5, 3, 71);
      // Darkens pixels already drawn, so it must come after the ground.
      if (n < 0.32) line[x] = Scale(QColor(line[x]), 0.55).rgb();  // deep clefts
    }
  }
}

void FlowerBed(Tile& t) {
  t.Ground(kDarkSoil);
  Flowers(t, 40, 81,
          {QColor(220, 40, 50), QColor(250, 220, 60), QColor(240, 240, 250), QColor(160, 80, 200)});
}

// ---- the tile table -----------------------------------------------------------------------

const int kWallMasks[] = {E | W, N | S, N | E, E | S, S | W, W | N};

// The fixed first hundred tiles; the case number is the tile's place in the sheet. Literal seeds
// are given to the scattered features so that one tile can be altered without disturbing the rest.
QImage BasicTile(int index) {
  Tile t;
  const QColor floorA(204, 190, 160), floorB(180, 166, 138);
  // The floors take the tile as an argument because Wall calls them itself, sometimes twice for
  // one tile.
  auto tiledFloor = [&](Tile& f) { FloorTiles(f, floorA, floorB); };
  auto woodFloor = [&](Tile& f) { Planks(f, kPlank, false); };
  switch (index) {
    case 0:
      GrassGround(t, kGrass);
      break;
    case 1:
      LongGrassGround(t, kLongGrass);
      break;
    case 2:
      GrassGround(t, kDryGrass, 34);
      break;
    case 3:
      GrassGround(t, kGrass);
      Flowers(t, 14, 303, {QColor(240, 240, 250), QColor(250, 220, 60), QColor(200, 60, 160)});
      break;
    case 4:
      t.Ground(kDirt);
      Stones(t, 3, 404, 0.5, 0.9, QColor(120, 100, 80), false);
      break;
    case 5:
      t.Ground(kSand);
      break;
    case 6: {
      t.Ground(kMud);
      for (int i = 0; i < 4; ++i) {
        const QPointF at = Spot(i, 606);
        const double r = 1.5 + Hash(i, 1, 606) * 2;
        Wrapped(at, [&](QPointF q) {
          t.p.setPen(Qt::NoPen);
          t.p.setBrush(QColor(70, 74, 70, 170));
          t.p.drawEllipse(q, r * 1.4, r);
          t.p.setBrush(QColor(150, 160, 160, 120));
          t.p.drawEllipse(q - QPointF(r * 0.4, r * 0.3), r * 0.5, r * 0.25);
        });
      }
      break;
    }
    case 7:
      t.Ground(kRough);
      Stones(t, 9, 707, 0.8, 1.8, QColor(130, 120, 104), true);
      break;
    case 8:
      GrassGround(t, kGrass);
      Trees(t, 2, 808, 5.0, 6.0, QColor(46, 100, 36));
      break;
    case 9:
      t.Ground(WithSeed(kDarkSoil, 909));
      // Nine large crowns hide most of the soil, which stays visible only as dark gaps.
      Trees(t, 9, 909, 5.0, 6.5, QColor(34, 84, 30));
      break;
    case 10:
      WaterGround(t, kShallow, false);
      break;
    case 11:
      WaterGround(t, kDeep, true);
      break;
    case 12:
      Road(t, kGrass, N | S);
      break;
    case 13:
      Road(t, kGrass, E | W);
      break;
    case 14:
      Road(t, kGrass, N | E);
      break;
    case 15:
      Road(t, kGrass, E | S);
      break;
    case 16:
      Road(t, kGrass, S | W);
      break;
    case 17:
      Road(t, kGrass, W | N);
      break;
    case 18:
      Road(t, kGrass, N | E | S | W);
      break;
    case 19:
      Bridge(t, false);
      break;
    case 20:
      Bridge(t, true);
      break;
    case 21:
      tiledFloor(t);
      break;
    case 22:
      woodFloor(t);
      break;
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
      // The six cases follow the order of kWallMasks: 23 runs east to west, 24 north to south, and
      // 25 to 28 are the corners.
      Wall(t, kWallMasks[index - 23], kMasonry, 0, tiledFloor);
      break;
    case 29: {
      Wall(t, N | E | S | W, kMasonry, 0, tiledFloor);
      // A half width of 13.5 reaches from -1 to 26, more than the tile, so the masonry covers the
      // floor and the wall drawn before. The joints below repeat the pattern of Wall and line up
      // with its stones.
      const QPainterPath all = Arms(N | E | S | W, 13.5);
      t.FillPath(all, kMasonry);
      t.p.setPen(QPen(Scale(kMasonry.dark, 0.7), 0.55));
      for (int row = 0; row < 6; ++row) {
        const double y = row * 4.17;
        t.p.drawLine(QPointF(0, y), QPointF(kT, y));
        for (int k = 0; k < 6; ++k)
          t.p.drawLine(QPointF(k * 5 + (row % 2) * 2.5, y),
                       QPointF(k * 5 + (row % 2) * 2.5, y + 4.17));
      }
      break;
    }
    case 30:
      Wall(t, E | W, kMasonry, 1, tiledFloor);
      break;
    case 31:
      Wall(t, N | S, kMasonry, 1, tiledFloor);
      break;
    case 32:
      Wall(t, E | W, kMasonry, 2, tiledFloor);
      break;
    case 33:
      Wall(t, N | S, kMasonry, 2, tiledFloor);
      break;
    case 34:
      Rubble(t, kDirt, 3434, QColor(140, 132, 120));
      break;
    case 35:
      Crater(t, kDirt, 8.0, 3535);
      break;
    case 36:
      t.Ground(kRough);
      Stones(t, 4, 3636, 3.0, 4.6, QColor(128, 122, 112), false);
      break;
    case 37:
      SwampGround(t, kSwamp);
      break;
    case 38:
      t.Ground(kSnow);
      break;
    case 39:
      IceGround(t, kIce);
      break;
    case 40:
      Road(t, kGrass, E | S | W);
      break;
    case 41:
      Road(t, kGrass, N | S | W);
      break;
    case 42:
      Road(t, kGrass, N | E | W);
      break;
    case 43:
      Road(t, kGrass, N | E | S);
      break;
    case 44:
      Cobbles(t, QColor(150, 144, 136), 44);
      break;
    case 45:
      Slabs(t, kConcrete, 12.5, QColor(110, 110, 106));
      break;
    case 46:
      t.Ground(kGravel);
      break;
    case 47:
      CropGround(t, QColor(200, 176, 70), 47);
      break;
    case 48:
      Bushes(t, kGrass, 4848);
      break;
    case 49:
      Hedge(t, E | W);
      break;
    case 50:
      // Water to the north, above y = 10. The next three cases have it to the east, south and
      // west, each with 10 pixels of water, and the wave is zero at the tile's ends.
      Shore(t, kGrass, kShallow, [](double x, double y) { return 10.0 + Wave(x) - y; });
      break;
    case 51:
      Shore(t, kGrass, kShallow, [](double x, double y) { return x - 15.0 + Wave(y); });
      break;
    case 52:
      Shore(t, kGrass, kShallow, [](double x, double y) { return y - 15.0 + Wave(x); });
      break;
    case 53:
      Shore(t, kGrass, kShallow, [](double x, double y) { return 10.0 + Wave(y) - x; });
      break;
    case 54:
      // Water in one corner only, a quarter circle of radius 10 round the top right. It meets the
      // tile's edges 10 pixels from the corner, where the straight shores have their waterline.
      Shore(t, kGrass, kShallow, [](double x, double y) { return 10.0 - std::hypot(x - kT, y); });
      break;
    case 55:
      Shore(t, kGrass, kShallow,
            [](double x, double y) { return 10.0 - std::hypot(x - kT, y - kT); });
      break;
    case 56:
      Shore(t, kGrass, kShallow, [](double x, double y) { return 10.0 - std::hypot(x, y - kT); });
      break;
    case 57:
      Shore(t, kGrass, kShallow, [](double x, double y) { return 10.0 - std::hypot(x, y); });
      break;
    case 58:
      LavaGround(t, 58, 0.6);
      break;
    case 59:
      Cliff(t);
      break;
    case 60: {
      t.Ground(kBurnt);
      t.p.setPen(QPen(QColor(20, 16, 12), 1.0, Qt::SolidLine, Qt::RoundCap));
      for (int i = 0; i < 5; ++i) {
        const QPointF a = Spot(i, 6060);
        t.p.drawLine(a, a + QPointF(Hash(i, 1, 60) * 6 - 3, Hash(i, 2, 60) * 6 - 3));
      }
      t.p.setPen(Qt::NoPen);
      for (int i = 0; i < 6; ++i) {
        t.p.setBrush(QColor(230, 110, 30));
        t.p.drawEllipse(Spot(i, 6061), 0.5, 0.5);
      }
      break;
    }
    case 61:
      MetalDeck(t, kMetal);
      break;
    case 62:
      Fence(t, false);
      break;
    case 63:
      Fence(t, true);
      break;
    case 64:
      DeadTrees(t, kDryGrass, 6464);
      break;
    case 65: {
      t.Ground(kSnow);
      for (int i = 0; i < 5; ++i)
        Wrapped(Spot(i, 6565),
                [&](QPointF q) { Conifer(t.p, q, 5.0, QColor(30, 70, 44), true, 6565, i); });
      break;
    }
    case 66: {
      t.Ground(kSnow);
      Stones(t, 4, 6666, 2.5, 4.0, QColor(110, 108, 106), false);
      // The same seed and count as the line above put these stones in the same places with the
      // same outlines. They are smaller by at least 0.7 pixels, so they sit on the grey ones as
      // caps of snow.
      Stones(t, 4, 6666, 1.8, 3.0, QColor(236, 240, 248), false);
      break;
    }
    case 67:
      Logs(t);
      break;
    case 68:
      Wall(t, N | E | S | W, kMasonry, 0, tiledFloor);
      break;
    case 69:
      Rubble(t, kConcrete, 6969, QColor(160, 92, 70));
      break;
    case 70:
      // The reverse of the corner above: land within 15 pixels of the top right corner and water
      // elsewhere. On the edges the water again begins 10 pixels from the far end, matching the
      // straight shores.
      Shore(t, kGrass, kShallow, [](double x, double y) { return std::hypot(x - kT, y) - 15.0; });
      break;
    case 71:
      Shore(t, kGrass, kShallow,
            [](double x, double y) { return std::hypot(x - kT, y - kT) - 15.0; });
      break;
    case 72:
      Shore(t, kGrass, kShallow, [](double x, double y) { return std::hypot(x, y - kT) - 15.0; });
      break;
    case 73:
      Shore(t, kGrass, kShallow, [](double x, double y) { return std::hypot(x, y) - 15.0; });
      break;
    case 74:
      Sandbags(t, false);
      break;
    case 75:
      Sandbags(t, true);
      break;
    case 76:
      Foxhole(t);
      break;
    case 77:
      Trench(t, false);
      break;
    case 78:
      Trench(t, true);
      break;
    case 79:
      BarbedWire(t);
      break;
    case 80:
      DirtTrack(t, kGrass, N | S);
      break;
    case 81:
      DirtTrack(t, kGrass, E | W);
      break;
    case 82:
      DirtTrack(t, kGrass, N | E);
      break;
    case 83:
      DirtTrack(t, kGrass, E | S);
      break;
    case 84:
      DirtTrack(t, kGrass, S | W);
      break;
    case 85:
      DirtTrack(t, kGrass, W | N);
      break;
    case 86:
      DirtTrack(t, kGrass, N | E | S | W);
      break;
    case 87:
      TankTraps(t);
      break;
    case 88:
      Pond(t, kGrass);
      break;
    case 89:
      FlowerBed(t);
      break;
    case 90:
      Wall(t, E | S | W, kMasonry, 0, tiledFloor);
      break;
    case 91:
      Wall(t, N | S | W, kMasonry, 0, tiledFloor);
      break;
    case 92:
      Wall(t, N | E | W, kMasonry, 0, tiledFloor);
      break;
    case 93:
      Wall(t, N | E | S, kMasonry, 0, tiledFloor);
      break;
    case 94:
      Stairs(t);
      break;
    case 95:
      Carpet(t, QColor(128, 30, 36), QColor(210, 170, 70));
      break;
    case 96:
      // The same waterline as tile 50. The land is sand already, so the extra beach is turned off.
      Shore(
          t, kSand, kShallow, [](double x, double y) { return 10.0 + Wave(x) - y; }, false);
      break;
    case 97:
      WaterPlants(t, true, 97);
      break;
    case 98:
      WaterPlants(t, false, 98);
      break;
    case 99:
      SteppingStones(t);
      break;
    default:
      // An index without a case, a negative one included, becomes plain grass.
      GrassGround(t, kGrass);
      break;
  }
  return t.Done();
}

// Tiles 100-999: one family per palette row of ten, each row with its own mood and seeds.
QImage VariantTile(int index) {
  Tile t;
  // Index 345 gives row 34 and variation 5. That makes family 0 and mood 1, so autumn grass with
  // 16 + 5 * 4 = 36 blades and, as 5 % 3 is 2, 11 flowers.
  const int row = index / 10;  // 10 to 99
  const int v = index % 10;    // variation within the row
  constexpr int kFamilies = 24;
  const int family = (row - 10) % kFamilies;
  // Changes after 24 rows: 10 to 33 are plain, 34 to 57 autumn, 58 to 81 dark and 82 to 99 pale.
  // The remainder keeps the cast within the five moods.
  const Mood mood = static_cast<Mood>(((row - 10) / kFamilies) % 5);
  // Each index has its own seed. A tile laid beside itself still matches, but the patches of two
  // different tiles don't line up.
  const uint32_t seed = static_cast<uint32_t>(index) * 31u + 7u;
  // Sets the mood and the tile's seed in one step. The shared grounds must pass through it, or all
  // ten variations of a row would show one pattern.
  auto moody = [&](const Mat& m) { return WithSeed(Moody(m, mood), seed); };
  switch (family) {
    case 0:
      GrassGround(t, moody(kGrass), 16 + v * 4);
      if (v % 3 == 2) Flowers(t, 6 + v, seed, {QColor(240, 240, 250), QColor(250, 220, 60)});
      break;
    case 1:
      LongGrassGround(t, moody(kLongGrass));
      if (v >= 6) Stones(t, v - 4, seed, 0.8, 1.4, QColor(130, 126, 116), false);
      break;
    case 2:
      GrassGround(t, moody(kDryGrass), 20 + v * 3);
      if (v % 2) Stones(t, 2 + v / 2, seed, 0.6, 1.2, QColor(140, 128, 100), false);
      break;
    case 3:
      t.Ground(moody(kDirt));
      Stones(t, v, seed, 0.5, 1.2, QColor(120, 100, 80), false);
      break;
    case 4: {
      Mat m = moody(kSand);
      // Ripples in the sand grow from 0.6 to 2.85 across the row.
      m.bump = 0.6 + v * 0.25;
      t.Ground(m);
      if (v >= 7) Blades(t, 6, seed, QColor(120, 130, 70), QColor(150, 160, 90));
      break;
    }
    case 5:
      t.Ground(moody(kMud));
      if (v % 2) Ripples(t, 2, seed, QColor(120, 110, 96));
      break;
    case 6:
      t.Ground(moody(kRough));
      Stones(t, 4 + v, seed, 0.8, 1.6 + v * 0.15, QColor(130, 120, 104), true);
      break;
    case 7:
      GrassGround(t, moody(kGrass));
      // One to three trees, as the division rounds down. The leaves take the mood separately,
      // because they aren't part of the ground.
      Trees(t, 1 + v / 4, seed, 4.5, 6.0, Moody(QColor(46, 100, 36), mood));
      break;
    case 8:
      t.Ground(moody(kDarkSoil));
      Trees(t, 8 + v / 3, seed, 5.0, 6.5, Moody(QColor(34, 84, 30), mood));
      break;
    case 9:
      WaterGround(t, moody(kShallow), false);
      if (v >= 7) WaterPlants(t, v == 9, seed);
      break;
    case 10:
      WaterGround(t, moody(kDeep), true);
      break;
    case 11:
      t.Ground(moody(kSnow));
      if (v >= 5) Stones(t, v - 4, seed, 1.0, 2.0, QColor(120, 118, 116), false);
      break;
    case 12:
      IceGround(t, moody(kIce));
      break;
    case 13:
      SwampGround(t, moody(kSwamp));
      break;
    case 14: {
      Mat m = moody(kRock);
      m.bump = 1.4 + v * 0.15;
      t.Ground(m);
      break;
    }
    case 15:
      t.Ground(moody(kGravel));
      if (v >= 5) Stones(t, v - 3, seed, 0.8, 1.6, QColor(150, 144, 132), true);
      break;
    case 16: {
      static const QColor floors[10][2] = {
          {{176, 164, 140}, {150, 138, 116}}, {{200, 200, 196}, {90, 90, 96}},
          {{170, 80, 60}, {140, 64, 48}},     {{120, 140, 170}, {96, 112, 140}},
          {{210, 200, 170}, {190, 176, 140}}, {{100, 130, 90}, {80, 104, 72}},
          {{160, 150, 170}, {130, 120, 140}}, {{220, 210, 190}, {120, 60, 50}},
          {{140, 140, 140}, {110, 110, 110}}, {{190, 150, 100}, {160, 120, 80}}};
      FloorTiles(t, Moody(floors[v][0], mood), Moody(floors[v][1], mood));
      break;
    }
    case 17:
      Planks(t, moody(kPlank), v % 2 == 1);
      break;
    case 18:
      // The first five have slabs of half a tile, the rest a third; both divide the tile evenly.
      Slabs(t, moody(kConcrete), v < 5 ? 12.5 : 25.0 / 3, QColor(104, 104, 100));
      break;
    case 19: {
      t.Ground(moody(kBurnt));
      if (v % 2) Stones(t, 3, seed, 0.8, 1.6, QColor(60, 56, 52), true);
      break;
    }
    case 20:
      // The ground changes in the middle of the row and the colour of the chunks with every step,
      // so the two combine freely.
      Rubble(t, moody(v < 5 ? kDirt : kConcrete), seed,
             v % 2 ? QColor(160, 92, 70) : QColor(140, 132, 120));
      break;
    case 21:
      // Radii from 4.5 to 9, the most that fits with the rim.
      Crater(t, moody(v < 5 ? kDirt : kGrass), 4.5 + v * 0.5, seed);
      break;
    case 22:
      // Heat runs from 0 to 0.9, so the cracks widen along the row.
      LavaGround(t, seed, v / 10.0);
      break;
    case 23: {
      static const QColor crops[5] = {
          {200, 176, 70}, {90, 150, 50}, {170, 140, 60}, {110, 170, 80}, {200, 120, 60}};
      // Only the first five variations have an entry in the crop table; the others turn to
      // cobbles.
      if (v < 5)
        CropGround(t, Moody(crops[v], mood), seed);
      else
        Cobbles(t, Moody(QColor(150 - v * 5, 144 - v * 3, 136), mood), seed);
      break;
    }
    default:
      GrassGround(t, kGrass);
      break;
  }
  return t.Done();
}

}  // namespace

QImage TerrainSheet::RenderTile(int index) {
  // The two functions divide the range at 100. VariantTile counts its families from row 10 and so
  // must not be given a smaller index.
  return index < 100 ? BasicTile(index) : VariantTile(index);
}

QImage TerrainSheet::Render() {
  QImage sheet(art::kTerrainSheetWidth, art::kTerrainSheetHeight, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so the areas no tile covers need a colour.
  sheet.fill(Qt::black);
  QPainter p(&sheet);
  // The wide layout, as the editor reads a sheet that is not exactly 250 x 2500.
  for (int i = 0; i < 1000; ++i) {
    // The origin comes from the function that also defines the layout elsewhere in the program, so
    // no position is worked out here.
    const ov::SheetPoint at = ov::TerrainTileOrigin(i, 0);
    p.drawImage(at.x, at.y, RenderTile(i));
  }
  return sheet;
}

}  // namespace ov
