#pragma once
// The Place Army panel (both sides share it). The defaults do nothing.

#include <array>
#include <cstdint>
#include <string>

#include "values/Slots.h"

namespace ov {

class PlaceArmyBarUi {
 public:
  using Table = std::array<uint8_t, kArmyFileUnits>;
  virtual ~PlaceArmyBarUi() = default;
  virtual void ShowPlaceArmyBar(bool visible) { (void)visible; }
  // Size, template and colour scheme of the first slots; 255 for an empty slot.
  virtual void SetPlaceArmyBarTables(const Table& sizes, const Table& templates,
                                     const Table& schemes) {
    (void)sizes, (void)templates, (void)schemes;
  }
  virtual void SelectPlaceArmyBarUnit(int unit, int facing) { (void)unit, (void)facing; }
  // The panel's points line; see PickArmyBarUi.
  virtual void SetArmyPointsText(const std::string& text) { (void)text; }
};

}  // namespace ov
