#pragma once
// The pixel geometry the document, hover texts, renderer and panels share: the
// battlefield square, and the Pick Army roster of five columns of unit cells.

namespace ov {

// A battlefield square, in field pixels.
constexpr int kSquarePixels = 25;

// The roster shown in the Pick Army modes.
constexpr int kRosterCellWidth = 75;
constexpr int kRosterCellHeight = 95;
constexpr int kRosterColumns = 5;
constexpr int kRosterSlots = 125;
// The roster canvas, in field pixels.
constexpr int kRosterWidth = kRosterColumns * kRosterCellWidth;
constexpr int kRosterHeight = 1900;
static_assert(kRosterWidth == 375);

}  // namespace ov
