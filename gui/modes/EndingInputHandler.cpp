/*
 * Hands mouse positions unchanged to the document's ending commands and calls AfterInput after
 * each one, whatever the command did.
 */
#include "modes/EndingInputHandler.h"

#include "model/COVDoc.h"

namespace ov {

void EndingInputHandler::LeftClick(int px, int py) {
  doc().EndingClick(px, py);
  AfterInput();
}

void EndingInputHandler::RightClick(int px, int py) {
  doc().EndingRightClick(px, py);
  AfterInput();
}

void EndingInputHandler::Drag(int px, int py, int dragButton) {
  doc().EndingDrag(px, py, dragButton);
  AfterInput();
}

}  // namespace ov
