/*
 * Forwards the pointer position to the document and hands back its answer.
 */
#include "modes/ModeInputHandler.h"

#include "model/COVDoc.h"

namespace ov {

std::optional<std::string> ModeInputHandler::Hover(int px, int py) {
  return doc_.HoverText(px, py);
}

}  // namespace ov
