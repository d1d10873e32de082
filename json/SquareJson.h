#pragma once
// Battlefield squares as JSON, in the form `ovtool dump` writes the battlefield: one array
// per plane under the plane's name in the battlefield's field list (terrain, fogPortalX, ...
// victoryPointsB), each value in its stored form, squares column by column (square (x, y) of
// a w x h block is element x * h + y). The editor's clipboard holds a selection as a block
// with its source rectangle:
//
//   {"kind": "squares", "x": 12, "y": 4, "width": 6, "height": 3, "terrain": [...], ...}

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "JsonCodec.h"
#include "modes/FieldBlock.h"

namespace ov::tool {

// The block's planes, one array each, in the field list's order.
Json SquaresToJson(const FieldBlock& block);
// The squares of `block`, whose source is set, from the planes of `j`: each plane must hold
// exactly one value per square, each in its stored range. Keys other than the planes are
// the caller's to check.
void SquaresFromJson(const Json& j, FieldBlock& block, const KeyPath& where);
// The planes' names, in order.
std::vector<std::string_view> PlaneNames();

// A block as the clipboard's JSON text (laid out like a dump), and back. A refused text
// gives nothing and `error` names the key and why.
std::string BlockToText(const FieldBlock& block);
std::optional<FieldBlock> BlockFromText(std::string_view text, std::string& error);

}  // namespace ov::tool
