#pragma once
// "Transport Dialog": what to do with a transport standing on the battlefield. The first
// four buttons are enabled by the caller's flags; the dialog ends with the button pressed,
// "Cancel Action" when it is closed or left with Escape.

#include <QDialog>
#include <array>

#include "platform/TransportDialogUi.h"

class QPushButton;

class CTransportDlg : public QDialog {
  Q_OBJECT
 public:
  using Button = ov::TransportDialogUi::TransportButton;
  using Buttons = ov::TransportDialogUi::TransportButtons;

  explicit CTransportDlg(const Buttons& enabled, QWidget* parent = nullptr);

  // The button that ended the dialog.
  Button Result() const { return result_; }

 private:
  void Choose(Button button);

  Button result_ = Button::kCancel;
};
