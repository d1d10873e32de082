/*
 * Passes both mouse buttons to the document's placement calls, then runs the after-input callback.
 */
#include "modes/PlaceArmyInputHandler.h"

#include "model/COVDoc.h"

namespace ov {

void PlaceArmyInputHandler::LeftClick(int px, int py) {
  doc().PlaceClick(px, py);
  AfterInput();
}

void PlaceArmyInputHandler::RightClick(int px, int py) {
  doc().PlaceRightClick(px, py);
  AfterInput();
}

}  // namespace ov
