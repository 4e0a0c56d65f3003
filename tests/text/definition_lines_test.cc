// Definition lines read by key and by line start.
#include "text/definition_lines.h"

#include <gtest/gtest.h>

namespace orb::text {
namespace {

TEST(DefinitionLines, ByKeyAndByLineStart) {
  const Lines lines = {"no key", "Key=first=x", "KEY=second", "=empty"};
  // The key matches in either case, the first matching line wins, and its value runs on past a
  // second "=".
  EXPECT_EQ(valueOfKey(lines, "key"), "first=x");
  EXPECT_EQ(valueOfKey(lines, "missing"), "");
  EXPECT_EQ(valueOfKey(lines, ""), "empty");
  // Here the value stops at the next "=", and a doubled "=" before it is skipped.
  EXPECT_EQ(lineStartValue("OP_CLASS=A=B"), "A");
  EXPECT_EQ(lineStartValue("SESSION==0000,1"), "0000,1");
  EXPECT_EQ(lineStartValue("OP_CLASS="), "");
  EXPECT_TRUE(beginsWith("SESSION2=x", "SESSION"));
  EXPECT_FALSE(beginsWith("session=x", "SESSION"));
}

}  // namespace
}  // namespace orb::text
