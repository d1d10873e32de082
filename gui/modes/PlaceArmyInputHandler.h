#pragma once
// Place Army mode's mouse input on the battlefield: the left button places, turns over or
// takes off a unit (or opens a transport's dialog), the right one opens a unit's settings.

#include "modes/ModeInputHandler.h"

namespace ov {

class PlaceArmyInputHandler : public ModeInputHandler {
 public:
  using ModeInputHandler::ModeInputHandler;

  void LeftClick(int px, int py) override;
  void RightClick(int px, int py) override;
};

}  // namespace ov
