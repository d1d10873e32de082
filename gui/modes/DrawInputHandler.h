#pragma once
// Draw Battlefield mode's mouse input on the battlefield: the left button paints with the
// current tool, the right one erases (or picks up the tile under it), a captured drag
// goes on painting or erasing.

#include "modes/ModeInputHandler.h"

namespace ov {

class DrawInputHandler : public ModeInputHandler {
 public:
  using ModeInputHandler::ModeInputHandler;

  void LeftClick(int px, int py) override;
  void RightClick(int px, int py) override;
  void Drag(int px, int py, int dragButton) override;
};

}  // namespace ov
