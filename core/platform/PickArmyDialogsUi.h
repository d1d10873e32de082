#pragma once
// The Pick Army modes' small dialogs. The defaults answer every one with "Cancel" (or
// "No").

#include <optional>
#include <string>

namespace ov {

class PickArmyDialogsUi {
 public:
  virtual ~PickArmyDialogsUi() = default;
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
