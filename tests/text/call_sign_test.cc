// The call-sign shape.
#include "text/call_sign.h"

#include <gtest/gtest.h>

#include <string>

namespace orb::text {
namespace {

TEST(CallSign, CallSignShape) {
  struct Case {
    std::string_view word;
    bool isCall;
  };
  const Case cases[] = {
      {"QX1ABC", true},
      {"QX1ABC/4", true},
      {"QX5/AB1CD", true},
      {"Q1A", true},
      {"QX1ABC-", true},
      {"QX1ABC/1", true},
      {"599", false},
      {"5NN", false},
      {"001", false},
      {"QX5", false},
      {"QX1ABC1", false},
      {"Q1", false},
      {"QX1ABCDEFGH", false},
      {"QX\xe9"
       "1A",
       false},
      {"", false},
      // Only letters, digits, "/" and "-": any other byte makes a word no call.
      {"QX1-ABC", true},
      {"qx1abc/p", true},
      {"QX1ABC;", false},
      {"QX1AB.", false},
      {"QX1\tAB", false},
      {"QX1AB\x01", false},
      {"QX1AB\x7f", false},
      {"QX1_AB", false},
      {"QX1ABC\xe2\x80\xae", false},  // U+202E, right-to-left override
      {"\xef\xbc\xb1"
       "1AB",
       false},  // a full-width letter
      {std::string_view("QX1\0AB", 6), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word));
    EXPECT_EQ(isCallSign(c.word), c.isCall);
  }
}

}  // namespace
}  // namespace orb::text
