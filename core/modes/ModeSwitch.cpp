// The six editing modes: which panel is shown, which army is the working army,
// and what each mode starts with.

#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "modes/CommandNames.h"

namespace {

// The panel a mode shows; Pick Army A and B share one, Place Army A and B another.
enum class Panel { kDraw, kPickArmy, kPlaceArmy, kEnding };

Panel PanelOf(int mode) {
  switch (mode) {
    case COVDoc::kModePickArmyA:
    case COVDoc::kModePickArmyB:
      return Panel::kPickArmy;
    case COVDoc::kModePlaceArmyA:
    case COVDoc::kModePlaceArmyB:
      return Panel::kPlaceArmy;
    case COVDoc::kModeEnding:
      return Panel::kEnding;
    default:
      return Panel::kDraw;
  }
}

void HidePanel(const COVDoc& doc, Panel panel) {
  switch (panel) {
    case Panel::kDraw:
      doc.drawBar().ShowDrawBar(false);
      break;
    case Panel::kPickArmy:
      doc.pickArmyBar().ShowPickArmyBar(false);
      break;
    case Panel::kPlaceArmy:
      doc.placeArmyBar().ShowPlaceArmyBar(false);
      break;
    // The Ending panel stores its fields into the document before it goes.
    case Panel::kEnding:
      doc.endingBar().ShowEndingBar(false, true);
      break;
  }
}

// Side A's own clean-up on entering Place Army A: units left off the field by a
// smaller battlefield lose their placed mark, and links to transports that are gone
// (or no longer transports) are dropped. Either way the unit is one to be placed
// again, so the placed flag that Place Army and Pick Army read (the first stance's)
// goes too, besides the current stance's.
void CleanUpSideA(COVDoc& doc) {
  for (auto& u : doc.armyUnits) {
    if (!u) continue;
    const int carrier = u->Carrier();
    if (carrier == -1) {
      if (u->fieldX < 0 || u->fieldX >= doc.fieldWidth || u->fieldY < 0 ||
          u->fieldY >= doc.fieldHeight) {
        u->SetPlaced(false);
        u->SetPlaced(0, false);
        u->fieldX = -1;
        u->fieldY = -1;
      }
    } else {
      const auto& transport = doc.armyUnits[carrier];
      if (!transport || !transport->IsTransport()) {
        u->SetCarrier(-1);
        u->SetPlaced(0, false);
      }
    }
  }
}

}  // namespace

void COVDoc::SetMode(int newMode) {
  if (newMode < kModeDraw || newMode >= ov::kModeCount || newMode == mode) return;
  ov::EditCommand command(*this, ov::ModeCommandName(mode, newMode));

  const Panel from = PanelOf(mode);
  const Panel to = PanelOf(newMode);
  if (from != to) HidePanel(*this, from);

  bool showArmyPoints = false;
  switch (newMode) {
    case kModeDraw:
      drawBar().ShowDrawBar(true);
      mode = kModeDraw;
      drawLayer = kToolNormal;
      moreLayers = 0;
      // A portal end chosen before leaving the mode is forgotten with its tool.
      portalStart = {-1, -1};
      break;

    case kModePickArmyA:
    case kModePickArmyB:
      pickArmyBar().ShowPickArmyBar(true);
      SelectArmy(newMode == kModePickArmyB ? 1 : 0);
      mode = newMode;
      drawLayer = kPickAddRemove;
      selectedUnit = -1;
      pickArmyBar().SetPickArmyBarAction(kPickAddRemove);
      zoom = 2;
      scrollToOrigin = 1;
      showArmyPoints = true;
      break;

    case kModePlaceArmyA:
    case kModePlaceArmyB: {
      const bool sideB = newMode == kModePlaceArmyB;
      SelectArmy(sideB ? 1 : 0);
      if (!sideB) CleanUpSideA(*this);
      // Side B's panel is up before its unit is selected; side A's after.
      if (sideB) placeArmyBar().ShowPlaceArmyBar(true);
      RefreshPlaceArmyPanel();
      if (!sideB) placeArmyBar().ShowPlaceArmyBar(true);
      mode = newMode;
      drawLayer = kToolNormal;
      showArmyPoints = true;
      break;
    }

    case kModeEnding:
      mode = kModeEnding;
      drawLayer = kToolNormal;
      endingBar().SetEndingBarValues(EndingValues());
      endingBar().ShowEndingBar(true, false);
      break;
  }

  fieldImageValid = 0;
  ComputeSizes();
  view().RefreshView();
  if (showArmyPoints) {
    const bool placing = mode == kModePlaceArmyA || mode == kModePlaceArmyB;
    if (placing)
      placeArmyBar().SetArmyPointsText("Army Points: " + PlacedPoints());
    else
      pickArmyBar().SetArmyPointsText(ArmyPointsText());
  }
}

void COVDoc::ClearMode() {
  ov::EditCommand command(*this, "Clear Mode");
  switch (mode) {
    case kModeDraw:
      if (brushTile < 0 || brushTile >= ov::kTerrainSlots) brushTile = 0;
      battlefield.terrain.fill(brushTile);
      break;
    case kModeEnding:
      if (brushTile < 0 || brushTile >= ov::kTerrainSlots) brushTile = 0;
      for (uint8_t& f : battlefield.areaFlags) f &= static_cast<uint8_t>(~0x3C);
      break;
    case kModePickArmyA:
    case kModePickArmyB: {
      ov::ArmySlots& side = mode == kModePickArmyA ? armyUnitsA : armyUnitsB;
      for (int i = 0; i < ov::kArmySlots; ++i) {
        armyUnits[i].reset();
        side[i].reset();
      }
      RefreshArmyPanel();
      break;
    }
    case kModePlaceArmyA:
    case kModePlaceArmyB:
      for (auto& u : armyUnits)
        if (u) {
          u->fieldX = -1;
          u->fieldY = -1;
        }
      if (selectedUnit == -1) {
        selectedUnit = FirstUnplacedUnit();
        placeArmyBar().SelectPlaceArmyBarUnit(selectedUnit, currentFacing);
        placeArmyBar().SetArmyPointsText("Army Points: " + PlacedPoints());
      }
      break;
    default:
      break;
  }
  fieldImageValid = 0;
  view().UpdateAllViews();
}
