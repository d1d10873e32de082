// Built into every test program: a change to the document outside any step fails the test
// that made it, named by the command before it. The programs a test runs (ovtool) inherit
// OV_STEP_CHECKS and stop with the message on such a change.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "model/EditHistory.h"

namespace {

struct StrayChangesFail {
  StrayChangesFail() {
    ov::EditHistory::SetStrayChangeHandler(
        [](const std::string& message) { ADD_FAILURE() << message; });
    setenv("OV_STEP_CHECKS", "1", 1);
  }
} const kStrayChangesFail;

}  // namespace
