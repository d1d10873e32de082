#pragma once
// The Pick Army panel (both sides share it). The defaults do nothing.

#include <array>
#include <cstdint>
#include <string>

#include "values/Slots.h"

namespace ov {

class PickArmyBarUi {
 public:
  virtual ~PickArmyBarUi() = default;
  virtual void ShowPickArmyBar(bool visible) { (void)visible; }
  virtual void ShowPickArmyBarPage(int page) { (void)page; }
  // Each template's size and point worth.
  virtual void SetPickArmyBarSlotInfo(const std::array<uint8_t, kTemplateSlots>& sizes,
                                      const std::array<uint8_t, kTemplateSlots>& numbers) {
    (void)sizes, (void)numbers;
  }
  virtual void SetPickArmyBarAction(int action) { (void)action; }
  // The panel's points line.
  virtual void SetArmyPointsText(const std::string& text) { (void)text; }
};

}  // namespace ov
