#pragma once
// Small pieces the record editors build their dialogs from.

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ov {

// A button that never becomes the dialog's default, so Enter in a field presses nothing.
QPushButton* EditorButton(const QString& text, const char* name, QWidget* parent);
// A right-aligned number field about `chars` digits wide.
QLineEdit* NumberField(const char* name, int chars, QWidget* parent);
// A text field about `chars` characters wide.
QLineEdit* TextField(const char* name, int chars, QWidget* parent);
QLabel* EditorLabel(const QString& text, QWidget* parent);

// Runs `action` whenever `field` loses the keyboard focus inside its dialog (a click on
// another control, Tab); not when the whole window is deactivated or a popup opens.
void WhenFocusLeaves(QWidget* field, std::function<void()> action);

// Runs an editor operation unless one is already running: a message box shown by a check
// takes the focus from a field, and that focus change must not start a second operation.
class OperationGuard {
 public:
  template <class F>
  void Run(F&& operation) {
    if (busy_) return;
    busy_ = true;
    operation();
    busy_ = false;
  }
  bool Busy() const { return busy_; }
  // No further operation runs (the dialog is closing).
  void Stop() { busy_ = true; }

 private:
  bool busy_ = false;
};

}  // namespace ov
