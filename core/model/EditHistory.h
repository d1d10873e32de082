#pragma once
// Undo and redo for the document, and the count of unsaved edits.
//
// The document owns its steps: every document command that may change the document runs
// between Begin and End (an ov::EditCommand, named after the command, does both). End
// compares the document with the snapshot taken at the last command boundary: a command that
// changed nothing leaves no step, one that did leaves a step holding the state before it.
// Undo writes that state back and brings the view, the panels and the derived state up to
// date the way a scenario read does; Redo goes forward again. No editing rule needs an
// inverse of its own.
//
// The view only marks gestures, a press on the battlefield from button down to release: the
// steps of the commands made during one gesture merge into one step, named after the first.
// A dialog a click opens runs inside the click's command, so its answer is part of that step.
//
// Steps share the parts of the state they did not change (DocSnapshot); the history keeps a
// running total of their memory and stays within a budget by dropping its oldest steps.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "model/DocSnapshot.h"

class COVDoc;

namespace ov {

class EditHistory {
 public:
  static constexpr std::size_t kDefaultMemoryBudget = std::size_t{64} << 20;

  // `doc` must outlive the history.
  explicit EditHistory(COVDoc& doc);
  ~EditHistory();
  EditHistory(const EditHistory&) = delete;
  EditHistory& operator=(const EditHistory&) = delete;

  // One user command, named as the Edit menu shows it ("Paint", "Clear Mode"). Pairs opened
  // inside an open one belong to it.
  void Begin(const std::string& name);
  void End();
  bool InCommand() const { return depth_ > 0; }

  // A gesture, marked by the view. Ending one that is not open does nothing; undo, redo, a
  // save and a new history end the merging, so later changes are steps of their own.
  void BeginGesture();
  void EndGesture();
  bool InGesture() const { return gesture_; }

  // Nothing is undone or redone while a command is open.
  bool CanUndo() const { return !InCommand() && !undo_.empty(); }
  bool CanRedo() const { return !InCommand() && !redo_.empty(); }
  // The command the next Undo or Redo takes back or does again; empty when there is none.
  std::string UndoName() const;
  std::string RedoName() const;
  bool Undo();
  bool Redo();

  // Opening a scenario: the state now starts a new, empty history and counts as saved. Inside
  // a command, the state that command ends with does.
  void Reset();
  // The scenario file now holds the state now.
  void MarkSaved();
  // How many steps lie between the state now and the one last read or saved; 0 when the
  // document holds that state (undone back to it, say). A change made outside any command
  // counts as one more.
  int ChangeCount() const;
  bool HasUnsavedChanges() const { return ChangeCount() != 0; }

  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }
  // Every step in order, the undo steps oldest first and then the redo steps; the state now
  // lies after step UndoCount() - 1. GoTo undoes or redoes until UndoCount() is `position`.
  std::size_t StepCount() const { return undo_.size() + redo_.size(); }
  const std::string& StepName(std::size_t index) const;
  bool GoTo(std::size_t position);
  // The memory the history's snapshots hold, the current state's included: a running
  // total, kept as steps come and go.
  std::size_t MemoryUsed() const { return memory_; }
  // Oldest steps are dropped while the history holds more than this; the newest step stays.
  void SetMemoryBudget(std::size_t bytes);
  std::size_t MemoryBudget() const { return budget_; }

  // Called whenever what Undo or Redo would do has changed (their names, whether they can).
  void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }

  // A change to the document that no step recorded is found when the next command begins,
  // at a save and when the history ends; the handler hears it with a message naming the
  // command before the change. Tests and debug builds have one that fails loudly (a debug
  // build, or any build with OV_STEP_CHECKS set in its environment, prints the message and
  // aborts); without one nothing is checked and the change counts as unsaved only.
  using StrayChangeHandler = std::function<void(const std::string& message)>;
  static void SetStrayChangeHandler(StrayChangeHandler handler);
  static const StrayChangeHandler& GetStrayChangeHandler();

 private:
  struct Step {
    std::string name;
    DocSnapshot state;
  };

  // The snapshot of the last command boundary, taken now if there has been none.
  DocSnapshot& Base();
  // The boundary becomes `state`; the memory total follows.
  void SetBase(DocSnapshot state);
  void Drop(const Step& step) { step.state.Release(memory_); }
  // Moves between the steps: `from` gives the state to go to, `to` takes the state left.
  bool Move(std::deque<Step>& from, std::deque<Step>& to, int direction);
  // A new step makes the redo steps unreachable; so is the saved state if it was among them.
  void DropRedo();
  void KeepWithinBudget();
  // Drops every step; the state now becomes the boundary and counts as saved.
  void StartNew();
  // Tells the stray-change handler, if any, when the document left the boundary's state.
  void CheckForStrayChange(const char* where);
  void Notify();

  COVDoc& doc_;
  std::optional<DocSnapshot> base_;
  std::deque<Step> undo_;  // oldest first
  std::deque<Step> redo_;  // next to redo last
  int depth_ = 0;
  std::string name_;
  // The last command that ended, for the stray-change message.
  std::string lastCommand_;
  bool gesture_ = false;
  // Whether the open gesture has made its step, which later changes join.
  bool gestureStep_ = false;
  std::size_t budget_ = kDefaultMemoryBudget;
  std::size_t memory_ = 0;

  // Positions count steps from the start of the history: undo_.size() plus those dropped
  // for the budget. The saved state lies `savedOffLine_` steps off the line of steps the
  // history can reach, branching from it at position `savedBranch_`.
  int64_t position_ = 0;
  int64_t savedBranch_ = 0;
  int64_t savedOffLine_ = 0;
  // A change found outside any command since the last read or save.
  bool strayChange_ = false;
  bool saveInCommand_ = false;
  bool resetInCommand_ = false;

  std::function<void()> listener_;
};

}  // namespace ov
