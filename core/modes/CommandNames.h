#pragma once
// The names the Edit menu gives the commands of the modes ("Undo Paint").

#include <string>

class COVDoc;

namespace ov {

// The command a press of `button` (0 left, 1 right) on the battlefield or the roster starts,
// lasting until the button is released: by the document's mode and, in Draw Battlefield, its
// tool.
std::string FieldCommandName(const COVDoc& doc, int button);

// Switching from mode `from` to mode `to`: leaving Specify Ending stores the panel's fields,
// entering Place Army tidies the army; named after the mode entered, or after Specify Ending
// when that is the one left.
std::string ModeCommandName(int from, int to);

}  // namespace ov
