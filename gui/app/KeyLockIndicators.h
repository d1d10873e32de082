#pragma once
// The status bar's "CAP", "NUM" and "SCRL" panes. On X11 they show the keyboard's
// state from the start, asking the server (QueryX11LockState). Elsewhere Qt has no
// call that asks for the lock states, but on Wayland every key event carries the
// keyboard's modifier state, locks included; the panes follow it from the first key
// pressed in the program. Scroll lock is not part of that state, so there its pane
// stays blank.

#include <QObject>
#include <QtGlobal>

class QLabel;
class QStatusBar;

namespace ov {

struct LockState {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

class KeyLockIndicators : public QObject {
  Q_OBJECT
 public:
  // Adds the three panes to the right of `bar` and starts watching key events.
  explicit KeyLockIndicators(QStatusBar* bar);

  // The lock state after a key event, from the state before it. `nativeModifiers` is
  // the event's X11/xkb modifier mask; it tells the state before the event, so a
  // press of the lock key itself turns that lock over, and its release says nothing.
  static LockState Track(LockState before, bool press, int key, quint32 nativeModifiers);

  // Whether key events on this platform carry the lock state.
  static bool PlatformReportsLocks();

  LockState State() const { return state_; }
  void SetState(LockState state);

  QLabel* capsPane() const { return caps_; }
  QLabel* numPane() const { return num_; }
  QLabel* scrollPane() const { return scroll_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* caps_;
  QLabel* num_;
  QLabel* scroll_;
  LockState state_;
  bool tracking_;
  bool askServer_ = false;  // X11: the server tells the states, scroll lock included
};

}  // namespace ov
