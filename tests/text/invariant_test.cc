// The invariant check: silent while it holds, a logic error naming the
// check and where it stands when it is broken.
#include "text/invariant.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace orb {
namespace {

TEST(Invariant, HoldsSilentlyAndThrowsALogicErrorNamingTheCheckWhenBroken) {
  int evaluated = 0;
  ORB_INVARIANT(++evaluated == 1);
  EXPECT_EQ(evaluated, 1);  // the condition runs once

  const int line = __LINE__ + 2;
  try {
    ORB_INVARIANT(evaluated > 1);
    FAIL() << "a broken invariant must throw";
  } catch (const std::logic_error& error) {
    const std::string expected =
        "invariant_test.cc:" + std::to_string(line) + ": invariant broken: evaluated > 1";
    EXPECT_TRUE(std::string_view(error.what()).ends_with(expected)) << error.what();
  }
}

}  // namespace
}  // namespace orb
