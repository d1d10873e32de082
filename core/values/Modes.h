#pragma once
// The editing modes and the Draw Battlefield tools, by the numbers the document
// stores in `COVDoc::mode` and `COVDoc::drawLayer`.

#include <cstdint>

namespace ov {

enum Mode : int32_t {
  kModeDraw = 0,
  kModePickArmyA = 1,
  kModePickArmyB = 2,
  kModePlaceArmyA = 3,
  kModePlaceArmyB = 4,
  kModeEnding = 5,
};
constexpr int kModeCount = 6;

// Draw Battlefield tools. There is no tool 7.
enum DrawTool : int32_t {
  kToolNormal = 0,
  kToolBuildings = 1,
  kToolFog = 2,
  kToolPortalFirstEnd = 3,
  kToolPortalSecondEnd = 4,
  kToolSetupA = 5,
  kToolSetupB = 6,
  kToolObjects = 8,
  kToolMessages = 9,
};

// Pick Army action states, kept in `drawLayer` while a Pick Army mode is current.
enum PickAction : int32_t {
  kPickAddRemove = 0,
  kPickColourScheme = 1,
  kPickChangeOrder = 2,
  kPickActiveReserves = 3,
  kPickMustSurvive = 4,
};

constexpr bool IsPickArmyMode(int mode) { return mode == kModePickArmyA || mode == kModePickArmyB; }
constexpr bool IsPlaceArmyMode(int mode) {
  return mode == kModePlaceArmyA || mode == kModePlaceArmyB;
}
// The Pick Army and Place Army modes: the working army is one side's.
constexpr bool IsArmyMode(int mode) { return IsPickArmyMode(mode) || IsPlaceArmyMode(mode); }
// The side (0 = A, 1 = B) of a Pick Army or Place Army mode.
constexpr int SideOfMode(int mode) { return mode == kModePickArmyB || mode == kModePlaceArmyB; }
constexpr bool IsDrawTool(int tool) {
  return tool >= kToolNormal && tool <= kToolMessages && tool != kToolSetupB + 1;
}
// Either portal tool: the portal marks are shown.
constexpr bool IsPortalTool(int tool) {
  return tool == kToolPortalFirstEnd || tool == kToolPortalSecondEnd;
}

}  // namespace ov
