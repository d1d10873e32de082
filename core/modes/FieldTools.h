#pragma once
// The names the Edit menu and the tool bar give the battlefield tools' commands. The tools'
// state is core/values/FieldTools.h; their rules FieldBlock.h and FieldFill.h.

#include "values/FieldTools.h"

namespace ov {

// "Select", "Fill Area", "Fill Rectangle"; empty for none.
const char* FieldToolCommandName(FieldTool tool);

}  // namespace ov
