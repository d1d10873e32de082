#pragma once
// The sizes of the document's tables, and an army's slots. Records, files and the
// platform interfaces include this instead of the whole document.

#include <array>
#include <memory>

class CArmy;

namespace ov {
constexpr int kWeaponSlots = 200;
constexpr int kTerrainSlots = 1000;
constexpr int kTemplateSlots = 50;
constexpr int kArmySlots = 250;
// Army files, and the Place Army panel's tables, hold the first 100 slots.
constexpr int kArmyFileUnits = 100;
constexpr int kAmmoTypes = 8;
constexpr int kShotDescriptions = 24;
constexpr int kEffectDescriptions = 12;

// An army's slots: null is an empty slot. The working army and the side it came
// from share their unit objects, so a unit lives as long as either refers to it.
using ArmySlots = std::array<std::shared_ptr<CArmy>, kArmySlots>;
}  // namespace ov
