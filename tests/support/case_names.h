// Readable names for the cases of parameterised tests: every case type has a `name`
// (letters and digits only), which this puts in the test's name.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace brisvo::test {

struct ByCaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace brisvo::test
