#pragma once
// The Specify Ending mode's dialogs: a square's recover object and its victory points.
// The defaults answer every dialog with "Cancel".

#include <optional>

namespace ov {

class EndingDialogsUi {
 public:
  virtual ~EndingDialogsUi() = default;

  // The recover-object dialog, opening with the square's sides (1 side A may pick the
  // object up, 2 side B, 3 both, 0 neither): the sides as "OK" left them (0 removes the
  // object), or nothing for "Cancel".
  virtual std::optional<int> EditRecoverObject(int sides) {
    (void)sides;
    return std::nullopt;
  }

  // The victory-points dialog: what each side scores at the square.
  struct VictoryPoints {
    static constexpr int kMin = 0, kMax = 250;
    int sideA = 0;
    int sideB = 0;
    friend bool operator==(const VictoryPoints&, const VictoryPoints&) = default;
  };
  // Both numbers as "OK" left them (each checked against kMin..kMax), or nothing for
  // "Cancel".
  virtual std::optional<VictoryPoints> EditVictoryPoints(const VictoryPoints& current) {
    (void)current;
    return std::nullopt;
  }
};

}  // namespace ov
