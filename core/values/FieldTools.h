#pragma once
// The battlefield tools' plain values: a rectangle of squares, every stored value of one
// square, a block of copied squares, the kinds of value a paste writes, and the state of the
// tools the document keeps. The rules on them are core/modes/FieldBlock.h and FieldFill.h.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ov {

// Squares a side in the battlefield's planes (CField::kSide).
constexpr int kFieldPlaneSide = 80;

// The fog and building bytes' value for a square with neither and no portal.
inline constexpr uint8_t kNoPortalByte = 127;

// Every stored value of one square, as the planes hold it; the defaults are a new square's.
struct SquareValues {
  int32_t terrain = 0;
  uint8_t fogPortalX = kNoPortalByte;
  uint8_t buildingPortalY = kNoPortalByte;
  uint8_t areaFlags = 0;
  std::string message;
  uint8_t objectType = 0;
  uint8_t objectAmount = 1;
  uint8_t weaponOfObject = 255;
  uint8_t victoryPointsA = 0;
  uint8_t victoryPointsB = 0;
  friend bool operator==(const SquareValues&, const SquareValues&) = default;
};

// A rectangle of squares: its top-left square and its size in squares.
struct SquareRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int i, int j) const {
    return !Empty() && i >= x && j >= y && i - x < width && j - y < height;
  }
  friend bool operator==(const SquareRect&, const SquareRect&) = default;
};

// Squares copied from a battlefield: where they came from (portal targets inside that
// rectangle move with the block), and their values, column by column as the planes
// keep them (square (i, j) of the block is element i * height + j).
struct FieldBlock {
  SquareRect source;
  std::vector<SquareValues> squares;
  const SquareValues& At(int i, int j) const {
    return squares[size_t(i) * size_t(source.height) + size_t(j)];
  }
  // A block whose size and squares agree, inside the planes.
  bool Valid() const {
    const SquareRect& s = source;
    return s.width >= 1 && s.height >= 1 && s.width <= kFieldPlaneSide &&
           s.height <= kFieldPlaneSide && s.x >= 0 && s.y >= 0 &&
           s.x + s.width <= kFieldPlaneSide && s.y + s.height <= kFieldPlaneSide &&
           squares.size() == size_t(s.width) * size_t(s.height);
  }
};

// What a paste writes, by kind of value.
enum PasteKind : unsigned {
  kPasteTerrain = 1u << 0,
  kPasteBuildings = 1u << 1,
  kPasteFog = 1u << 2,
  kPastePortals = 1u << 3,
  kPasteObjects = 1u << 4,  // objects and messages
  kPasteSetupAreas = 1u << 5,
  kPasteEndingMarks = 1u << 6,  // objective areas, recover objects, victory points
};
constexpr unsigned kPasteAll = (1u << 7) - 1;
constexpr int kPasteKindCount = 7;

// The battlefield tools of Draw Battlefield mode beside the panel's. While one of them is
// chosen the panel's tool is suspended (it stays in `drawLayer`); choosing a panel tool or
// another mode ends it.
enum class FieldTool { none, select, fillArea, fillRectangle };

struct FieldToolState {
  FieldTool tool = FieldTool::none;
  // The selected squares; empty when nothing is selected.
  SquareRect selection;
  // A paste floating under the pointer until a click drops it.
  std::optional<FieldBlock> floatingPaste;
  // The kinds of value a paste writes (PasteKind bits).
  unsigned pasteKinds = kPasteAll;

  // The battlefield tools take the mouse instead of the panel's tool.
  bool Active() const { return tool != FieldTool::none || floatingPaste.has_value(); }
};

}  // namespace ov
