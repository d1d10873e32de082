/*
 * Routes field input to the battlefield tools or, while fieldTools is not active, straight to
 * panelInput_. A press sets anchor_, a drag stretches a rectangle from it to the square under the
 * pointer, and the release ends it. A selection goes into the document during the drag, while a
 * rectangle to fill stays in fillPreview_ until the release.
 */
#include "modes/FieldToolInput.h"

#include <algorithm>

#include "model/COVDoc.h"
#include "model/Geometry.h"

namespace ov {

FieldToolInput::FieldToolInput(COVDoc& doc, FieldInputHandler& panelInput)
    : ModeInputHandler(doc), panelInput_(panelInput) {}

// Positions off the field land on its nearest edge square. With 25 pixels a square and 20 columns,
// px 510 gives 20 and is held to 19, and px -30 gives -1 and is raised to 0.
CPoint FieldToolInput::SquareAt(int px, int py) {
  const COVDoc& d = doc();
  const int columns = std::clamp(d.fieldWidth, 1, int(CField::kSide));
  const int rows = std::clamp(d.fieldHeight, 1, int(CField::kSide));
  return {std::clamp(px / kSquarePixels, 0, columns - 1),
          std::clamp(py / kSquarePixels, 0, rows - 1)};
}

bool FieldToolInput::InBattlefield(int px, int py) {
  const COVDoc& d = doc();
  return px >= 0 && py >= 0 && px < d.fieldPixelWidth && py < d.fieldPixelHeight;
}

void FieldToolInput::LeftClick(int px, int py) {
  COVDoc& d = doc();
  if (!d.fieldTools.Active()) return panelInput_.LeftClick(px, py);
  // Dropped before the bounds check, so a press outside the field cannot let a drag go on from an
  // older square.
  anchor_.reset();
  if (!InBattlefield(px, py)) return;
  const CPoint square = SquareAt(px, py);
  if (d.fieldTools.floatingPaste) {
    d.DropPaste(square.x, square.y);
  } else {
    switch (d.fieldTools.tool) {
      case FieldTool::select:
        anchor_ = square;
        d.SelectSquares(RectBetween(square, square));
        break;
      case FieldTool::fillArea:
        d.FillAreaAt(square.x, square.y);
        break;
      case FieldTool::fillRectangle:
        anchor_ = square;
        // Starts as one square, so a click without a drag still fills that square.
        fillPreview_ = RectBetween(square, square);
        break;
      default:
        break;
    }
  }
  Changed();
  AfterInput();
}

void FieldToolInput::RightClick(int px, int py) {
  COVDoc& d = doc();
  if (!d.fieldTools.Active()) return panelInput_.RightClick(px, py);
  // The right button never paints while a battlefield tool is chosen; it drops a paste.
  if (d.fieldTools.floatingPaste) d.CancelFieldTool();
  Changed();
}

void FieldToolInput::Drag(int px, int py, int dragButton) {
  COVDoc& d = doc();
  if (!d.fieldTools.Active()) return panelInput_.Drag(px, py, dragButton);
  if (!anchor_ || dragButton != 0) return;
  const SquareRect r = RectBetween(*anchor_, SquareAt(px, py));
  if (d.fieldTools.tool == FieldTool::select)
    d.SelectSquares(r);
  else if (d.fieldTools.tool == FieldTool::fillRectangle)
    fillPreview_ = r;
  Changed();
}

void FieldToolInput::Release(int px, int py) {
  COVDoc& d = doc();
  if (!d.fieldTools.Active()) return panelInput_.Release(px, py);
  // The fill must come before the reset below, which empties fillPreview_.
  if (anchor_ && d.fieldTools.tool == FieldTool::fillRectangle && !fillPreview_.Empty())
    d.FillRectangleSquares(fillPreview_);
  anchor_.reset();
  fillPreview_ = {};
  Changed();
  AfterInput();
}

std::optional<std::string> FieldToolInput::Hover(int px, int py) {
  COVDoc& d = doc();
  if (d.fieldTools.floatingPaste) {
    const CPoint square = SquareAt(px, py);
    // Moves within one square change nothing shown, so they cause no repaint.
    if (!(square == pasteSquare_)) {
      pasteSquare_ = square;
      Changed();
    }
    const SquareRect& s = d.fieldTools.floatingPaste->source;
    return SelectionText({square.x, square.y, s.width, s.height});
  }
  // The drag that follows this move spans the same rectangle.
  if (anchor_ &&
      (d.fieldTools.tool == FieldTool::select || d.fieldTools.tool == FieldTool::fillRectangle))
    return SelectionText(RectBetween(*anchor_, SquareAt(px, py)));
  return ModeInputHandler::Hover(px, py);
}

}  // namespace ov
