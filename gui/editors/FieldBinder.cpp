/*
 * Keeps a list of bindings, each a control with one closure that reads it and one that writes it.
 * The binding functions differ only in the closures they append; Read and Write then walk the list
 * in the order of those calls.
 */
#include "editors/FieldBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "common/FieldChecks.h"
#include "common/TextCodec.h"

namespace ov {

void FieldBinder::Int(QLineEdit* field, int* value, int min, int max) {
  // The closures copy the two pointers, not the number, so the field and the value must both
  // outlive the binder's last Read or Write.
  bindings_.push_back({field, [=] { return ReadIntField(field, min, max, *value); },
                       [=] { field->setText(QString::number(*value)); }});
}

void FieldBinder::CheckedInt(QLineEdit* field, int min, int max) {
  bindings_.push_back({field,
                       [=] {
                         // The number is dropped after the check, and the empty write closure
                         // leaves the field's text alone.
                         int typed = 0;
                         return ReadIntField(field, min, max, typed);
                       },
                       [] {}});
}

void FieldBinder::Text(QLineEdit* field, std::string* value, int maxChars) {
  bindings_.push_back({field,
                       [=] {
                         // Checked before the assignment, so text that is too long leaves the old
                         // value in place.
                         if (!CheckMaxChars(field, maxChars)) return false;
                         *value = FromQString(field->text());
                         return true;
                       },
                       [=] { field->setText(ToQString(*value)); }});
}

void FieldBinder::Check(QCheckBox* box, bool* value) {
  bindings_.push_back({box,
                       [=] {
                         *value = box->isChecked();
                         return true;
                       },
                       [=] { box->setChecked(*value); }});
}

// Writing a value outside the list selects nothing: with 5 items, 4 shows the last one and 7
// becomes index -1.
void FieldBinder::Choice(QComboBox* list, int* value) {
  bindings_.push_back(
      {list,
       [=] {
         *value = list->currentIndex();
         return true;
       },
       [=] { list->setCurrentIndex(*value >= 0 && *value < list->count() ? *value : -1); }});
}

bool FieldBinder::Read(const QWidget* skip) {
  // The skip test comes first, so a skipped control is neither checked nor able to stop the loop.
  for (const Binding& b : bindings_)
    if (b.control != skip && !b.read()) return false;
  return true;
}

void FieldBinder::Write() {
  for (const Binding& b : bindings_) b.write();
}

}  // namespace ov
