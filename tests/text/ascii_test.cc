// Case folding and comparison without regard to case, ASCII only.
#include "text/ascii.h"

#include <gtest/gtest.h>

namespace orb::text {
namespace {

TEST(Ascii, CaseFoldingIsAsciiOnly) {
  EXPECT_TRUE(equalsIgnoreCase("qx1abc", "QX1ABC"));
  EXPECT_FALSE(equalsIgnoreCase("\xe9", "\xc9"));  // bytes above 127 are not letters
  EXPECT_LT(compareIgnoreCase("qx", "QY"), 0);
  EXPECT_LT(compareIgnoreCase("QX", "qx1"), 0);
  EXPECT_EQ(compareIgnoreCase("Qx1", "qX1"), 0);
  EXPECT_LT(compareIgnoreCase("Z", "\x80"), 0);  // unsigned byte order
}

}  // namespace
}  // namespace orb::text
