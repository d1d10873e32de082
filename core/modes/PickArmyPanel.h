#pragma once
// Where the Pick Army panel draws its template page and colour palette, and which
// template slot or colour scheme a panel pixel hits. Positions are template pixels;
// a scaled one is multiplied by the display scale factor of its axis and truncated,
// the way every panel scales its fixed positions.

#include <cstdint>

namespace ov {

struct PickArmyPanel {
  // Template page: nine cells, three to a row.
  static constexpr int kCellsPerPage = 9, kCellColumns = 3;
  static constexpr int kPages = 6;  // templates 0-49, nine to a page
  static constexpr int kCellLeft = 5, kCellTop = 50, kCellWidth = 75, kCellHeight = 95;
  static constexpr int kCaptionTop = 125;  // the caption strip, to the cell's foot
  // The page's grey background, and the rectangle a click counts in (right and bottom
  // exclusive).
  static constexpr int kPageLeft = 1, kPageTop = 50, kPageRight = 240, kPageBottom = 340;
  static constexpr int kHitLeft = 5, kHitTop = 50, kHitRight = 230, kHitBottom = 335;

  // Colour palette: 64 swatches, eight to a row, 25 pixels apart.
  static constexpr int kSchemes = 64, kSwatchColumns = 8, kSwatchPitch = 25, kSwatchSize = 20;
  static constexpr int kSwatchLeft = 20, kSwatchTop = 50;
  static constexpr int kPaletteRight = 245, kPaletteBottom = 335;  // grey background
  // A click counts from (20, 50) to (215, 245), both edges included.
  static constexpr int kSchemeHitRight = 215, kSchemeHitBottom = 245;
  // Each scheme is a run of ten sample pixels in the unit sheet's top rows.
  static constexpr int kSampleRings = 10;

  // `value` scaled by `factor` and truncated.
  static int Scaled(int value, float factor) {
    return static_cast<int>(static_cast<float>(value) * factor);
  }

  // The template slot (0-49) under panel pixel (x, y) on page `page`, or -1.
  static int TemplateAt(int x, int y, int page, float sx, float sy) {
    if (x < Scaled(kHitLeft, sx) || y < Scaled(kHitTop, sy) || x >= Scaled(kHitRight, sx) ||
        y >= Scaled(kHitBottom, sy))
      return -1;
    const int cw = Scaled(kCellWidth, sx), ch = Scaled(kCellHeight, sy);
    if (cw <= 0 || ch <= 0) return -1;
    const int column = (x - Scaled(kCellLeft, sx)) / cw;
    const int row = (y - Scaled(kCellTop, sy)) / ch;
    if (column >= kCellColumns || row >= kCellsPerPage / kCellColumns) return -1;
    const int slot = kCellsPerPage * page + kCellColumns * row + column;
    return slot >= 0 && slot < 50 ? slot : -1;
  }

  // The colour scheme (0-63) under panel pixel (x, y), or -1.
  static int SchemeAt(int x, int y, float sx, float sy) {
    if (x < Scaled(kSwatchLeft, sx) || y < Scaled(kSwatchTop, sy) ||
        x > Scaled(kSchemeHitRight, sx) || y > Scaled(kSchemeHitBottom, sy))
      return -1;
    const int px = Scaled(kSwatchPitch, sx), py = Scaled(kSwatchPitch, sy);
    if (px <= 0 || py <= 0) return -1;
    const int column = (x - Scaled(kSwatchLeft, sx)) / px;
    const int row = (y - Scaled(kSwatchTop, sy)) / py;
    if (column >= kSwatchColumns || row >= kSchemes / kSwatchColumns) return -1;
    return column + kSwatchColumns * row;
  }

  struct Point {
    int x, y;
    friend bool operator==(const Point&, const Point&) = default;
  };
  // The top-left corner of template slot `slot`'s graphic of size `size` (1-3), scaled;
  // the graphic and its selection frame are size x 25 pixels square from there.
  static Point GraphicCorner(int slot, int size, float sx, float sy) {
    const int cell = ((slot % kCellsPerPage) + kCellsPerPage) % kCellsPerPage;
    const int column = cell % kCellColumns, row = cell / kCellColumns;
    return {Scaled(kCellWidth * column - 12 * size + 41, sx),
            Scaled(kCellHeight * row - 12 * size + 86, sy)};
  }
  // The top-left corner of colour scheme `scheme`'s swatch, scaled.
  static Point SwatchCorner(int scheme, float sx, float sy) {
    return {Scaled(kSwatchLeft + kSwatchPitch * (scheme % kSwatchColumns), sx),
            Scaled(kSwatchTop + kSwatchPitch * (scheme / kSwatchColumns), sy)};
  }
  // The unit-sheet pixel that gives ring `ring` (0-9, from the edge in) of scheme `scheme`.
  static Point SamplePixel(int scheme, int ring) {
    return {2 + 50 * (scheme % 16) + 5 * ring, 2 + 10 * (scheme / 16)};
  }
};

}  // namespace ov
