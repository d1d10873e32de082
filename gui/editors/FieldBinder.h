#pragma once
// The record editors' link between their controls and their values: each control is bound
// to one value of the dialog, with the framework check that reading it applies. Read takes
// the controls into the values in binding order and stops at the first field that fails
// its check (its message shown, the focus on it); the values read before it keep their new
// contents. Write puts every value back into its control.

#include <QString>
#include <climits>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace ov {

class FieldBinder {
 public:
  // A whole number; outside min..max the range message names both.
  void Int(QLineEdit* field, int* value, int min = INT_MIN, int max = INT_MAX);
  // A whole number in min..max, checked on every read; an action of the field's own takes
  // its value.
  void CheckedInt(QLineEdit* field, int min, int max);
  // File text of at most `maxChars` characters.
  void Text(QLineEdit* field, std::string* value, int maxChars);
  void Check(QCheckBox* box, bool* value);
  // The list position, -1 when no item is shown.
  void Choice(QComboBox* list, int* value);

  // False when a check failed. `skip` is a control left unread (an operation that reads
  // that field its own way).
  bool Read(const QWidget* skip = nullptr);
  void Write();

 private:
  struct Binding {
    QWidget* control;
    std::function<bool()> read;
    std::function<void()> write;
  };
  std::vector<Binding> bindings_;
};

}  // namespace ov
