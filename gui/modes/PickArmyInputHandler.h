#pragma once
// Pick Army mode's mouse input on the roster: the left button acts on the unit under it
// by the action state (remove, colour scheme, change order, must-survive flag), the right
// one asks for the army unit editor on it.

#include <functional>
#include <utility>

#include "modes/ModeInputHandler.h"

namespace ov {

class PickArmyInputHandler : public ModeInputHandler {
 public:
  using ModeInputHandler::ModeInputHandler;

  // What a right click on an occupied roster slot runs, with the slot.
  void SetArmyUnitEditor(std::function<void(int slot)> edit) { editArmyUnit_ = std::move(edit); }

  void LeftClick(int px, int py) override;
  void RightClick(int px, int py) override;

 private:
  std::function<void(int)> editArmyUnit_;
};

}  // namespace ov
