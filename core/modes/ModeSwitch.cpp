// The six editing modes: which panel is shown, which army is the working army,
// and what each mode starts with. Each mode is one row of kModes.

#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "modes/CommandNames.h"
#include "modes/ModeTable.h"

namespace {

// The panels, by the numbers of ModeRole::panel.
enum Panel { kDrawPanel, kPickArmyPanel, kPlaceArmyPanel, kEndingPanel };

// Side A's own clean-up on entering Place Army A: units a smaller battlefield no longer
// holds lose their placed mark, and links to transports that are gone
// (or no longer transports) are dropped. Either way the unit is one to be placed
// again, so the placed flag that Place Army and Pick Army read (the first stance's)
// goes too, besides the current stance's.
void CleanUpSideA(COVDoc& doc) {
  for (auto& u : doc.armyUnits) {
    if (!u) continue;
    const int carrier = u->Carrier();
    if (carrier == -1) {
      if (!doc.FitsOnField(*u)) {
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

void EnterDraw(COVDoc& doc, int) {
  doc.drawBar().ShowDrawBar(true);
  doc.mode = COVDoc::kModeDraw;
  doc.drawLayer = COVDoc::kToolNormal;
  doc.moreLayers = 0;
  // A portal end chosen before leaving the mode is forgotten with its tool.
  doc.portalStart = {-1, -1};
}

void EnterPickArmy(COVDoc& doc, int mode) {
  doc.pickArmyBar().ShowPickArmyBar(true);
  doc.SelectArmy(mode == COVDoc::kModePickArmyB ? 1 : 0);
  doc.mode = mode;
  doc.drawLayer = COVDoc::kPickAddRemove;
  doc.selectedUnit = -1;
  doc.pickArmyBar().SetPickArmyBarAction(COVDoc::kPickAddRemove);
  doc.zoom = 2;
  doc.scrollToOrigin = 1;
}

void EnterPlaceArmy(COVDoc& doc, int mode) {
  const bool sideB = mode == COVDoc::kModePlaceArmyB;
  doc.SelectArmy(sideB ? 1 : 0);
  if (!sideB) CleanUpSideA(doc);
  // Side B's panel is up before its unit is selected; side A's after.
  if (sideB) doc.placeArmyBar().ShowPlaceArmyBar(true);
  doc.RefreshPlaceArmyPanel();
  if (!sideB) doc.placeArmyBar().ShowPlaceArmyBar(true);
  doc.mode = mode;
  doc.drawLayer = COVDoc::kToolNormal;
}

void EnterEnding(COVDoc& doc, int) {
  doc.mode = COVDoc::kModeEnding;
  doc.drawLayer = COVDoc::kToolNormal;
  doc.endingBar().SetEndingBarValues(doc.EndingValues());
  doc.endingBar().ShowEndingBar(true, false);
}

void HideDraw(const COVDoc& doc) { doc.drawBar().ShowDrawBar(false); }
void HidePickArmy(const COVDoc& doc) { doc.pickArmyBar().ShowPickArmyBar(false); }
void HidePlaceArmy(const COVDoc& doc) { doc.placeArmyBar().ShowPlaceArmyBar(false); }
void HideEnding(const COVDoc& doc) { doc.endingBar().ShowEndingBar(false, true); }

void ShowPickPoints(COVDoc& doc) { doc.pickArmyBar().SetArmyPointsText(doc.ArmyPointsText()); }
void ShowPlacePoints(COVDoc& doc) {
  doc.placeArmyBar().SetArmyPointsText("Army Points: " + doc.PlacedPoints());
}

void KeepBrushTile(COVDoc& doc) {
  if (doc.brushTile < 0 || doc.brushTile >= ov::kTerrainSlots) doc.brushTile = 0;
}

void ClearDraw(COVDoc& doc) {
  KeepBrushTile(doc);
  doc.battlefield.terrain.fill(doc.brushTile);
}

void ClearEnding(COVDoc& doc) {
  KeepBrushTile(doc);
  for (uint8_t& f : doc.battlefield.areaFlags) f &= static_cast<uint8_t>(~0x3C);
}

void ClearPickArmy(COVDoc& doc) {
  ov::ArmySlots& side = doc.mode == COVDoc::kModePickArmyA ? doc.armyUnitsA : doc.armyUnitsB;
  for (int i = 0; i < ov::kArmySlots; ++i) {
    doc.armyUnits[i].reset();
    side[i].reset();
  }
  doc.RefreshArmyPanel();
}

void ClearPlaceArmy(COVDoc& doc) {
  for (auto& u : doc.armyUnits)
    if (u) {
      u->fieldX = -1;
      u->fieldY = -1;
    }
  if (doc.selectedUnit == -1) {
    doc.selectedUnit = doc.FirstUnplacedUnit();
    doc.placeArmyBar().SelectPlaceArmyBarUnit(doc.selectedUnit, doc.currentFacing);
    ShowPlacePoints(doc);
  }
}

constexpr ov::ModeRole kModes[ov::kModeCount] = {
    {"Draw Battlefield", kDrawPanel, HideDraw, EnterDraw, nullptr, ClearDraw},
    {"Pick Army A", kPickArmyPanel, HidePickArmy, EnterPickArmy, ShowPickPoints, ClearPickArmy},
    {"Pick Army B", kPickArmyPanel, HidePickArmy, EnterPickArmy, ShowPickPoints, ClearPickArmy},
    {"Place Army A", kPlaceArmyPanel, HidePlaceArmy, EnterPlaceArmy, ShowPlacePoints,
     ClearPlaceArmy},
    {"Place Army B", kPlaceArmyPanel, HidePlaceArmy, EnterPlaceArmy, ShowPlacePoints,
     ClearPlaceArmy},
    {"Specify Ending", kEndingPanel, HideEnding, EnterEnding, nullptr, ClearEnding},
};

}  // namespace

namespace ov {

const ModeRole& RoleOf(int mode) {
  return mode >= 0 && mode < kModeCount ? kModes[mode] : kModes[kModeDraw];
}

}  // namespace ov

void COVDoc::SetMode(int newMode) {
  if (newMode < kModeDraw || newMode >= ov::kModeCount || newMode == mode) return;
  ov::EditCommand command(*this, ov::ModeCommandName(mode, newMode));

  const ov::ModeRole& from = ov::RoleOf(mode);
  const ov::ModeRole& to = ov::RoleOf(newMode);
  if (from.panel != to.panel) from.hidePanel(*this);
  // The battlefield tools belong to Draw Battlefield mode.
  EndFieldTools();
  to.enter(*this, newMode);

  fieldImageValid = 0;
  ComputeSizes();
  view().RefreshView();
  if (to.shown) to.shown(*this);
}

void COVDoc::ClearMode() {
  ov::EditCommand command(*this, "Clear Mode");
  if (mode >= kModeDraw && mode < ov::kModeCount) ov::RoleOf(mode).clear(*this);
  fieldImageValid = 0;
  view().UpdateAllViews();
}
