/*
 * Sends roster clicks to the document or the injected unit editor, then notifies the panels.
 */
#include "modes/PickArmyInputHandler.h"

#include "model/COVDoc.h"

namespace ov {

void PickArmyInputHandler::LeftClick(int px, int py) {
  doc().PickClick(px, py);
  AfterInput();
}

void PickArmyInputHandler::RightClick(int px, int py) {
  if (!ov::IsPickArmyMode(doc().mode)) return;
  const int slot = doc().RosterUnitAt(px, py);
  // A negative slot means no unit is there.
  if (slot < 0 || !editArmyUnit_) return;
  editArmyUnit_(slot);
  AfterInput();
}

}  // namespace ov
