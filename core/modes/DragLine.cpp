#include "modes/DragLine.h"

#include <cstdint>
#include <cstdlib>

namespace ov {

namespace {

// Half pixels: a pixel's centre is odd, a square's edges lie on multiples of 50.
constexpr int64_t kSquareHalves = 50;

int64_t SquareOf(int64_t halves) {
  // Rounded towards minus infinity, for pixels left of or above the field.
  return halves >= 0 ? halves / kSquareHalves : -((-halves + kSquareHalves - 1) / kSquareHalves);
}

int Sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

std::vector<CPoint> SquaresOnLine(CPoint from, CPoint to) {
  const int64_t ax = 2 * int64_t{from.x} + 1, ay = 2 * int64_t{from.y} + 1;
  const int64_t bx = 2 * int64_t{to.x} + 1, by = 2 * int64_t{to.y} + 1;
  const int64_t dx = std::llabs(bx - ax), dy = std::llabs(by - ay);
  const int sx = Sign(bx - ax), sy = Sign(by - ay);
  int64_t cx = SquareOf(ax), cy = SquareOf(ay);
  const int64_t tx = SquareOf(bx), ty = SquareOf(by);

  std::vector<CPoint> squares;
  squares.reserve(size_t(std::llabs(tx - cx) + std::llabs(ty - cy) + 1));
  squares.push_back({int32_t(cx), int32_t(cy)});
  while (cx != tx || cy != ty) {
    if (cx == tx) {
      cy += sy;
    } else if (cy == ty) {
      cx += sx;
    } else {
      // Distances to the next column edge and the next row edge; the line meets the column
      // edge first when lx / dx <= ly / dy.
      const int64_t lx = ((sx > 0 ? cx + 1 : cx) * kSquareHalves - ax) * sx;
      const int64_t ly = ((sy > 0 ? cy + 1 : cy) * kSquareHalves - ay) * sy;
      if (lx * dy <= ly * dx)
        cx += sx;
      else
        cy += sy;
    }
    squares.push_back({int32_t(cx), int32_t(cy)});
  }
  return squares;
}

}  // namespace ov
