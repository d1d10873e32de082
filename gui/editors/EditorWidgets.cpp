#include "editors/EditorWidgets.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ov {

namespace {

class FocusLeaveFilter : public QObject {
 public:
  FocusLeaveFilter(QObject* parent, std::function<void()> action)
      : QObject(parent), action_(std::move(action)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) action_();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> action_;
};

int CharsWide(QWidget* w, int chars) {
  return w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 10;
}

}  // namespace

QPushButton* EditorButton(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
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
  field->installEventFilter(new FocusLeaveFilter(field, std::move(action)));
}

}  // namespace ov
