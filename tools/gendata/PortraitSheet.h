#pragma once
// Paints the default portrait sheet: one 100 x 100 portrait per template slot, ten per row
// (positions in DefaultArt.h).

#include <QImage>

namespace ov {

class PortraitSheet {
 public:
  static QImage Render();
};

}  // namespace ov
