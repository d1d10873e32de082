#include "model/EditHistory.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "model/COVDoc.h"

namespace ov {

EditHistory::EditHistory(COVDoc& doc) : doc_(doc) {}

EditHistory::~EditHistory() { CheckForStrayChange("before the document closed"); }

namespace {

// A debug build, and any program the test suite runs, stops with the message; an optimised
// build of the editor or the tool checks nothing.
EditHistory::StrayChangeHandler DefaultStrayHandler() {
#ifdef NDEBUG
  if (!std::getenv("OV_STEP_CHECKS")) return {};
#endif
  return [](const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
  };
}

EditHistory::StrayChangeHandler& StrayHandler() {
  static EditHistory::StrayChangeHandler handler = DefaultStrayHandler();
  return handler;
}

}  // namespace

void EditHistory::SetStrayChangeHandler(StrayChangeHandler handler) {
  StrayHandler() = std::move(handler);
}

const EditHistory::StrayChangeHandler& EditHistory::GetStrayChangeHandler() {
  return StrayHandler();
}

void EditHistory::CheckForStrayChange(const char* where) {
  const StrayChangeHandler& handler = StrayHandler();
  if (!handler || !base_ || InCommand()) return;
  const std::string what = base_->Difference(doc_);
  if (what.empty()) return;
  const std::string after =
      lastCommand_.empty() ? "before any command" : "after \"" + lastCommand_ + "\"";
  handler("The document changed outside any step " + after + " (" + what + "), found " + where);
}

DocSnapshot& EditHistory::Base() {
  if (!base_) SetBase(DocSnapshot::Take(doc_));
  return *base_;
}

void EditHistory::SetBase(DocSnapshot state) {
  // Held before the old one goes, so the parts both share are counted throughout.
  state.Hold(memory_);
  if (base_) base_->Release(memory_);
  base_ = std::move(state);
}

void EditHistory::Begin(const std::string& name) {
  if (depth_ > 0) {
    ++depth_;
    return;
  }
  CheckForStrayChange(("as \"" + name + "\" began").c_str());
  ++depth_;
  name_ = name;
  Base();
}

void EditHistory::BeginGesture() {
  gesture_ = true;
  gestureStep_ = false;
}

void EditHistory::EndGesture() {
  gesture_ = false;
  gestureStep_ = false;
}

void EditHistory::End() {
  if (depth_ == 0 || --depth_ > 0) return;
  lastCommand_ = name_;
  if (resetInCommand_) {
    StartNew();
    return;
  }
  DocSnapshot after = DocSnapshot::Take(doc_, &Base());
  if (!after.SameParts(*base_) && gestureStep_ && !undo_.empty()) {
    // A later command of the same gesture: its change joins the gesture's step.
    SetBase(std::move(after));
    Notify();
  } else if (!after.SameParts(*base_)) {
    gestureStep_ = gesture_;
    DropRedo();
    // The boundary's snapshot becomes the step; it stays held.
    after.Hold(memory_);
    undo_.push_back({std::move(name_), std::move(*base_)});
    base_ = std::move(after);
    ++position_;
    KeepWithinBudget();
    Notify();
  }
  if (saveInCommand_) {
    saveInCommand_ = false;
    MarkSaved();
  }
}

std::string EditHistory::UndoName() const { return undo_.empty() ? "" : undo_.back().name; }
std::string EditHistory::RedoName() const { return redo_.empty() ? "" : redo_.back().name; }

bool EditHistory::Undo() { return CanUndo() && Move(undo_, redo_, -1); }
bool EditHistory::Redo() { return CanRedo() && Move(redo_, undo_, +1); }

const std::string& EditHistory::StepName(std::size_t index) const {
  static const std::string kNone;
  if (index < undo_.size()) return undo_[index].name;
  index -= undo_.size();
  return index < redo_.size() ? redo_[redo_.size() - 1 - index].name : kNone;
}

bool EditHistory::GoTo(std::size_t position) {
  if (InCommand() || position > StepCount()) return false;
  while (undo_.size() > position) Undo();
  while (undo_.size() < position) Redo();
  return true;
}

bool EditHistory::Move(std::deque<Step>& from, std::deque<Step>& to, int direction) {
  gestureStep_ = false;
  DocSnapshot& base = Base();
  // A change made outside any command is kept in the state left behind, so going back
  // the other way brings it back.
  DocSnapshot left = DocSnapshot::Take(doc_, &base);
  if (!left.SameParts(base)) strayChange_ = true;

  Step step = std::move(from.back());
  from.pop_back();
  const std::string folderBefore = doc_.workingFolderName;
  step.state.RestoreInto(doc_, &left);
  doc_.RefreshAfterRestore(doc_.workingFolderName != folderBefore);
  // The refresh may tidy the restored state (units off a smaller battlefield, say); the
  // boundary is the state as the document now holds it.
  // The step's snapshot stays held as the boundary's; the state left is held as a step.
  DocSnapshot now = DocSnapshot::Take(doc_, &step.state);
  now.Hold(memory_);
  left.Hold(memory_);
  base_->Release(memory_);
  step.state.Release(memory_);
  base_ = std::move(now);
  to.push_back({std::move(step.name), std::move(left)});
  position_ += direction;
  Notify();
  return true;
}

void EditHistory::DropRedo() {
  if (redo_.empty()) return;
  if (savedBranch_ > position_) {
    savedOffLine_ += savedBranch_ - position_;
    savedBranch_ = position_;
  }
  for (const Step& s : redo_) Drop(s);
  redo_.clear();
}

void EditHistory::Reset() {
  // Inside a command the new history starts from the state the command ends with; the
  // command leaves no step, and that state is taken once.
  if (InCommand()) {
    resetInCommand_ = true;
    return;
  }
  StartNew();
}

void EditHistory::StartNew() {
  for (const Step& s : undo_) Drop(s);
  for (const Step& s : redo_) Drop(s);
  undo_.clear();
  redo_.clear();
  SetBase(DocSnapshot::Take(doc_, base_ ? &*base_ : nullptr));
  position_ = 0;
  savedBranch_ = 0;
  savedOffLine_ = 0;
  strayChange_ = false;
  saveInCommand_ = false;
  resetInCommand_ = false;
  gestureStep_ = false;
  Notify();
}

void EditHistory::MarkSaved() {
  // A save inside a command counts for the state the command ends with.
  if (InCommand()) {
    saveInCommand_ = true;
    return;
  }
  CheckForStrayChange("at a save");
  gestureStep_ = false;
  // The state the file holds becomes the boundary, so a change made outside any command
  // before the save is not counted again.
  SetBase(DocSnapshot::Take(doc_, base_ ? &*base_ : nullptr));
  savedBranch_ = position_;
  savedOffLine_ = 0;
  strayChange_ = false;
  Notify();
}

int EditHistory::ChangeCount() const {
  const int64_t steps = savedOffLine_ + std::llabs(position_ - savedBranch_);
  const bool stray = strayChange_ || (base_ && !InCommand() && !base_->Matches(doc_));
  return static_cast<int>(steps + (stray ? 1 : 0));
}

void EditHistory::SetMemoryBudget(std::size_t bytes) {
  budget_ = bytes;
  KeepWithinBudget();
  Notify();
}

void EditHistory::KeepWithinBudget() {
  // Positions count from the history's start, so dropping the oldest steps moves none of them.
  while (undo_.size() > 1 && memory_ > budget_) {
    Drop(undo_.front());
    undo_.pop_front();
  }
}

void EditHistory::Notify() {
  if (listener_) listener_();
}

}  // namespace ov
