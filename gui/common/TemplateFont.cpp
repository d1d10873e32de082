#include "common/TemplateFont.h"

#include <QString>

namespace ov {

QFont TemplateFont() {
  QFont font(QStringLiteral("Sans Serif"), 8);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace ov
