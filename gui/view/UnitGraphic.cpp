#include "view/UnitGraphic.h"

#include <algorithm>
#include <cstdint>

#include "model/Geometry.h"

namespace {

// The colour-scheme table, read lazily from the unit sheet. A swatch that lies outside
// the sheet it was read from is absent: an absent base colour matches nothing, an absent
// scheme colour leaves the base colour as it is.
struct SchemeTable {
  bool read = false;
  QRgb colour[ov::kColourSchemes][ov::kSchemeColours] = {};
  bool present[ov::kColourSchemes][ov::kSchemeColours] = {};
};

SchemeTable gSchemes;

bool IsDirect32(QImage::Format f) {
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
         f == QImage::Format_ARGB32_Premultiplied;
}

void ReadSchemeTable(const QImage& sheet) {
  for (int k = 0; k < ov::kColourSchemes; ++k) {
    const int y = k / 16 * 10 + 2;
    for (int j = 0; j < ov::kSchemeColours; ++j) {
      const int x = k % 16 * 50 + 5 * j + 2;
      const bool inside = x < sheet.width() && y < sheet.height();
      gSchemes.present[k][j] = inside;
      gSchemes.colour[k][j] =
          inside ? reinterpret_cast<const QRgb*>(sheet.constScanLine(y))[x] : QRgb(0);
    }
  }
  gSchemes.read = true;
}

// An 8-bit hash of a colour, for the quick test that rules out most pixels as base colours.
inline unsigned ColourHash(QRgb c) { return (c * 0x9E3779B1u) >> 24; }

// Narrows [lo, hi) to [from, to).
void Clamp(int64_t& lo, int64_t& hi, int64_t from, int64_t to) {
  lo = std::max(lo, from);
  hi = std::min(hi, to);
}

}  // namespace

namespace ov {

void ResetColourSchemeTable() { gSchemes.read = false; }
bool ColourSchemeTableRead() { return gSchemes.read; }

}  // namespace ov

void DrawUnitGraphic(QImage& dest, const QImage& unitSheet, int destX, int destY, int sourceX,
                     int sourceY, int size, int colourScheme, int facing) {
  if (destX == -1 && destY == -1) {
    ov::ResetColourSchemeTable();
    return;
  }
  // Sheets loaded by the editor are RGB32 already; anything else is read from a copy.
  QImage converted;
  const QImage* sheet = &unitSheet;
  if (!unitSheet.isNull() && !IsDirect32(unitSheet.format())) {
    converted = unitSheet.convertToFormat(QImage::Format_RGB32);
    sheet = &converted;
  }
  if (!gSchemes.read) ReadSchemeTable(*sheet);

  const int64_t n = int64_t{size} * ov::kSquarePixels;
  if (n <= 0 || sourceX < 0 || sourceY < 0 || dest.isNull() || sheet->isNull()) return;
  if (!IsDirect32(dest.format())) dest.convertTo(QImage::Format_RGB32);

  facing = (facing % 8 + 8) % 8;
  const int rotation = facing / 2;
  const int64_t cellX = sourceX + (facing % 2) * n;
  const int64_t cellY = sourceY;
  const int64_t dx = destX, dy = destY;
  const int64_t w = dest.width(), h = dest.height();

  // Cell column o and row k run over the part of the cell that is on the sheet and
  // lands inside the destination. Destination point: (ax + xo*o + xk*k, ay + yo*o + yk*k).
  int64_t oLo = 0, oHi = std::min(n, sheet->width() - cellX);
  int64_t kLo = 0, kHi = std::min(n, sheet->height() - cellY);
  int64_t ax = 0, ay = 0, xo = 0, xk = 0, yo = 0, yk = 0;
  switch (rotation) {
    case 0:  // as drawn
      ax = dx, ay = dy, xo = 1, yk = 1;
      Clamp(oLo, oHi, -dx, w - dx);
      Clamp(kLo, kHi, -dy, h - dy);
      break;
    case 1:  // 90 degrees clockwise
      ax = dx + n - 1, ay = dy, xk = -1, yo = 1;
      Clamp(kLo, kHi, dx + n - w, dx + n);
      Clamp(oLo, oHi, -dy, h - dy);
      break;
    case 2:  // 180 degrees
      ax = dx + n - 1, ay = dy + n - 1, xo = -1, yk = -1;
      Clamp(oLo, oHi, dx + n - w, dx + n);
      Clamp(kLo, kHi, dy + n - h, dy + n);
      break;
    default:  // 90 degrees anticlockwise
      ax = dx, ay = dy + n - 1, xk = 1, yo = -1;
      Clamp(kLo, kHi, -dx, w - dx);
      Clamp(oLo, oHi, dy + n - h, dy + n);
      break;
  }
  if (oLo >= oHi || kLo >= kHi) return;

  // The recolouring of this call: the first matching base colour wins.
  const int scheme = colourScheme >= 0 && colourScheme < ov::kColourSchemes ? colourScheme : 0;
  QRgb from[ov::kSchemeColours];
  QRgb to[ov::kSchemeColours];
  int pairs = 0;
  for (int j = 0; j < ov::kSchemeColours; ++j) {
    if (!gSchemes.present[0][j]) continue;
    const QRgb base = gSchemes.colour[0][j];
    if (std::find(from, from + pairs, base) != from + pairs) continue;
    const QRgb target = gSchemes.present[scheme][j] ? gSchemes.colour[scheme][j] : base;
    from[pairs] = base;
    to[pairs] = target;
    ++pairs;
  }
  // Pairs that change nothing need no lookup (scheme 0 has none left).
  int changing = 0;
  for (int i = 0; i < pairs; ++i)
    if (from[i] != to[i]) from[changing] = from[i], to[changing] = to[i], ++changing;
  uint64_t maybeBase[4] = {};
  for (int i = 0; i < changing; ++i) {
    const unsigned hash = ColourHash(from[i]);
    maybeBase[hash >> 6] |= uint64_t{1} << (hash & 63);
  }

  // Take the destination's pixels first: when dest and sheet share their data, this
  // detaches dest, and the sheet's pointers below stay valid.
  QRgb* const out = reinterpret_cast<QRgb*>(dest.bits());
  const int64_t stride = dest.bytesPerLine() / 4;
  const int64_t stepO = yo * stride + xo;
  const int64_t stepK = yk * stride + xk;
  const QRgb transparent = reinterpret_cast<const QRgb*>(sheet->constScanLine(0))[0];

  for (int64_t k = kLo; k < kHi; ++k) {
    const QRgb* in =
        reinterpret_cast<const QRgb*>(sheet->constScanLine(int(cellY + k))) + (cellX + oLo);
    int64_t at = ay * stride + ax + oLo * stepO + k * stepK;
    for (int64_t o = oLo; o < oHi; ++o, ++in, at += stepO) {
      QRgb c = *in;
      if (c == transparent) continue;
      const unsigned hash = ColourHash(c);
      if (maybeBase[hash >> 6] >> (hash & 63) & 1) {
        for (int i = 0; i < changing; ++i) {
          if (c == from[i]) {
            c = to[i];
            break;
          }
        }
      }
      out[at] = c | 0xFF000000u;  // sheets are opaque; keeps ARGB destinations opaque too
    }
  }
}
