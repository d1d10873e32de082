#pragma once
// Pick Army mode's mouse input on the roster: the left button acts on the unit under it
// by the action state (remove, colour scheme, change order, must-survive flag), the right
// one opens the army unit editor on it.

#include "modes/ModeInputHandler.h"

namespace ov {

class PickArmyInputHandler : public ModeInputHandler {
 public:
  using ModeInputHandler::ModeInputHandler;

  void LeftClick(int px, int py) override;
  void RightClick(int px, int py) override;
};

}  // namespace ov
