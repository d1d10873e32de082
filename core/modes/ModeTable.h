#pragma once
// Every editing mode in one table, in mode order: its name, the panel it shows, and the work
// of entering, leaving and clearing it. SetMode and ClearMode only walk this table, so a new
// mode is one row here (core/modes/ModeSwitch.cpp) besides its number in values/Modes.h.

class COVDoc;

namespace ov {

struct ModeRole {
  // The mode's name in the edit history ("Draw Battlefield").
  const char* name;
  // Modes that show the same panel share its number; switching between them keeps it up.
  int panel;
  // Hides the mode's panel (the Ending panel stores its fields first).
  void (*hidePanel)(const COVDoc& doc);
  // Shows the panel and sets the mode's starting state; `mode` is the one entered.
  void (*enter)(COVDoc& doc, int mode);
  // After the view is refreshed for the new mode; null for nothing.
  void (*shown)(COVDoc& doc);
  // "Clear Mode": empties what the mode edits.
  void (*clear)(COVDoc& doc);
};

// The row of `mode` (0 .. kModeCount - 1); any other number gets Draw Battlefield's.
const ModeRole& RoleOf(int mode);

}  // namespace ov
