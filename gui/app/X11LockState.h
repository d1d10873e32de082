#pragma once
// The keyboard's lock states as the X server holds them, where the program runs on X11.
// Kept apart from the indicators because the X11 headers define names (KeyPress, None,
// Bool) that clash with Qt's.

namespace ov {

struct LockState;

// Fills `state` from the server's Caps Lock, Num Lock and Scroll Lock indicators. False
// where that cannot be asked: another platform, or a build without X11.
bool QueryX11LockState(LockState& state);

}  // namespace ov
