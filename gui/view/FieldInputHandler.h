#pragma once
// What the battlefield view does with the mouse, seen from the editing modes.
//
// The view turns every mouse position into field pixels (window position plus the scroll
// position, then ToField for the zoom level) and calls the handler registered for the
// document's current mode. It keeps the capture rules itself: a left or right press (or
// double-click) captures the mouse and remembers which button did it, a left or right
// release ends the capture, every move reports a hover and then, only while the capture is
// held, a drag.
//
// Positions left of or above the battlefield (a negative coordinate, which a captured drag
// beyond the window's edge produces) never reach a handler, so `px / 25` is always a column
// of the field or one past its right edge; positions at or beyond the field's pixel extent
// do arrive and the handler ignores them.

#include <optional>
#include <string>

namespace ov {

class FieldInputHandler {
 public:
  virtual ~FieldInputHandler() = default;

  // Left button down or left double-click.
  virtual void LeftClick(int px, int py) { (void)px, (void)py; }
  // Right button down or right double-click.
  virtual void RightClick(int px, int py) { (void)px, (void)py; }
  // The mouse moved while the view held the capture; `dragButton` is 0 when the left
  // button started the capture and 1 when the right one did.
  virtual void Drag(int px, int py, int dragButton) { (void)px, (void)py, (void)dragButton; }
  // The button that started the capture was released at (px, py), clamped to 0 or more.
  virtual void Release(int px, int py) { (void)px, (void)py; }
  // Any move, before the drag. The status-bar text for the position (single-byte file
  // text; empty clears the pane), or nothing to leave the pane as it is.
  virtual std::optional<std::string> Hover(int px, int py) {
    (void)px, (void)py;
    return std::nullopt;
  }
};

}  // namespace ov
