#pragma once
// The font the fixed-position windows are laid out for: the measuring dialog and the panels
// whose controls sit at template positions. The display scale factors are measured with it.

#include <QFont>

namespace ov {

// An 8-point sans font.
QFont TemplateFont();

// How much larger than 8 points the template font comes out, 1 on a standard display. A
// display with large fonts makes it larger in pixels, and the measuring dialog with it;
// tests stand in for such a display by setting it.
void SetTemplateFontScale(double scale);

}  // namespace ov
