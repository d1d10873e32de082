#pragma once
// The "Transport Dialog" of Place Army mode: what to do with a transport on the
// battlefield. The default answers "Cancel Action".

namespace ov {

class TransportDialogUi {
 public:
  // The button the dialog ended with; closing it or Escape is kCancel.
  enum class TransportButton { kCancel, kLoad, kEmpty, kRemove, kChangeStance };
  // Which of the first four buttons can be pressed; "Cancel Action" always can.
  struct TransportButtons {
    bool load = false;
    bool empty = false;
    bool remove = true;
    bool changeStance = true;
    friend bool operator==(const TransportButtons&, const TransportButtons&) = default;
  };

  virtual ~TransportDialogUi() = default;

  virtual TransportButton ChooseTransportAction(const TransportButtons& enabled) {
    (void)enabled;
    return TransportButton::kCancel;
  }
};

}  // namespace ov
