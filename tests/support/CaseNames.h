#pragma once
// Readable names for the parameter tables. Every case struct carries a `name` (letters,
// digits and underscores); the name generator gives it to ctest as the case's name, and
// PrintTo makes gtest print it instead of the case's bytes. A test file brings PrintTo into
// the namespace of its cases with `using ov::test::PrintTo;`.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace ov::test {

template <class Case>
concept NamedCase = requires(const Case& c) {
  std::string_view(c.name);
};

template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// The third argument of INSTANTIATE_TEST_SUITE_P for every case table.
struct CaseName {
  template <NamedCase Case>
  std::string operator()(const testing::TestParamInfo<Case>& param) const {
    return std::string(param.param.name);
  }
};

}  // namespace ov::test
