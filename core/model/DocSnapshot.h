#pragma once
// The document's editable state at one command boundary: every table, the battlefield, both
// armies and the document-level values (the aggregates of DocValues). Undo writes a snapshot
// back; nothing else of the document (mode, tool, zoom, file names, panel pages) is part of
// it, so undo never moves the user's tools or views.
//
// A snapshot is made of small parts held by shared pointers: the battlefield by columns of
// squares, with the message texts apart from the flags; every record and army unit on its
// own. Taking a snapshot next to an earlier one shares every part that did not change, so a
// history step costs only what its command changed, and two snapshots with the same parts
// hold the same state.

#include <cstddef>
#include <memory>
#include <string>

class COVDoc;

namespace ov {

class DocSnapshot {
 public:
  // The document's state now. Parts equal to those of `previous` are shared with it.
  static DocSnapshot Take(const COVDoc& doc, const DocSnapshot* previous = nullptr);

  // Whether the document holds exactly this state.
  bool Matches(const COVDoc& doc) const;
  // What of the document differs from this state ("the battlefield", "side B's army"); empty
  // when it matches.
  std::string Difference(const COVDoc& doc) const;
  // Whether both hold the very same parts (so the same state).
  bool SameParts(const DocSnapshot& other) const;

  // Writes this state into the document. `current`, when given, is a snapshot the document
  // matches now; parts it shares with this one are left as they are. The working army
  // becomes the side it named before, holding the same unit objects as that side; what
  // derives from the state (sizes, panels, view) is the caller's to bring up to date.
  void RestoreInto(COVDoc& doc, const DocSnapshot* current = nullptr) const;

  // The memory count of a holder of snapshots (the edit history): Hold adds to `total` the
  // bytes of every part no other held snapshot holds yet, Release takes away those of the
  // parts it held last. Each call costs the parts that changed hands, not the whole state.
  void Hold(std::size_t& total) const;
  void Release(std::size_t& total) const;

  struct Values;
  struct Field;
  struct Weapons;
  struct Terrain;
  struct Templates;
  struct Army;

 private:
  std::shared_ptr<const Values> values_;
  std::shared_ptr<const Field> field_;
  std::shared_ptr<const Weapons> weapons_;
  std::shared_ptr<const Terrain> terrain_;
  std::shared_ptr<const Templates> templates_;
  std::shared_ptr<const Army> sideA_;
  std::shared_ptr<const Army> sideB_;
};

}  // namespace ov
