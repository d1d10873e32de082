#include "app/KeyLockIndicators.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

#include "app/X11LockState.h"

namespace ov {

namespace {

// X11 core modifier bits, which xkb on Wayland uses as well.
constexpr quint32 kLockMask = 0x02;
constexpr quint32 kNumLockMask = 0x10;  // Mod2, where num lock is mapped by default

QLabel* MakePane(QStatusBar* bar, const QString& longestText) {
  auto* pane = new QLabel(bar);
  pane->setAlignment(Qt::AlignCenter);
  pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pane->setMinimumWidth(QFontMetrics(pane->font()).horizontalAdvance(longestText) + 12);
  bar->addPermanentWidget(pane);
  return pane;
}

}  // namespace

KeyLockIndicators::KeyLockIndicators(QStatusBar* bar)
    : QObject(bar), tracking_(PlatformReportsLocks()) {
  caps_ = MakePane(bar, QStringLiteral("CAP"));
  caps_->setObjectName(QStringLiteral("capsLockPane"));
  num_ = MakePane(bar, QStringLiteral("NUM"));
  num_->setObjectName(QStringLiteral("numLockPane"));
  scroll_ = MakePane(bar, QStringLiteral("SCRL"));
  scroll_->setObjectName(QStringLiteral("scrollLockPane"));
  // Where the platform tells the keyboard's state, the panes show it from the start, and
  // again whenever the program becomes active (a lock may have changed in another window).
  LockState now;
  if (QueryX11LockState(now)) {
    askServer_ = true;
    SetState(now);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
      LockState current;
      if (s == Qt::ApplicationActive && QueryX11LockState(current)) SetState(current);
    });
  }
  if ((tracking_ || askServer_) && qApp) qApp->installEventFilter(this);
}

bool KeyLockIndicators::PlatformReportsLocks() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

LockState KeyLockIndicators::Track(LockState before, bool press, int key, quint32 nativeModifiers) {
  LockState after = before;
  if (key == Qt::Key_CapsLock) {
    if (press) after.caps = (nativeModifiers & kLockMask) == 0;
  } else {
    after.caps = (nativeModifiers & kLockMask) != 0;
  }
  if (key == Qt::Key_NumLock) {
    if (press) after.num = (nativeModifiers & kNumLockMask) == 0;
  } else {
    after.num = (nativeModifiers & kNumLockMask) != 0;
  }
  return after;
}

void KeyLockIndicators::SetState(LockState state) {
  state_ = state;
  caps_->setText(state.caps ? QStringLiteral("CAP") : QString());
  num_->setText(state.num ? QStringLiteral("NUM") : QString());
  scroll_->setText(state.scroll ? QStringLiteral("SCRL") : QString());
}

bool KeyLockIndicators::eventFilter(QObject* watched, QEvent* event) {
  // Each key event reaches the filter once per widget it travels through; the
  // top-level window sees it once.
  if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
      watched->isWindowType()) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->isAutoRepeat()) return QObject::eventFilter(watched, event);
    // The server knows scroll lock too, and the state after the key, not before it.
    LockState asked;
    if (askServer_ && QueryX11LockState(asked))
      SetState(asked);
    else
      SetState(
          Track(state_, event->type() == QEvent::KeyPress, key->key(), key->nativeModifiers()));
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ov
