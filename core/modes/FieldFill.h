#pragma once
// Filling battlefield terrain: the four-connected area of one terrain, and a rectangle.
// Plain functions on the battlefield, for the editor's fill tools and for generators.

#include <cstdint>

#include "model/CField.h"
#include "modes/FieldBlock.h"

namespace ov {

// The squares the fill changed: how many, and the smallest rectangle holding them.
struct FillResult {
  int count = 0;
  SquareRect changed;
};

// Every square of `bounds` reached from (x, y) through left, right, up and down steps over
// squares of the terrain (x, y) has gets `terrain`. Nothing when (x, y) is outside
// `bounds` (which is kept to the planes) or already has `terrain`.
FillResult FillArea(CField& field, int x, int y, int32_t terrain, const SquareRect& bounds);

// Every square of `r` (kept to the planes) gets `terrain`.
FillResult FillRectangle(CField& field, const SquareRect& r, int32_t terrain);

}  // namespace ov
