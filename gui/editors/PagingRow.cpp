/*
 * Builds a row of step buttons around a slot field and turns each click into one `paged` signal
 * carrying its step. Two small tables give the buttons to the left and right of the field, and a
 * single lambda creates them all, so the tables' order is the order on screen.
 */
#include "editors/PagingRow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "editors/EditorWidgets.h"

namespace {

struct StepButton {
  ov::PageStep step;
  const char* text;
  const char* suffix;
};
// The suffix completes the object name: a row named "slot" gets "slotBack100".
constexpr StepButton kBefore[] = {{ov::PageStep::kBack100, "<< |", "Back100"},
                                  {ov::PageStep::kBack10, "<<", "Back10"},
                                  {ov::PageStep::kBack1, "<", "Back1"}};
constexpr StepButton kAfter[] = {{ov::PageStep::kForward1, ">", "Forward1"},
                                 {ov::PageStep::kForward10, ">>", "Forward10"},
                                 {ov::PageStep::kForward100, "| >>", "Forward100"}};

}  // namespace

PagingRow::PagingRow(const char* name, QWidget* parent) : QWidget(parent) {
  const std::string prefix(name);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  auto addStep = [&](const StepButton& s) {
    QPushButton* b =
        ov::EditorButton(QString::fromLatin1(s.text), (prefix + s.suffix).c_str(), this);
    // Every step button is measured by the same text, so "<" is as wide as "<< |".
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("<< |")) + 14);
    connect(b, &QPushButton::clicked, this, [this, step = s.step] { emit paged(step); });
    // Indexed by the step's enum value, not by screen position, because Button() looks it up that
    // way; the PageStep values must therefore stay within 0 to 5.
    buttons_[size_t(s.step)] = b;
    row->addWidget(b);
  };
  for (const StepButton& s : kBefore) addStep(s);
  field_ = ov::NumberField((prefix + "Field").c_str(), 4, this);
  row->addWidget(field_);
  // No clicked connection is made here: taking the focus from the field is all this button is for.
  enter_ = ov::EditorButton(QStringLiteral("E"), (prefix + "Enter").c_str(), this);
  enter_->setFixedWidth(enter_->fontMetrics().horizontalAdvance(QStringLiteral("E")) + 14);
  row->addWidget(enter_);
  for (const StepButton& s : kAfter) addStep(s);
  row->addStretch();
}
