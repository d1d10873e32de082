/*
 * Copies, pastes and clears rectangles of battlefield squares, handling each square as one
 * SquareValues gathered from the field's parallel planes. CopyBlock reads squares through SquareAt
 * into a block that remembers where it came from; PasteBlock reads each target square, overlays
 * the chosen kinds and writes the whole square back through SetSquare. Rectangles go through
 * ClipRect first, so the loops run over squares of the planes only. Two of the bytes hold a flag
 * bit beside a portal coordinate, which is why a paste merges bits there.
 */
#include "modes/FieldBlock.h"

#include <algorithm>

// The block code uses both the ov constants and the battlefield's own, so a change to one side
// alone stops the build here.
static_assert(ov::kFieldPlaneSide == CField::kSide);
static_assert(ov::kNoPortalByte == CField::kNoPortal);

namespace ov {

SquareValues SquareAt(const CField& f, int x, int y) {
  if (!CField::Contains(x, y)) return {};
  const int k = CField::Index(x, y);
  // The values are matched to SquareValues' members by position; a member added or moved there
  // needs the same change here and in SetSquare.
  return {f.terrain[k],       f.fogPortalX[k],           f.buildingPortalY[k],
          f.areaFlags[k],     std::string(f.message[k]), f.objectType[k],
          f.objectAmount[k],  f.weaponOfObject[k],       f.victoryPointsA[k],
          f.victoryPointsB[k]};
}

void SetSquare(CField& f, int x, int y, const SquareValues& v) {
  if (!CField::Contains(x, y)) return;
  const int k = CField::Index(x, y);
  f.terrain[k] = v.terrain;
  f.fogPortalX[k] = v.fogPortalX;
  f.buildingPortalY[k] = v.buildingPortalY;
  f.areaFlags[k] = v.areaFlags;
  f.message.Set(k, v.message);
  f.objectType[k] = v.objectType;
  f.objectAmount[k] = v.objectAmount;
  f.weaponOfObject[k] = v.weaponOfObject;
  f.victoryPointsA[k] = v.victoryPointsA;
  f.victoryPointsB[k] = v.victoryPointsB;
}

SquareRect RectBetween(CPoint a, CPoint b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  // The + 1 counts both corners: (5, 2) and (3, 2) give x 3, width 3 and height 1, and equal
  // corners give one square.
  return {x0, y0, std::max(a.x, b.x) - x0 + 1, std::max(a.y, b.y) - y0 + 1};
}

SquareRect ClipRect(const SquareRect& r, int columns, int rows) {
  if (r.Empty()) return {};
  const int64_t x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  // The far edges are summed in 64 bits so that a huge width cannot overflow. With both limits at
  // 10, {-2, 3, 5, 4} has its edges at 0 and 3, and becomes {0, 3, 3, 4}.
  const int64_t x1 = std::min<int64_t>({int64_t{r.x} + r.width, columns, CField::kSide});
  const int64_t y1 = std::min<int64_t>({int64_t{r.y} + r.height, rows, CField::kSide});
  if (x1 <= x0 || y1 <= y0) return {};
  return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

std::string SelectionText(const SquareRect& r) {
  return std::to_string(r.x) + ", " + std::to_string(r.y) + ": " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

FieldBlock CopyBlock(const CField& field, const SquareRect& r) {
  FieldBlock block;
  // The clipped rectangle is the one kept, so the source's size always agrees with the number of
  // squares stored below.
  block.source = ClipRect(r, CField::kSide, CField::kSide);
  block.squares.reserve(size_t(block.source.width) * size_t(block.source.height));
  // Squares are stored column by column: in a block 3 wide and 2 high, square (1, 0) is entry 2.
  // FieldBlock::At has to index in this order.
  for (int i = 0; i < block.source.width; ++i)
    for (int j = 0; j < block.source.height; ++j)
      block.squares.push_back(SquareAt(field, block.source.x + i, block.source.y + j));
  return block;
}

namespace {

constexpr uint8_t kSetupBits = CField::kSetupA | CField::kSetupB;
// The complement of the setup bits, so the two area kinds cover the whole byte without sharing a
// bit.
constexpr uint8_t kEndingBits = uint8_t(~kSetupBits);

// Bits set in `bits` come from `from`, the others stay as in `to`: 0x81 and 0x02 with bits 0x7F
// give 0x82.
uint8_t Merge(uint8_t to, uint8_t from, uint8_t bits) {
  return uint8_t((to & ~bits) | (from & bits));
}

// The portal target a pasted square gets, as its two stored coordinates.
std::pair<uint8_t, uint8_t> PastedPortal(const FieldBlock& block, const SquareValues& v, int dx,
                                         int dy, int columns, int rows) {
  const int tx = v.fogPortalX & CField::kPortalMask, ty = v.buildingPortalY & CField::kPortalMask;
  const std::pair<uint8_t, uint8_t> none{CField::kNoPortal, CField::kNoPortal};
  if (!CField::Contains(tx, ty)) return none;
  // Only targets inside the source move. This one is returned as it is, without a check against
  // `columns` and `rows`.
  if (!block.source.Contains(tx, ty)) return {uint8_t(tx), uint8_t(ty)};
  // A block copied from (10, 10) and pasted at (14, 10) has dx 4 and dy 0, so a target of (11, 12)
  // becomes (15, 12).
  const int nx = tx + dx, ny = ty + dy;
  if (nx < 0 || ny < 0 || nx >= std::min(columns, int(CField::kSide)) ||
      ny >= std::min(rows, int(CField::kSide)))
    return none;
  return {uint8_t(nx), uint8_t(ny)};
}

}  // namespace

SquareRect PasteBlock(CField& field, const FieldBlock& block, int x, int y, unsigned kinds,
                      int columns, int rows) {
  if (!block.Valid()) return {};
  const SquareRect target =
      ClipRect({x, y, block.source.width, block.source.height}, columns, rows);
  // The shift is measured from the corner asked for, not from `target`, whose corner differs when
  // the left or top of the block was cut off.
  const int dx = x - block.source.x, dy = y - block.source.y;
  for (int i = target.x; i < target.x + target.width; ++i)
    for (int j = target.y; j < target.y + target.height; ++j) {
      // With x at -2, field column 0 takes block column 2.
      const SquareValues& from = block.At(i - x, j - y);
      SquareValues to = SquareAt(field, i, j);
      if (kinds & kPasteTerrain) to.terrain = from.terrain;
      if (kinds & kPasteFog)
        to.fogPortalX = Merge(to.fogPortalX, from.fogPortalX, CField::kFlagBit);
      if (kinds & kPasteBuildings)
        to.buildingPortalY = Merge(to.buildingPortalY, from.buildingPortalY, CField::kFlagBit);
      if (kinds & kPastePortals) {
        const auto [px, py] = PastedPortal(block, from, dx, dy, columns, rows);
        to.fogPortalX = Merge(to.fogPortalX, px, CField::kPortalMask);
        to.buildingPortalY = Merge(to.buildingPortalY, py, CField::kPortalMask);
      }
      if (kinds & kPasteObjects) {
        to.objectType = from.objectType;
        to.objectAmount = from.objectAmount;
        to.weaponOfObject = from.weaponOfObject;
        to.message = from.message;
      }
      if (kinds & kPasteSetupAreas) to.areaFlags = Merge(to.areaFlags, from.areaFlags, kSetupBits);
      if (kinds & kPasteEndingMarks) {
        to.areaFlags = Merge(to.areaFlags, from.areaFlags, kEndingBits);
        to.victoryPointsA = from.victoryPointsA;
        to.victoryPointsB = from.victoryPointsB;
      }
      SetSquare(field, i, j, to);
    }
  return target;
}

void ClearSquares(CField& field, const SquareRect& r, int32_t terrain) {
  const SquareRect in = ClipRect(r, CField::kSide, CField::kSide);
  SquareValues cleared;
  cleared.terrain = terrain;
  for (int i = in.x; i < in.x + in.width; ++i)
    for (int j = in.y; j < in.y + in.height; ++j) SetSquare(field, i, j, cleared);
}

}  // namespace ov
