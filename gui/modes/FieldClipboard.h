#pragma once
// Battlefield squares on the system clipboard: under the editor's own MIME type and as the
// JSON text of `ovtool dump`'s squares, so a paste works in another scenario, another running
// editor, or from JSON written by hand.

#include <QString>
#include <optional>
#include <string>

#include "modes/FieldBlock.h"

namespace ov {

// The editor's own MIME type for a block of squares.
extern const QString kSquaresMimeType;

// Puts `block` on the clipboard in both forms.
void PutSquaresOnClipboard(const FieldBlock& block);
// Whether the clipboard holds something a paste may try: the editor's squares or text.
bool ClipboardMayHoldSquares();
// The squares on the clipboard; nothing with `error` set to the message the user sees when
// there are none or the text is refused.
std::optional<FieldBlock> SquaresFromClipboard(std::string& error);

}  // namespace ov
