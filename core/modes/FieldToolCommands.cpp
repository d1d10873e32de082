// Draw Battlefield mode's battlefield tools as document commands: the selection, Cut,
// Delete, the floating paste and the two fills, each edit one step of the history.

#include <string>
#include <utility>

#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "modes/FieldFill.h"
#include "modes/FieldTools.h"

namespace ov {

const char* FieldToolCommandName(FieldTool tool) {
  switch (tool) {
    case FieldTool::select:
      return "Select";
    case FieldTool::fillArea:
      return "Fill Area";
    case FieldTool::fillRectangle:
      return "Fill Rectangle";
    default:
      return "";
  }
}

}  // namespace ov

namespace {

bool ValidTile(int tile) { return tile >= 0 && tile < ov::kTerrainSlots; }

// Squares whose values changed are drawn again; with the portal marks showing, the whole
// image is, since lines to and from them cross other squares.
void RedrawChanged(COVDoc& doc, const ov::SquareRect& r) {
  if (r.Empty()) return;
  if (ov::IsPortalTool(doc.drawLayer)) {
    doc.fieldImageValid = 0;
    doc.view().RefreshView();
    return;
  }
  doc.view().RedrawSquares(r.x, r.y, r.width, r.height);
}

}  // namespace

// Changing the tool drops a floating paste but keeps the selection, which FillAreaAt uses as its
// limit.
void COVDoc::SetFieldTool(ov::FieldTool tool) {
  fieldTools.floatingPaste.reset();
  fieldTools.tool = tool;
}

void COVDoc::EndFieldTools() {
  fieldTools.tool = ov::FieldTool::none;
  fieldTools.floatingPaste.reset();
  fieldTools.selection = {};
}

void COVDoc::SelectSquares(const ov::SquareRect& r) {
  fieldTools.selection = ov::ClipRect(r, fieldWidth, fieldHeight);
}

void COVDoc::SelectAllSquares() { SelectSquares({0, 0, fieldWidth, fieldHeight}); }

void COVDoc::CancelFieldTool() {
  // One cancel undoes one thing: a floating paste goes first, and the selection only on the next
  // call.
  if (fieldTools.floatingPaste)
    fieldTools.floatingPaste.reset();
  else
    fieldTools.selection = {};
}

std::optional<ov::FieldBlock> COVDoc::CopySelection() const {
  // Clipped again because SetFieldSize can shrink the battlefield without touching the selection.
  const ov::SquareRect r = ov::ClipRect(fieldTools.selection, fieldWidth, fieldHeight);
  if (r.Empty()) return std::nullopt;
  return ov::CopyBlock(battlefield, r);
}

void COVDoc::ClearSelection(const char* commandName) {
  const ov::SquareRect r = ov::ClipRect(fieldTools.selection, fieldWidth, fieldHeight);
  // Returns before the command is created, so an empty selection starts no edit.
  if (r.Empty()) return;
  ov::EditCommand command(*this, commandName);
  // A damaged brush tile names no terrain; the squares keep theirs then.
  for (int i = r.x; i < r.x + r.width; ++i)
    for (int j = r.y; j < r.y + r.height; ++j) {
      // Worked out for each square, and before ClearSquares overwrites it, because the fallback is
      // that square's own terrain.
      const int32_t terrain = ValidTile(brushTile) ? brushTile : battlefield.Terrain(i, j);
      ov::ClearSquares(battlefield, {i, j, 1, 1}, terrain);
    }
  RedrawChanged(*this, r);
}

void COVDoc::StartPaste(ov::FieldBlock block) {
  if (!block.Valid()) return;
  fieldTools.floatingPaste = std::move(block);
}

void COVDoc::DropPaste(int x, int y) {
  if (!fieldTools.floatingPaste) return;
  // The block is taken out before pasting, so the floating paste is gone even when no square lands
  // on the battlefield.
  const ov::FieldBlock block = std::move(*fieldTools.floatingPaste);
  fieldTools.floatingPaste.reset();
  ov::EditCommand command(*this, "Paste");
  const ov::SquareRect written =
      ov::PasteBlock(battlefield, block, x, y, fieldTools.pasteKinds, fieldWidth, fieldHeight);
  // The selection becomes the part that was written, and is empty when the whole block fell
  // outside.
  fieldTools.selection = written;
  RedrawChanged(*this, written);
}

void COVDoc::FillAreaAt(int x, int y) {
  if (!ValidTile(brushTile)) return;
  const ov::SquareRect field{0, 0, fieldWidth, fieldHeight};
  // Without a selection the whole battlefield in use is the limit. A selection that now lies
  // outside a smaller field clips to nothing, and the fill then changes nothing instead of
  // spreading over the field.
  const ov::SquareRect bounds = fieldTools.selection.Empty()
                                    ? ov::ClipRect(field, fieldWidth, fieldHeight)
                                    : ov::ClipRect(fieldTools.selection, fieldWidth, fieldHeight);
  ov::EditCommand command(*this, "Fill Area");
  // A start outside the bounds, or on terrain that is already the brush's, gives an empty
  // rectangle, for which RedrawChanged does nothing.
  RedrawChanged(*this, ov::FillArea(battlefield, x, y, brushTile, bounds).changed);
}

void COVDoc::FillRectangleSquares(const ov::SquareRect& r) {
  if (!ValidTile(brushTile)) return;
  ov::EditCommand command(*this, "Fill Rectangle");
  // FillRectangle clips only to the planes, so the rectangle is cut to the size in use here;
  // otherwise hidden squares beyond a smaller field would change too.
  RedrawChanged(
      *this,
      ov::FillRectangle(battlefield, ov::ClipRect(r, fieldWidth, fieldHeight), brushTile).changed);
}
