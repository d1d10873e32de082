/*
 * Makes the template font from one scale shared by the whole process: at a scale of 1.25 the 8
 * points become 10.
 */
#include "common/TemplateFont.h"

#include <QString>

namespace ov {

namespace {
double templateFontScale = 1.0;
}  // namespace

QFont TemplateFont() {
  QFont font(QStringLiteral("Sans Serif"));
  font.setPointSizeF(8.0 * templateFontScale);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

void SetTemplateFontScale(double scale) { templateFontScale = scale; }

}  // namespace ov
