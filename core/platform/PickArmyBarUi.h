#pragma once
// The Pick Army panel (both sides share it), the roster the view shows in its modes, and
// the mode's small dialogs. The defaults draw nothing and answer every dialog with
// "Cancel" (or "No").

#include <array>
#include <cstdint>
#include <optional>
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
  // The panel's points line. The Place Army panel declares the same function, so
  // one implementation serves both when the two panels share the line.
  virtual void SetArmyPointsText(const std::string& text) { (void)text; }

  // Roster slot 0-124 drawn again in the view (an empty slot as a white cell), and a
  // label written into a slot's strip (an empty text leaves the strip bare).
  virtual void DrawRosterSlot(int slot) { (void)slot; }
  virtual void DrawRosterCaption(int slot, const std::string& text) { (void)slot, (void)text; }

  // The untitled confirmation: `message` and two buttons captioned `yes` (accept) and
  // `no`; true for `yes`.
  virtual bool Confirm(const std::string& message, const std::string& yes, const std::string& no) {
    (void)message, (void)yes, (void)no;
    return false;
  }
  // "Ordering": "Start with Force", checked against 1 to 100 before "OK" closes it.
  static constexpr int kMinOrdering = 1, kMaxOrdering = 100;
  virtual std::optional<int> EditOrdering(int current) {
    (void)current;
    return std::nullopt;
  }
  // "Army Name": at most this many characters.
  static constexpr int kMaxArmyName = 20;
  virtual std::optional<std::string> EditArmyName(const std::string& current) {
    (void)current;
    return std::nullopt;
  }
};

}  // namespace ov
