#pragma once
// Blocks of battlefield squares: what a selection copies, what a paste writes, and what
// Cut and Delete leave behind. Plain functions on the battlefield, shared by the editor's
// battlefield tools, the clipboard's JSON form and ovtool.

#include <cstdint>
#include <string>

#include "model/CField.h"
#include "values/FieldTools.h"

namespace ov {

// The square's values as stored; the square default outside the planes.
SquareValues SquareAt(const CField& field, int x, int y);
// Writes every value as given; nothing outside the planes.
void SetSquare(CField& field, int x, int y, const SquareValues& values);

// The rectangle with corners `a` and `b` (both inside it), in either order.
SquareRect RectBetween(CPoint a, CPoint b);
// The part of `r` inside the top-left `columns` x `rows` squares (limited to the planes).
SquareRect ClipRect(const SquareRect& r, int columns, int rows);
// The status-bar text of a selection: "12, 4: 6 x 3".
std::string SelectionText(const SquareRect& r);

// The squares of `r` (kept to the planes) with `r` as their source.
FieldBlock CopyBlock(const CField& field, const SquareRect& r);

// The block's top-left square goes to (x, y); squares that would land outside the
// battlefield in use (`columns` x `rows`) are left out. Only the kinds in `kinds` are
// written; the square's other values stay. A portal whose target lay inside the block's
// source keeps pointing at the same square of the block, and loses its portal when that
// square was left out; other targets stay as they were. Returns the squares written
// (empty when none).
SquareRect PasteBlock(CField& field, const FieldBlock& block, int x, int y, unsigned kinds,
                      int columns, int rows);

// Every square of `r` back to a new square's values with terrain `terrain`: no flags, no
// portal, no areas, marks, object, message or victory points.
void ClearSquares(CField& field, const SquareRect& r, int32_t terrain);

}  // namespace ov
