#pragma once
// Paints the default unit sheet: the transparent key at (0, 0), the 64 colour-scheme swatches,
// and for every template slot its first-stance graphic at the slot's default position and, for
// templates with a second stance, that stance in the lower grid (see DefaultArt.h). Each graphic
// is an orthogonal view facing north with the diagonal view (facing north-east) beside it.

#include <QImage>
#include <string>

namespace ov {

class UnitSheet {
 public:
  // `problem` (when not null) receives a description of any pixel that would not recolour or
  // stay transparent as intended; empty when the sheet is sound.
  static QImage Render(std::string* problem = nullptr);
};

}  // namespace ov
