#include "modes/PickArmyInputHandler.h"

#include "model/COVDoc.h"

namespace ov {

void PickArmyInputHandler::LeftClick(int px, int py) {
  doc().PickClick(px, py);
  AfterInput();
}

void PickArmyInputHandler::RightClick(int px, int py) {
  doc().PickRightClick(px, py);
  AfterInput();
}

}  // namespace ov
