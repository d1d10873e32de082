// Built into every test program: a change to the document outside any step fails the test
// that made it, named by the command before it.
#include <gtest/gtest.h>

#include <string>

#include "model/EditHistory.h"

namespace {

struct StrayChangesFail {
  StrayChangesFail() {
    ov::EditHistory::SetStrayChangeHandler(
        [](const std::string& message) { ADD_FAILURE() << message; });
  }
} const kStrayChangesFail;

}  // namespace
