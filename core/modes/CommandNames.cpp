#include "modes/CommandNames.h"

#include "model/COVDoc.h"
#include "modes/EndingMode.h"
#include "modes/FieldTools.h"
#include "modes/ModeTable.h"

namespace ov {

namespace {

const char* ModeName(int mode) { return RoleOf(mode).name; }

// Draw Battlefield: what the left and the right button do with each tool.
std::string DrawCommandName(int tool, bool right) {
  switch (tool) {
    case COVDoc::kToolBuildings:
      return right ? "Erase Buildings" : "Draw Buildings";
    case COVDoc::kToolFog:
      return right ? "Erase Fog" : "Draw Fog";
    case COVDoc::kToolPortalFirstEnd:
      return right ? "Remove Portal" : "Add Portal";
    case COVDoc::kToolPortalSecondEnd:
      return "Add Portal";
    case COVDoc::kToolSetupA:
      return right ? "Erase Setup A" : "Draw Setup A";
    case COVDoc::kToolSetupB:
      return right ? "Erase Setup B" : "Draw Setup B";
    case COVDoc::kToolObjects:
      return right ? "Remove Objects" : "Edit Objects";
    case COVDoc::kToolMessages:
      return "Edit Messages";
    default:
      // The right button picks up a tile, and dragging on paints with it.
      return "Paint";
  }
}

// Pick Army: a left click on the roster acts by the panel's action state; a right click
// opens the army unit editor.
std::string PickCommandName(int action, bool right) {
  if (right) return "Edit Army Unit";
  switch (action) {
    case COVDoc::kPickColourScheme:
      return "Colour Scheme";
    case COVDoc::kPickChangeOrder:
      return "Change Order";
    case COVDoc::kPickActiveReserves:
      return "Active or Reserve";
    case COVDoc::kPickMustSurvive:
      return "Must Survive";
    default:
      return "Remove Unit";
  }
}

// Specify Ending: the names of the square edits each tool makes; the dialogs' sessions
// are named as their own commands.
std::string EndingCommandName(int tool, bool right) {
  if (IsObjectiveTool(tool)) return right ? "Clear Objective Area" : "Mark Objective Area";
  if (tool == kToolRecoverObjects) return right ? "Remove Recover Object" : "Recover Object";
  if (tool == kToolVictoryPoints) return "Victory Points";
  return ModeName(COVDoc::kModeEnding);
}

}  // namespace

std::string FieldCommandName(const COVDoc& doc, int button) {
  if (doc.mode == COVDoc::kModeDraw) {
    // The battlefield tools name their own steps; a press of theirs is one of them.
    if (doc.fieldTools.floatingPaste) return "Paste";
    if (doc.fieldTools.tool != FieldTool::none) return FieldToolCommandName(doc.fieldTools.tool);
    return DrawCommandName(doc.drawLayer, button == 1);
  }
  if (ov::IsPickArmyMode(doc.mode)) return PickCommandName(doc.drawLayer, button == 1);
  // Place Army: the left button places, turns or takes off a unit, or acts on a transport;
  // the right one opens a unit's settings.
  if (ov::IsPlaceArmyMode(doc.mode)) return button == 1 ? "Unit Settings" : "Place Unit";
  if (doc.mode == COVDoc::kModeEnding) return EndingCommandName(doc.drawLayer, button == 1);
  return ModeName(doc.mode);
}

std::string ModeCommandName(int from, int to) {
  return ModeName(from == COVDoc::kModeEnding ? from : to);
}

}  // namespace ov
