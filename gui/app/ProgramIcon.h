#pragma once
// The program's icon, drawn in code: a corner of a battlefield with a flag planted on it.

#include <QIcon>
#include <QPixmap>

namespace ov {

// The icon at `size` x `size` pixels.
QPixmap ProgramIconPixmap(int size);
// The icon at the usual window-icon sizes.
QIcon ProgramIcon();

}  // namespace ov
