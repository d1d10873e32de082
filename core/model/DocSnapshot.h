#pragma once
// The document's editable state at one command boundary: every table, the battlefield, both
// armies, the rules, the text tables, the ending conditions and the army settings. Undo
// writes a snapshot back; nothing else of the document (mode, tool, zoom, file names, panel
// pages) is part of it, so undo never moves the user's tools or views.
//
// A snapshot is made of parts held by shared pointers. Taking a snapshot next to an earlier
// one shares every part that did not change, so a history step costs only what its command
// changed, and two snapshots with the same parts hold the same state.

#include <cstddef>
#include <functional>
#include <memory>

class COVDoc;

namespace ov {

class DocSnapshot {
 public:
  // The document's state now. Parts equal to those of `previous` are shared with it.
  static DocSnapshot Take(const COVDoc& doc, const DocSnapshot* previous = nullptr);

  // Whether the document holds exactly this state.
  bool Matches(const COVDoc& doc) const;
  // Whether both hold the very same parts (so the same state).
  bool SameParts(const DocSnapshot& other) const;

  // Writes this state into the document. `current`, when given, is a snapshot the document
  // matches now; parts it shares with this one are left as they are. The working army
  // becomes the side it named before, holding the same unit objects as that side; what
  // derives from the state (sizes, panels, view) is the caller's to bring up to date.
  void RestoreInto(COVDoc& doc, const DocSnapshot* current = nullptr) const;

  // Each part once, with an estimate of the memory it holds.
  void ForEachPart(const std::function<void(const void* part, std::size_t bytes)>& f) const;

  struct Settings;
  struct Field;
  struct Weapons;
  struct Terrain;
  struct Templates;
  struct Army;

 private:
  std::shared_ptr<const Settings> settings_;
  std::shared_ptr<const Field> field_;
  std::shared_ptr<const Weapons> weapons_;
  std::shared_ptr<const Terrain> terrain_;
  std::shared_ptr<const Templates> templates_;
  std::shared_ptr<const Army> sideA_;
  std::shared_ptr<const Army> sideB_;
};

}  // namespace ov
