/*
 * Lets one handler serve several modes by holding a mode's document commands as function objects.
 * Each mouse event calls the matching entry with the handler's document, then AfterInput.
 */
#include "modes/FieldEditInputHandler.h"

#include <utility>

#include "model/COVDoc.h"

namespace ov {

FieldEditInputHandler::Commands FieldEditInputHandler::DrawCommands() {
  // The order must follow the members of Commands: the two click entries have the same type, so
  // swapping them would still compile.
  return {[](COVDoc& doc, int px, int py) { doc.DrawClick(px, py); },
          [](COVDoc& doc, int px, int py) { doc.EraseClick(px, py); },
          [](COVDoc& doc, int px, int py, int button) { doc.DrawDrag(px, py, button); }};
}

FieldEditInputHandler::Commands FieldEditInputHandler::EndingCommands() {
  return {[](COVDoc& doc, int px, int py) { doc.EndingClick(px, py); },
          [](COVDoc& doc, int px, int py) { doc.EndingRightClick(px, py); },
          [](COVDoc& doc, int px, int py, int button) { doc.EndingDrag(px, py, button); }};
}

FieldEditInputHandler::FieldEditInputHandler(COVDoc& doc, Commands commands)
    : ModeInputHandler(doc), commands_(std::move(commands)) {}

void FieldEditInputHandler::LeftClick(int px, int py) {
  // Calling an empty std::function throws, so a missing command is skipped; AfterInput still runs.
  if (commands_.leftClick) commands_.leftClick(doc(), px, py);
  AfterInput();
}

void FieldEditInputHandler::RightClick(int px, int py) {
  if (commands_.rightClick) commands_.rightClick(doc(), px, py);
  AfterInput();
}

void FieldEditInputHandler::Drag(int px, int py, int dragButton) {
  if (commands_.drag) commands_.drag(doc(), px, py, dragButton);
  AfterInput();
}

}  // namespace ov
