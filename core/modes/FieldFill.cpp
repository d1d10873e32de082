/*
 * Changes terrain over a connected area or a whole rectangle and reports what was covered, so that
 * the caller can redraw it. FillArea spreads breadth-first from a starting square through a queue;
 * FillRectangle simply writes each square. Both clip to the planes first, so the array indexes
 * stay in range.
 */
#include "modes/FieldFill.h"

#include <algorithm>
#include <vector>

namespace ov {

FillResult FillArea(CField& field, int x, int y, int32_t terrain, const SquareRect& bounds) {
  const SquareRect in = ClipRect(bounds, CField::kSide, CField::kSide);
  FillResult result;
  if (!in.Contains(x, y)) return result;
  const int32_t from = field.terrain[CField::Index(x, y)];
  // This return is also needed for the loop to end: with equal terrains a changed square would
  // still match `from` and be queued again and again.
  if (from == terrain) return result;
  int x0 = x, x1 = x, y0 = y, y1 = y;
  // Squares are changed as they are queued, so each is queued once.
  std::vector<CPoint> queue;
  queue.reserve(size_t(in.width) * size_t(in.height));
  queue.push_back({x, y});
  field.terrain[CField::Index(x, y)] = terrain;
  for (size_t next = 0; next < queue.size(); ++next) {
    const CPoint p = queue[next];
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    const CPoint steps[4] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
    for (const CPoint& s : steps) {
      if (!in.Contains(s.x, s.y)) continue;
      int32_t& t = field.terrain[CField::Index(s.x, s.y)];
      if (t != from) continue;
      t = terrain;
      queue.push_back(s);
    }
  }
  // Entries are never taken out of the queue, so its length is the number of squares changed.
  result.count = int(queue.size());
  result.changed = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return result;
}

FillResult FillRectangle(CField& field, const SquareRect& r, int32_t terrain) {
  const SquareRect in = ClipRect(r, CField::kSide, CField::kSide);
  for (int i = in.x; i < in.x + in.width; ++i)
    for (int j = in.y; j < in.y + in.height; ++j) field.terrain[CField::Index(i, j)] = terrain;
  return {in.width * in.height, in};
}

}  // namespace ov
