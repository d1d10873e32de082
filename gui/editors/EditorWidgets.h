#pragma once
// Small pieces the record editors build their dialogs from.

#include <QString>
#include <functional>
#include <optional>

class QBoxLayout;
class QDialog;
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

// The slot an editor's index field selects when it is left: the field's own check runs
// (its message when the text is no whole number from 0 to lastSlot), then any whole number
// selects the slot nearest to it. No slot when `typed` holds no whole number.
std::optional<int> SlotTypedInto(QLineEdit* field, const QString& typed, int lastSlot);

// The last rows of an editor's button column: "Set to &Default" and "Set &ALL to Default"
// side by side, running `setToDefault` through `guard` (false for the shown record, true
// for every slot), then the button `finishedText` that runs the dialog's accept().
void AddDefaultAndFinishedButtons(QBoxLayout* column, QDialog* dialog, OperationGuard& guard,
                                  const QString& finishedText,
                                  std::function<void(bool all)> setToDefault);

}  // namespace ov
