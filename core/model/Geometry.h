#pragma once
// The pixel geometry the document, hover texts, renderer and panels share: the
// battlefield square, and the Pick Army roster of five columns of unit cells.

namespace ov {

// A battlefield square, in field pixels.
constexpr int kSquarePixels = 25;

// The roster shown in the Pick Army modes: five 75 x 95 cells to a row, each with a
// 20-pixel label strip at its foot.
constexpr int kRosterCellWidth = 75;
constexpr int kRosterCellHeight = 95;
constexpr int kRosterLabelTop = 75;  // the label strip, from here to the cell's foot
constexpr int kRosterLabelHeight = kRosterCellHeight - kRosterLabelTop;
constexpr int kRosterColumns = 5;
// Slots 0 to 124; a side's slots beyond are never picked.
constexpr int kRosterSlots = 125;
// The roster canvas, in field pixels: every slot a side may pick is on it, so it is 25 rows
// (2375 pixels) high.
constexpr int kRosterWidth = kRosterColumns * kRosterCellWidth;
constexpr int kRosterHeight = kRosterSlots / kRosterColumns * kRosterCellHeight;
static_assert(kRosterWidth == 375 && kRosterHeight == 2375);

// The roster slot of field pixel (px, py), or -1 right of the fifth column, above or
// left of the canvas, or below its last row.
constexpr int RosterSlotAtPixel(int px, int py) {
  if (px < 0 || py < 0) return -1;
  const int column = px / kRosterCellWidth;
  if (column >= kRosterColumns) return -1;
  const int slot = column + kRosterColumns * (py / kRosterCellHeight);
  return slot < kRosterSlots ? slot : -1;
}

}  // namespace ov
