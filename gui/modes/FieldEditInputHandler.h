#pragma once
// The mouse input of the modes that edit the battlefield square by square: the left button
// applies the mode's tool, the right one its opposite, a captured drag goes on with the
// button that started it. Each mode names its three document commands; the handler only
// passes the positions on and tells the panels afterwards.

#include <functional>

#include "modes/ModeInputHandler.h"

namespace ov {

class FieldEditInputHandler : public ModeInputHandler {
 public:
  struct Commands {
    std::function<void(COVDoc&, int px, int py)> leftClick;
    std::function<void(COVDoc&, int px, int py)> rightClick;
    std::function<void(COVDoc&, int px, int py, int dragButton)> drag;
  };
  // Draw Battlefield: paint with the current tool, erase (or pick up the tile under the
  // pointer), and go on painting or erasing.
  static Commands DrawCommands();
  // Specify Ending: mark with the current tool (or open the square's dialog), clear, and
  // go on marking or clearing.
  static Commands EndingCommands();

  // `doc` must outlive the handler.
  FieldEditInputHandler(COVDoc& doc, Commands commands);

  void LeftClick(int px, int py) override;
  void RightClick(int px, int py) override;
  void Drag(int px, int py, int dragButton) override;

 private:
  Commands commands_;
};

}  // namespace ov
