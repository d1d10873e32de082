#include "view/FieldRenderer.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstring>
#include <vector>

#include "model/COVDoc.h"
#include "model/Zoom.h"
#include "modes/ViewRules.h"
#include "view/CBitmapSets.h"
#include "view/UnitGraphic.h"

namespace {

// Direct access to a 32-bit image's pixels. Rectangles are given by their first and last
// pixel, as in the drawing routines, and clipped to the image.
class Pixels {
 public:
  explicit Pixels(QImage& image) : width_(image.width()), height_(image.height()) {
    if (width_ > 0 && height_ > 0) {
      base_ = reinterpret_cast<QRgb*>(image.bits());
      stride_ = image.bytesPerLine() / 4;
    }
  }

  bool Clip(int& x0, int& y0, int& x1, int& y1) const {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_ - 1);
    y1 = std::min(y1, height_ - 1);
    return base_ && x0 <= x1 && y0 <= y1;
  }

  QRgb* Row(int y) const { return base_ + qsizetype(y) * stride_; }

  void Fill(int x0, int y0, int x1, int y1, QRgb c) const {
    if (!Clip(x0, y0, x1, y1)) return;
    for (int y = y0; y <= y1; ++y) std::fill(Row(y) + x0, Row(y) + x1 + 1, c);
  }

  void Frame(int x0, int y0, int x1, int y1, QRgb c) const {
    HLine(x0, x1, y0, c);
    HLine(x0, x1, y1, c);
    VLine(x0, y0, y1, c);
    VLine(x1, y0, y1, c);
  }

  // A diagonal cross hatch in `c` over what is there: the 8 x 8 pattern of both diagonals,
  // anchored at the image's origin so neighbouring squares join up.
  void Hatch(int x0, int y0, int x1, int y1, QRgb c) const {
    if (!Clip(x0, y0, x1, y1)) return;
    for (int y = y0; y <= y1; ++y) {
      QRgb* row = Row(y);
      for (int x = x0; x <= x1; ++x)
        if (((x - y) & 7) == 0 || ((x + y) & 7) == 7) row[x] = c;
    }
  }

  // Copies the w x h block of `src` (32-bit) at (sx, sy) to (dx, dy), as far as both go.
  void Copy(int dx, int dy, const QImage& src, int sx, int sy, int w, int h) const {
    if (sx < 0) dx -= sx, w += sx, sx = 0;
    if (sy < 0) dy -= sy, h += sy, sy = 0;
    if (dx < 0) sx -= dx, w += dx, dx = 0;
    if (dy < 0) sy -= dy, h += dy, dy = 0;
    w = std::min({w, src.width() - sx, width_ - dx});
    h = std::min({h, src.height() - sy, height_ - dy});
    if (!base_ || w <= 0 || h <= 0) return;
    const uchar* in = src.constBits() + qsizetype(sy) * src.bytesPerLine() + qsizetype(sx) * 4;
    const qsizetype inStride = src.bytesPerLine();
    QRgb* out = Row(dy) + dx;
    if (w == ov::kSquarePixels) {
      // A whole tile row: a copy of known size, which the compiler inlines.
      for (int k = 0; k < h; ++k, in += inStride, out += stride_)
        std::memcpy(out, in, ov::kSquarePixels * sizeof(QRgb));
      return;
    }
    for (int k = 0; k < h; ++k, in += inStride, out += stride_)
      std::memcpy(out, in, size_t(w) * sizeof(QRgb));
  }

  // Darkens towards black by the alpha of `mask` (premultiplied ARGB) placed at (dx, dy).
  void Stamp(int dx, int dy, const QImage& mask) const {
    int x0 = dx, y0 = dy, x1 = dx + mask.width() - 1, y1 = dy + mask.height() - 1;
    if (!Clip(x0, y0, x1, y1)) return;
    for (int y = y0; y <= y1; ++y) {
      const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y - dy)) - dx;
      QRgb* row = Row(y);
      for (int x = x0; x <= x1; ++x) {
        const int a = qAlpha(m[x]);
        if (a == 0) continue;
        const QRgb c = row[x];
        const int keep = 255 - a;
        row[x] = qRgb(qRed(c) * keep / 255, qGreen(c) * keep / 255, qBlue(c) * keep / 255);
      }
    }
  }

 private:
  void HLine(int x0, int x1, int y, QRgb c) const {
    int y1 = y;
    if (Clip(x0, y, x1, y1)) std::fill(Row(y) + x0, Row(y) + x1 + 1, c);
  }
  void VLine(int x, int y0, int y1, QRgb c) const {
    int x1 = x;
    if (!Clip(x, y0, x1, y1)) return;
    for (int y = y0; y <= y1; ++y) Row(y)[x] = c;
  }

  QRgb* base_ = nullptr;
  qsizetype stride_ = 0;
  int width_;
  int height_;
};

// The rectangle from first pixel (x0, y0) to last pixel (x1, y1).
QRect Span(int x0, int y0, int x1, int y1) { return QRect(QPoint(x0, y0), QPoint(x1, y1)); }

}  // namespace

namespace ov {

FieldRenderer::FieldRenderer(COVDoc& doc, const CBitmapSets& sets) : doc_(doc), sets_(sets) {}

int FieldRenderer::Columns() const { return ov::FieldColumns(doc_); }
int FieldRenderer::Rows() const { return ov::FieldRows(doc_); }

bool FieldRenderer::RosterMode() const { return ov::IsPickArmyMode(doc_.mode); }

bool FieldRenderer::ImageCurrent() const {
  if (doc_.fieldImageValid == 0) return false;
  if (RosterMode()) return imageIsRoster_ && !image_.isNull();
  return !imageIsRoster_ && image_.width() == Columns() * kSquare &&
         image_.height() == Rows() * kSquare;
}

bool FieldRenderer::EnsureImage() {
  if (ImageCurrent()) return false;
  Rebuild();
  return true;
}

void FieldRenderer::Rebuild() {
  doc_.fieldImageValid = 1;
  if (RosterMode()) {
    image_ = QImage(kRosterWidth, kRosterHeight, QImage::Format_RGB32);
    image_.fill(kWhite);
    imageIsRoster_ = true;
    PaintRoster();
    return;
  }
  // The old image's memory is reused when the size still fits, and it needs no black
  // background first: every pixel belongs to a square, which its tile (or the black of a
  // missing tile) covers completely.
  const QSize size(Columns() * kSquare, Rows() * kSquare);
  if (imageIsRoster_ || image_.size() != size || image_.format() != QImage::Format_RGB32)
    image_ = QImage(size, QImage::Format_RGB32);
  imageIsRoster_ = false;
  // Later passes draw over earlier ones: portal lines cross other squares' tiles, so they
  // follow every square; units stand on the finished ground; stance marks come last so that
  // no neighbouring unit's graphic covers them.
  PaintSquares();
  if (doc_.mode == COVDoc::kModeDraw && ov::IsPortalTool(doc_.drawLayer)) PaintPortalMarkers(true);
  if (ov::IsPlaceArmyMode(doc_.mode)) {
    PaintPlacedUnits(kWorkingArmy);
    PaintStanceMarks(kWorkingArmy);
  }
}

void FieldRenderer::RebuildPicture(const PictureOptions& options) {
  doc_.fieldImageValid = 0;
  const QSize size(Columns() * kSquare, Rows() * kSquare);
  if (imageIsRoster_ || image_.size() != size || image_.format() != QImage::Format_RGB32)
    image_ = QImage(size, QImage::Format_RGB32);
  imageIsRoster_ = false;
  // The Draw tools' marks all fill the same inner square, so one square can show only the
  // last of its fills; the fog hatch comes after them, since it leaves what is under it
  // visible between its lines.
  constexpr int kDrawMarks[] = {COVDoc::kToolBuildings, COVDoc::kToolSetupA,   COVDoc::kToolSetupB,
                                COVDoc::kToolObjects,   COVDoc::kToolMessages, COVDoc::kToolFog};
  for (int y = 0; y < Rows(); ++y) {
    for (int x = 0; x < Columns(); ++x) {
      DrawTerrainTile(x, y);
      if (options.grid) DrawGridFrame(x, y);
      if (options.marks == PictureMarks::draw)
        for (int layer : kDrawMarks) DrawToolMark(x, y, layer);
      else if (options.marks == PictureMarks::ending)
        DrawEndingMarks(x, y);
    }
  }
  if (options.marks == PictureMarks::draw) PaintPortalMarkers(false);
  PaintPlacedUnits(kSideA);
  PaintPlacedUnits(kSideB);
  PaintStanceMarks(kSideA);
  PaintStanceMarks(kSideB);
}

QImage FieldRenderer::Scaled(int zoom) const {
  if (ToScreen(zoom, image_.width()) == image_.width() &&
      ToScreen(zoom, image_.height()) == image_.height())
    return image_;
  const QRect whole(0, 0, ToScreen(zoom, image_.width()), ToScreen(zoom, image_.height()));
  QImage out(whole.size(), QImage::Format_RGB32);
  if (out.isNull()) return out;
  out.fill(kBlack);
  QPainter painter(&out);
  DrawShown(painter, whole, zoom);
  return out;
}

void FieldRenderer::DrawShown(QPainter& painter, const QRect& area, int zoom) const {
  const QRect r =
      area & QRect(0, 0, ToScreen(zoom, image_.width()), ToScreen(zoom, image_.height()));
  if (r.isEmpty() || image_.isNull()) return;
  if (ToScreen(zoom, kSquare) == kSquare) {
    painter.drawImage(r.topLeft(), image_, r);
    return;
  }
  // Every screen pixel takes the field pixel the zoom rule gives it (ShownFieldPixel), so a
  // part drawn alone matches the whole picture pixel for pixel.
  QImage out(r.size(), QImage::Format_RGB32);
  if (out.isNull()) return;
  const int lastColumn = image_.width() - 1, lastRow = image_.height() - 1;
  std::vector<int> columns(size_t(r.width()));
  for (int k = 0; k < r.width(); ++k)
    columns[size_t(k)] = std::min(ShownFieldPixel(zoom, r.left() + k), lastColumn);
  int previous = -1;
  for (int j = 0; j < r.height(); ++j) {
    const int fy = std::min(ShownFieldPixel(zoom, r.top() + j), lastRow);
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(j));
    if (fy == previous) {
      std::memcpy(line, out.constScanLine(j - 1), size_t(r.width()) * sizeof(QRgb));
      continue;
    }
    const auto* in = reinterpret_cast<const QRgb*>(image_.constScanLine(fy));
    for (int k = 0; k < r.width(); ++k) line[k] = in[columns[size_t(k)]];
    previous = fy;
  }
  painter.drawImage(r.topLeft(), out);
}

bool FieldRenderer::PaintField(QPainter& painter, const QRect& area) {
  const bool rebuilt = EnsureImage();
  if (imageIsRoster_) {
    painter.drawImage(QPoint(0, 0), image_);
    return rebuilt;
  }
  const int zoom = doc_.zoom;
  // After a rebuild the whole picture is new.
  DrawShown(
      painter,
      rebuilt ? QRect(0, 0, ToScreen(zoom, image_.width()), ToScreen(zoom, image_.height())) : area,
      zoom);
  return rebuilt;
}

void FieldRenderer::PaintImagePart(QPainter& painter, const QRect& r) const {
  if (imageIsRoster_)
    painter.drawImage(r.topLeft(), image_, r);
  else
    DrawShown(painter, ToScreenRect(r), doc_.zoom);
}

QRect FieldRenderer::ToScreenRect(const QRect& r) const {
  if (RosterMode()) return r;
  const int zoom = doc_.zoom;
  return QRect(
      QPoint(FirstShownPixel(zoom, r.left()), FirstShownPixel(zoom, r.top())),
      QPoint(FirstShownPixel(zoom, r.right() + 1) - 1, FirstShownPixel(zoom, r.bottom() + 1) - 1));
}

// ---- Rebuild passes ---------------------------------------------------------

void FieldRenderer::PaintSquares() {
  for (int y = 0; y < Rows(); ++y)
    for (int x = 0; x < Columns(); ++x) DrawSquareAt(x, y);
}

void FieldRenderer::PaintPortalMarkers(bool waitingEnd) {
  for (int y = 0; y < Rows(); ++y)
    for (int x = 0; x < Columns(); ++x)
      if (doc_.battlefield.HasPortal(x, y)) DrawPortalMarkerAt(x, y);
  // A first end still waiting for its second keeps its mark through a rebuild.
  const CPoint start = doc_.portalStart;
  if (waitingEnd && doc_.drawLayer == COVDoc::kToolPortalSecondEnd &&
      InField(doc_, start.x, start.y) && !doc_.battlefield.HasPortal(start.x, start.y))
    DrawPortalMarkerAt(start.x, start.y);
}

void FieldRenderer::PaintPlacedUnits(int army) {
  for (int slot = 0; slot < kArmySlots; ++slot) DrawPlacedUnitAt(ArmyUnit(army, slot));
}

void FieldRenderer::PaintStanceMarks(int army) {
  for (int slot = 0; slot < kArmySlots; ++slot) {
    const CArmy* unit = ArmyUnit(army, slot);
    if (unit && unit->CurrentStance() != 0) DrawStanceMarks(*unit);
  }
}

void FieldRenderer::PaintRoster() {
  for (int slot = 0; slot < kRosterSlots; ++slot)
    if (WorkingUnit(slot)) DrawRosterSlotAt(slot);
}

// ---- Squares ----------------------------------------------------------------

QRect FieldRenderer::DrawSquare(int x, int y) {
  if (!ImageCurrent() || imageIsRoster_) return {};
  if (!InField(doc_, x, y)) return {};
  DrawSquareAt(x, y);
  return QRect(x * kSquare, y * kSquare, kSquare, kSquare);
}

void FieldRenderer::DrawSquareAt(int x, int y) {
  DrawTerrainTile(x, y);
  const Pixels px(image_);
  const int p = x * kSquare, q = y * kSquare;
  switch (doc_.mode) {
    case COVDoc::kModeDraw:
      DrawToolMark(x, y, doc_.drawLayer);
      break;
    case COVDoc::kModePlaceArmyA:
      if (doc_.showSetupArea && doc_.battlefield.HasArea(x, y, CField::kSetupA))
        px.Frame(p + 2, q + 2, p + 21, q + 21, kBlue);
      break;
    case COVDoc::kModePlaceArmyB:
      if (doc_.showSetupArea && doc_.battlefield.HasArea(x, y, CField::kSetupB))
        px.Frame(p + 2, q + 2, p + 21, q + 21, kCyan);
      break;
    case COVDoc::kModeEnding:
      DrawEndingMarks(x, y);
      break;
    default:
      break;
  }
}

const QImage& FieldRenderer::TerrainSheet() {
  const QImage& sheet = sets_.terrainSheet;
  if (sheet.isNull() || sheet.format() == QImage::Format_RGB32) return sheet;
  if (terrainSheetKey_ != sheet.cacheKey() || terrainSheet32_.isNull()) {
    terrainSheet32_ = sheet.convertToFormat(QImage::Format_RGB32);
    terrainSheetKey_ = sheet.cacheKey();
  }
  return terrainSheet32_;
}

void FieldRenderer::DrawTerrainTile(int x, int y) {
  const Pixels px(image_);
  const int p = x * kSquare, q = y * kSquare;
  const int tile = doc_.battlefield.Terrain(x, y);
  const QImage& sheet = TerrainSheet();
  const QPoint from = sets_.TerrainTileOrigin(tile);
  const bool onSheet = tile >= 0 && tile < kTerrainSlots && !sheet.isNull();
  // Where the sheet has no such tile (an index past 999, a small or missing sheet) the
  // square shows the image background.
  if (!onSheet || from.x() < 0 || from.y() < 0 || from.x() + kSquare > sheet.width() ||
      from.y() + kSquare > sheet.height())
    px.Fill(p, q, p + kSquare - 1, q + kSquare - 1, kBlack);
  if (onSheet) px.Copy(p, q, sheet, from.x(), from.y(), kSquare, kSquare);
}

void FieldRenderer::DrawGridFrame(int x, int y) {
  // The 26 x 26 frame: neighbouring squares share their lines.
  const int p = x * kSquare, q = y * kSquare;
  Pixels(image_).Frame(p, q, p + kSquare, q + kSquare, kBlack);
}

void FieldRenderer::DrawToolMark(int x, int y, int layer) {
  const Pixels px(image_);
  const CField& field = doc_.battlefield;
  const int p = x * kSquare, q = y * kSquare;
  const int i0 = p + 2, j0 = q + 2, i1 = p + 21, j1 = q + 21;  // the inner square
  switch (layer) {
    case COVDoc::kToolNormal:
      if (doc_.gridShown) DrawGridFrame(x, y);
      break;
    case COVDoc::kToolBuildings:
      if (field.Building(x, y)) px.Fill(i0, j0, i1, j1, kRed);
      break;
    case COVDoc::kToolFog:
      if (field.Fog(x, y)) px.Hatch(i0, j0, i1, j1, kTeal);
      break;
    case COVDoc::kToolSetupA:
      if (field.HasArea(x, y, CField::kSetupA)) px.Fill(i0, j0, i1, j1, kBlue);
      break;
    case COVDoc::kToolSetupB:
      if (field.HasArea(x, y, CField::kSetupB)) px.Fill(i0, j0, i1, j1, kCyan);
      break;
    case COVDoc::kToolObjects:
      if (field.ObjectType(x, y) != CField::kNoObject) px.Fill(i0, j0, i1, j1, kMint);
      break;
    case COVDoc::kToolMessages:
      if (!field.Message(x, y).empty()) px.Fill(i0, j0, i1, j1, kLime);
      break;
    default:  // the portal tools draw their marks after the squares
      break;
  }
}

namespace {

// The seven ending marks in drawing order: where each sits in its square (first and last
// pixel from the square's corner), its colour and its letter.
struct EndingMark {
  int x0, y0, x1, y1;
  QRgb fill;
  char16_t letter;
};
constexpr EndingMark kEndingMarks[FieldRenderer::kEndingMarkKinds] = {
    {0, 0, 11, 11, FieldRenderer::kBlue, u'1'},    // objective A1
    {13, 0, 23, 11, FieldRenderer::kBlue, u'2'},   // objective A2
    {0, 13, 11, 23, FieldRenderer::kCyan, u'1'},   // objective B1
    {13, 13, 23, 23, FieldRenderer::kCyan, u'2'},  // objective B2
    {6, 6, 17, 17, FieldRenderer::kCyan, u'R'},    // recover
    {3, 3, 14, 14, FieldRenderer::kMint, u'A'},    // victory points A
    {9, 9, 20, 20, FieldRenderer::kMint, u'B'},    // victory points B
};

}  // namespace

const QImage& FieldRenderer::EndingMarkBlock(int kind) {
  // A mark is its colour with its letter stamped on, the same in every square, so it is
  // drawn once and copied from then on.
  QImage& block = endingMarkBlocks_[size_t(kind)];
  if (block.isNull()) {
    const EndingMark& m = kEndingMarks[kind];
    const int w = m.x1 - m.x0 + 1, h = m.y1 - m.y0 + 1;
    block = QImage(w, h, QImage::Format_RGB32);
    block.fill(m.fill);
    Pixels(block).Stamp(0, 0, LetterMask(QChar(m.letter), w, h));
  }
  return block;
}

void FieldRenderer::DrawEndingMarks(int x, int y) {
  const CField& field = doc_.battlefield;
  const bool on[kEndingMarkKinds] = {
      field.HasArea(x, y, CField::kObjectiveA1),
      field.HasArea(x, y, CField::kObjectiveA2),
      field.HasArea(x, y, CField::kObjectiveB1),
      field.HasArea(x, y, CField::kObjectiveB2),
      field.RecoverSides(x, y) != 0,
      field.VictoryPointsA(x, y) > 0,
      field.VictoryPointsB(x, y) > 0,
  };
  const Pixels px(image_);
  const int p = x * kSquare, q = y * kSquare;
  bool any = false;
  for (int kind = 0; kind < kEndingMarkKinds; ++kind) {
    if (!on[kind]) continue;
    const EndingMark& m = kEndingMarks[kind];
    const QImage& block = EndingMarkBlock(kind);
    px.Copy(p + m.x0, q + m.y0, block, 0, 0, block.width(), block.height());
    any = true;
  }
  // The red frame of a marked square goes over its marks' edges.
  if (any) px.Frame(p, q, p + kSquare - 1, q + kSquare - 1, kRed);
}

// ---- Letters ------------------------------------------------------------------

const QImage& FieldRenderer::LetterMask(QChar letter, int w, int h) {
  const auto key = std::make_tuple(letter.unicode(), w, h);
  auto it = letterMasks_.find(key);
  if (it != letterMasks_.end()) return it->second;
  QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    QPainter painter(&mask);
    QFont font;
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0));
    painter.drawText(QRect(0, 0, w, h), Qt::AlignCenter | Qt::TextSingleLine, QString(letter));
  }
  return letterMasks_.emplace(key, std::move(mask)).first->second;
}

void FieldRenderer::DrawLetter(QChar letter, int x0, int y0, int x1, int y1) {
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  if (w <= 0 || h <= 0) return;
  // Letters are drawn often (every stance mark, every ending mark), so each is rendered
  // once per rectangle size and stamped from then on.
  Pixels(image_).Stamp(x0, y0, LetterMask(letter, w, h));
}

// ---- Portals --------------------------------------------------------------------

QRect FieldRenderer::DrawPortalMarker(int x, int y) {
  if (!ImageCurrent() || imageIsRoster_ || doc_.mode != COVDoc::kModeDraw) return {};
  if (!InField(doc_, x, y)) return {};
  return DrawPortalMarkerAt(x, y);
}

QRect FieldRenderer::DrawPortalMarkerAt(int x, int y) {
  const Pixels px(image_);
  const int p = x * kSquare, q = y * kSquare;
  px.Fill(p + 3, q + 3, p + 22, q + 22, kGreen);
  QRect changed = Span(p + 3, q + 3, p + 22, q + 22);
  const CPoint target = doc_.battlefield.Portal(x, y);
  if (target.x >= 0 && target.y >= 0) {
    const int tp = target.x * kSquare, tq = target.y * kSquare;
    px.Fill(tp + 1, tq + 1, tp + 20, tq + 20, kRed);
    QPainter painter(&image_);
    painter.setPen(QPen(QColor(kDarkBlue), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPoint(p + 15, q + 15), QPoint(tp + 13, tq + 13));
    changed |= Span(tp + 1, tq + 1, tp + 20, tq + 20);
  }
  return changed & image_.rect();
}

// ---- Placed units -----------------------------------------------------------------

const CArmy* FieldRenderer::ArmyUnit(int army, int slot) const {
  if (slot < 0 || slot >= kArmySlots) return nullptr;
  const bool working = army == kWorkingArmy || army == doc_.currentArmySide;
  const ov::ArmySlots& units = working          ? doc_.armyUnits
                               : army == kSideA ? doc_.armyUnitsA
                                                : doc_.armyUnitsB;
  return units[size_t(slot)].get();
}

QPoint FieldRenderer::GraphicPosition(const CArmy& unit, int stance) const {
  const CPoint at = ov::ArmyUnitGraphic(unit, stance, doc_.unitTemplates);
  return QPoint(at.x, at.y);
}

QRect FieldRenderer::DrawPlacedUnit(int slot) {
  if (!ImageCurrent() || imageIsRoster_) return {};
  const CArmy* unit = WorkingUnit(slot);
  const QRect changed = DrawPlacedUnitAt(unit);
  if (changed.isEmpty()) return {};
  if (unit->CurrentStance() != 0) DrawStanceMarks(*unit);
  return changed;
}

QRect FieldRenderer::DrawPlacedUnitAt(const CArmy* unit) {
  if (!unit) return {};
  const int ux = unit->fieldX, uy = unit->fieldY;
  if (!InField(doc_, ux, uy)) return {};
  const int stance = unit->CurrentStance();
  const int s = unit->Footprint(stance);
  const QPoint from = GraphicPosition(*unit, stance);
  DrawUnitGraphic(image_, sets_.unitSheet, ux * kSquare, uy * kSquare, from.x(), from.y(), s,
                  unit->ColourScheme(), unit->Facing());
  return QRect(ux * kSquare, uy * kSquare, s * kSquare, s * kSquare) & image_.rect();
}

void FieldRenderer::DrawStanceMarks(const CArmy& unit) {
  // A unit that is not on the field covers no squares: an unplaced one at (-1, -1) in its
  // second stance would otherwise mark square (0, 0).
  if (!InField(doc_, unit.fieldX, unit.fieldY)) return;
  const int s = unit.Footprint();
  for (int i = 0; i < s; ++i) {
    for (int j = 0; j < s; ++j) {
      const int x = unit.fieldX + i, y = unit.fieldY + j;
      if (!InField(doc_, x, y)) continue;
      DrawLetter(QChar(u'2'), x * kSquare + 2, y * kSquare + 2, x * kSquare + 11, y * kSquare + 13);
    }
  }
}

// ---- Roster ---------------------------------------------------------------------------

QRect FieldRenderer::DrawRosterSlot(int slot) {
  if (!ImageCurrent() || !imageIsRoster_) return {};
  return DrawRosterSlotAt(slot);
}

QRect FieldRenderer::DrawRosterSlotAt(int slot) {
  if (slot < 0 || slot >= kRosterSlots) return {};
  const QRect cell(kRosterCellWidth * (slot % 5), kRosterCellHeight * (slot / 5), kRosterCellWidth,
                   kRosterCellHeight);
  Pixels(image_).Fill(cell.left(), cell.top(), cell.right(), cell.bottom(), kWhite);
  if (const CArmy* unit = WorkingUnit(slot)) {
    const int s = unit->Footprint(0);
    const QPoint from = GraphicPosition(*unit, 0);
    DrawUnitGraphic(image_, sets_.unitSheet, cell.x() + 36 - 12 * s, cell.y() + 36 - 12 * s,
                    from.x(), from.y(), s, unit->ColourScheme(), 0);
  }
  return cell & image_.rect();
}

QRect FieldRenderer::DrawRosterCaption(int slot, const QString& text) {
  if (!ImageCurrent() || !imageIsRoster_ || slot < 0 || slot >= kRosterSlots) return {};
  const QRect strip(kRosterCellWidth * (slot % ov::kRosterColumns),
                    kRosterCellHeight * (slot / ov::kRosterColumns) + ov::kRosterLabelTop,
                    kRosterCellWidth, ov::kRosterLabelHeight);
  Pixels(image_).Fill(strip.left(), strip.top(), strip.right(), strip.bottom(), kMagenta);
  if (!text.isEmpty()) {
    QPainter painter(&image_);
    painter.setPen(QColor(kBlack));
    painter.drawText(strip, Qt::AlignCenter | Qt::TextSingleLine, text);
  }
  return strip & image_.rect();
}

}  // namespace ov
