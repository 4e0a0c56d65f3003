// The call-sign shape.
#include "text/call_sign.h"

#include <gtest/gtest.h>

namespace orb::text {
namespace {

TEST(CallSign, CallSignShape) {
  struct Case {
    const char* word;
    bool isCall;
  };
  // "QX5" fails alone but passes before "/AB1CD". The literal with \xe9 is split because the hex
  // escape would otherwise take in the "1A" that follows it.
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(isCallSign(c.word), c.isCall);
  }
}

}  // namespace
}  // namespace orb::text
