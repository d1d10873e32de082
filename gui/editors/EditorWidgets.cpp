/*
 * Builds the buttons, fields and labels the record editors are laid out with, and the focus and
 * slot handling behind them. Field widths follow the widget's own font. Leaving a field is noticed
 * by an event filter that runs a stored callback, and text typed as a slot number is first checked
 * for its message and then parsed. The default buttons run through the caller's guard, so a click
 * does nothing while another operation is busy.
 */
#include "editors/EditorWidgets.h"

#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/FieldChecks.h"
#include "editors/EditorSlots.h"

namespace ov {

namespace {

class FocusLeaveFilter : public QObject {
 public:
  FocusLeaveFilter(QObject* parent, std::function<void()> action)
      : QObject(parent), action_(std::move(action)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      // Window deactivation and popups send FocusOut too, though the user has not moved on to
      // another control; acting on them would apply a half-typed value.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) action_();
    }
    // The base class answers false, so the field still receives the event and does its own
    // focus-out work.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> action_;
};

// The width of `chars` zeros plus 10 pixels of room for the frame and margins: with a digit 8
// pixels wide, 4 characters give 42.
int CharsWide(QWidget* w, int chars) {
  return w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 10;
}

}  // namespace

QPushButton* EditorButton(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  // A push button inside a QDialog is auto-default unless told otherwise, and Enter in a field
  // would then click it.
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

QLineEdit* NumberField(const char* name, int chars, QWidget* parent) {
  auto* f = new QLineEdit(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setAlignment(Qt::AlignRight);
  f->setFixedWidth(CharsWide(f, chars));
  return f;
}

QLineEdit* TextField(const char* name, int chars, QWidget* parent) {
  auto* f = new QLineEdit(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setMinimumWidth(CharsWide(f, chars));
  return f;
}

QLabel* EditorLabel(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

void WhenFocusLeaves(QWidget* field, std::function<void()> action) {
  // The filter is a child of the field, so Qt deletes it along with the field and nobody else has
  // to own it.
  field->installEventFilter(new FocusLeaveFilter(field, std::move(action)));
}

std::optional<int> SlotTypedInto(QLineEdit* field, const QString& typed, int lastSlot) {
  int checked = 0;
  // Called for its message only: `checked` and the answer are dropped. With lastSlot 199, a typed
  // 250 fails this check but still goes on to TypedSlot, while "abc" or a number too big for an
  // int gives no slot.
  ReadIntField(field, 0, lastSlot, checked);
  bool isNumber = false;
  const int number = typed.trimmed().toInt(&isNumber);
  if (!isNumber) return std::nullopt;
  return TypedSlot(number, lastSlot);
}

// `guard` is captured by reference and must live as long as the buttons can be clicked;
// `setToDefault` is copied into both connections.
void AddDefaultAndFinishedButtons(QBoxLayout* column, QDialog* dialog, OperationGuard& guard,
                                  const QString& finishedText,
                                  std::function<void(bool all)> setToDefault) {
  auto* defaults = new QHBoxLayout;
  QPushButton* one = EditorButton(QStringLiteral("Set to &Default"), "setDefault", dialog);
  QPushButton* all = EditorButton(QStringLiteral("Set &ALL to Default"), "setAllDefault", dialog);
  defaults->addWidget(one);
  defaults->addWidget(all);
  column->addLayout(defaults);
  QObject::connect(one, &QPushButton::clicked, dialog,
                   [&guard, setToDefault] { guard.Run([&] { setToDefault(false); }); });
  QObject::connect(all, &QPushButton::clicked, dialog,
                   [&guard, setToDefault] { guard.Run([&] { setToDefault(true); }); });
  QPushButton* finished = EditorButton(finishedText, "finished", dialog);
  column->addWidget(finished);
  QObject::connect(finished, &QPushButton::clicked, dialog, &QDialog::accept);
}

}  // namespace ov
