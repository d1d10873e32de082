/*
 * Asks the X server for the named lock indicators through Xkb, in builds that have it and when Qt
 * runs on its xcb platform.
 */
#include "app/X11LockState.h"

#include <QGuiApplication>

#include "app/KeyLockIndicators.h"

#if defined(OV_HAVE_X11_LOCKS)
#include <X11/XKBlib.h>
#endif

namespace ov {

bool QueryX11LockState(LockState& state) {
#if defined(OV_HAVE_X11_LOCKS)
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return false;
  auto indicator = [display](const char* name, bool& on) {
    // True asks for an existing atom only, so a name the server does not know gives 0 and counts
    // as a failure.
    const Atom atom = XInternAtom(display, name, True);
    int lit = 0;
    if (atom == 0 || !XkbGetNamedIndicator(display, atom, nullptr, &lit, nullptr, nullptr))
      return false;
    on = lit != 0;
    return true;
  };
  // Read into a local first, so a failed query leaves the caller's state untouched.
  LockState read;
  if (!indicator("Caps Lock", read.caps) || !indicator("Num Lock", read.num)) return false;
  indicator("Scroll Lock", read.scroll);  // not every keymap has one
  state = read;
  return true;
#else
  (void)state;
  return false;
#endif
}

}  // namespace ov
