#pragma once
// Which sound file the game plays for which event or weapon effect. The editor
// reads no sound files; the two "&Sounds" menu items only show these lists.

#include <span>
#include <string>
#include <string_view>

namespace ov {

struct SoundFileName {
  std::string_view label;  // shown right-aligned, e.g. "Crash -"
  std::string_view file;   // shown to the right of the label
};

struct SoundFileList {
  std::string_view menuText;    // the "&Sounds" menu item that shows the list
  std::string_view title;       // the dialog's caption
  std::string_view buttonText;  // its one button, which closes it
  int dialogWidth;              // the dialog's size in dialog units
  int dialogHeight;
  std::span<const SoundFileName> left;  // the two framed columns, top to bottom
  std::span<const SoundFileName> right;
};

// Battlefield events and the two army sound sets.
const SoundFileList& GameSoundFiles();
// Weapon effects.
const SoundFileList& WeaponSoundFiles();

// The list laid out as the dialog shows it, in plain text: one line per row, the
// left column's labels right-aligned to its longest label, a space and the file
// name, then three spaces and the right column in the same way. A column that
// ends sooner leaves its place blank; lines end in "\n" without trailing spaces.
std::string SoundFileListText(const SoundFileList& list);

}  // namespace ov
