#pragma once
// The font the fixed-position windows are laid out for: the measuring dialog and the panels
// whose controls sit at template positions. The display scale factors are measured with it.

#include <QFont>

namespace ov {

// An 8-point sans font.
QFont TemplateFont();

}  // namespace ov
