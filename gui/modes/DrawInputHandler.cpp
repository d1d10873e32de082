/*
 * Passes each battlefield click or drag on to the document's drawing commands and runs AfterInput
 * once the command has returned.
 */
#include "modes/DrawInputHandler.h"

#include "model/COVDoc.h"

namespace ov {

void DrawInputHandler::LeftClick(int px, int py) {
  doc().DrawClick(px, py);
  AfterInput();
}

void DrawInputHandler::RightClick(int px, int py) {
  doc().EraseClick(px, py);
  AfterInput();
}

void DrawInputHandler::Drag(int px, int py, int dragButton) {
  doc().DrawDrag(px, py, dragButton);
  AfterInput();
}

}  // namespace ov
