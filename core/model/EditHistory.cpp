#include "model/EditHistory.h"

#include <cstdlib>
#include <unordered_set>
#include <utility>

#include "model/COVDoc.h"

namespace ov {

EditHistory::EditHistory(COVDoc& doc) : doc_(doc) {}

EditHistory::~EditHistory() = default;

DocSnapshot& EditHistory::Base() {
  if (!base_) base_ = DocSnapshot::Take(doc_);
  return *base_;
}

void EditHistory::Begin(const std::string& name) {
  if (depth_++ > 0) return;
  name_ = name;
  Base();
}

void EditHistory::End() {
  if (depth_ == 0 || --depth_ > 0) return;
  DocSnapshot after = DocSnapshot::Take(doc_, &Base());
  if (!after.SameParts(*base_)) {
    DropRedo();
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

bool EditHistory::Move(std::vector<Step>& from, std::vector<Step>& to, int direction) {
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
  base_ = DocSnapshot::Take(doc_, &step.state);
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
  redo_.clear();
}

void EditHistory::Reset() {
  undo_.clear();
  redo_.clear();
  base_ = DocSnapshot::Take(doc_, base_ ? &*base_ : nullptr);
  position_ = 0;
  savedBranch_ = 0;
  savedOffLine_ = 0;
  strayChange_ = false;
  saveInCommand_ = false;
  Notify();
}

void EditHistory::MarkSaved() {
  // A save inside a command counts for the state the command ends with.
  if (InCommand()) {
    saveInCommand_ = true;
    return;
  }
  // The state the file holds becomes the boundary, so a change made outside any command
  // before the save is not counted again.
  base_ = DocSnapshot::Take(doc_, base_ ? &*base_ : nullptr);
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

std::size_t EditHistory::MemoryUsed() const {
  std::unordered_set<const void*> seen;
  std::size_t total = 0;
  auto count = [&](const void* part, std::size_t bytes) {
    if (seen.insert(part).second) total += bytes;
  };
  if (base_) base_->ForEachPart(count);
  for (const Step& s : undo_) s.state.ForEachPart(count);
  for (const Step& s : redo_) s.state.ForEachPart(count);
  return total;
}

void EditHistory::SetMemoryBudget(std::size_t bytes) {
  budget_ = bytes;
  KeepWithinBudget();
  Notify();
}

void EditHistory::KeepWithinBudget() {
  // Positions count from the history's start, so dropping the oldest steps moves none of them.
  while (undo_.size() > 1 && MemoryUsed() > budget_) undo_.erase(undo_.begin());
}

void EditHistory::Notify() {
  if (listener_) listener_();
}

}  // namespace ov
