#pragma once
// Paints the default weapon sheet: a 50 x 50 icon for each of the 200 weapon slots at the slot's
// default icon position, ten per row.

#include <QImage>

namespace ov {

class WeaponSheet {
 public:
  static QImage Render();
};

}  // namespace ov
