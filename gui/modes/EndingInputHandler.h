#pragma once
// Specify Ending mode's mouse input on the battlefield: the left button marks with the
// current tool (or opens the square's dialog), the right one clears, a captured drag goes
// on marking or clearing.

#include "modes/ModeInputHandler.h"

namespace ov {

class EndingInputHandler : public ModeInputHandler {
 public:
  using ModeInputHandler::ModeInputHandler;

  void LeftClick(int px, int py) override;
  void RightClick(int px, int py) override;
  void Drag(int px, int py, int dragButton) override;
};

}  // namespace ov
