#pragma once
// Paints the default terrain sheet: 1000 tiles of 25 x 25, 40 per row. Tiles 0-99 are the
// basic set (grounds, water, roads, buildings, obstacles); tiles 100-999 are families of ten
// variations of one ground per row of the editor's palette.

#include <QImage>

namespace ov {

class TerrainSheet {
 public:
  static QImage Render();
  // One tile, 25 x 25.
  static QImage RenderTile(int index);
};

}  // namespace ov
