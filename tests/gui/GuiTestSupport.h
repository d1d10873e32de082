#pragma once
// Shared by the GUI tests: readable QString failures, the built game folder, and driving
// modal windows and their buttons.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace ov::guitest {

inline QString Q(const char* text) { return QString::fromUtf8(text); }

// The game folder the build generates, with its OriginalFiles bitmaps.
inline std::string BuiltGameFolder() {
  const char* env = std::getenv("OV_GAME_FOLDER");
  return env ? std::string(env) : std::string(".");
}

// Runs `act` (which opens a modal window) and, once a modal window of type W is up,
// `handle` on it. False when none appeared.
template <typename W>
bool WithModal(const std::function<void()>& act, const std::function<void(W*)>& handle) {
  bool seen = false;
  int tries = 0;
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [&] {
    if (W* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
      poll->stop();
      seen = true;
      handle(w);
    } else if (++tries > 400) {
      poll->stop();
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
    }
  });
  poll->start();
  act();
  poll->stop();
  delete poll;
  return seen;
}

// The child of `parent` named `name`; a test failure when there is none.
template <typename T>
T* Child(QWidget* parent, const char* name) {
  T* child = parent->findChild<T*>(Q(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Types into a field the way a user does: the focus goes there first, the old text is
// selected and replaced.
inline void TypeInto(QLineEdit* field, const QString& text) {
  field->setFocus(Qt::MouseFocusReason);
  field->selectAll();
  QTest::keyClicks(field, text);
}

// Clicks the button of `dialog` named `name` (or, failing that, showing `text`).
inline void Click(QWidget* dialog, const char* name, const char* text = nullptr) {
  auto* button = dialog->findChild<QPushButton*>(Q(name));
  if (!button && text) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == Q(text)) button = b;
  }
  ASSERT_NE(button, nullptr) << name;
  button->click();
}

}  // namespace ov::guitest
