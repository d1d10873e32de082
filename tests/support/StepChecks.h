#pragma once
// Every test program fails the running test when the document changed outside any step of
// its history (found when the next command begins, at a save, and when the document goes at
// the end of the test); the failure names the command before it. StepChecks.cpp, built into
// every test program, installs the check.
//
// A test that arranges its document by hand calls ov::test::Arranged(doc) after the
// arranging: what it arranged becomes the document's starting state, as if read from a file.
// One that arranges between commands and undoes across the arranging wraps it in an
// ov::EditCommand of its own instead. A test of what happens to such a change keeps an
// ov::test::ChangesOutsideSteps alive across the check.

#include <string>
#include <utility>

#include "model/COVDoc.h"
#include "model/EditHistory.h"

namespace ov::test {

// What the test arranged by hand is the document's state as opened: a new, empty history
// that counts as saved.
inline void Arranged(COVDoc& doc) { doc.history.Reset(); }

// While one lives, changes outside steps are the test's own and are counted, not failed.
class ChangesOutsideSteps {
 public:
  ChangesOutsideSteps() : previous_(EditHistory::GetStrayChangeHandler()) {
    EditHistory::SetStrayChangeHandler([this](const std::string&) { ++found_; });
  }
  ~ChangesOutsideSteps() { EditHistory::SetStrayChangeHandler(std::move(previous_)); }
  ChangesOutsideSteps(const ChangesOutsideSteps&) = delete;
  ChangesOutsideSteps& operator=(const ChangesOutsideSteps&) = delete;
  int found() const { return found_; }

 private:
  EditHistory::StrayChangeHandler previous_;
  int found_ = 0;
};

}  // namespace ov::test
