#pragma once
// Every test program that includes this fails the running test when the document changed
// outside any step of its history (found when the next command begins, at a save, and when
// the document goes at the end of the test); the failure names the command before it.
//
// A test that arranges its document by hand between commands wraps the arranging in an
// ov::EditCommand of its own, or calls doc.history.Reset() after it. A test of what happens
// to such a change keeps an ov::test::ChangesOutsideSteps alive across the check.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/EditHistory.h"

namespace ov::test {

inline void FailOnStrayChange(const std::string& message) { ADD_FAILURE() << message; }

// Installed before main runs, in every program that includes this header.
inline const bool kStrayChangesFail =
    (EditHistory::SetStrayChangeHandler(&FailOnStrayChange), true);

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
