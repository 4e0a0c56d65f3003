// Bounded copies, blanks, digits, macro markers and leading integers.
#include "text/words.h"

#include <gtest/gtest.h>

namespace orb::text {
namespace {

TEST(Words, CopyBoundedKeepsTheFirstCharacters) {
  EXPECT_EQ(copyBounded("QX1ABCDEFGHI", 6), "QX1ABC");
  EXPECT_EQ(copyBounded("QX1ABCDEFGHI", 0), "");
  // A negative limit counts as zero.
  EXPECT_EQ(copyBounded("QX1", -3), "");
  // The explicit length keeps the zero byte in the view; the copy ends there although the limit
  // allows five characters.
  EXPECT_EQ(copyBounded(std::string_view("QX\0AB", 5), 5), "QX");
}

TEST(Words, MacroMarkersAndBlanks) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // A marker runs from "<" to the next ">", even across another "<". A stray ">" is removed alone,
  // and an unclosed "<" takes the rest of the text.
  const Case cases[] = {
      {"5NN <SERIAL> QX1ABC", "5NN  QX1ABC"},
      {"<A>QX1ABC<B>", "QX1ABC"},
      {"QX1ABC>", "QX1ABC"},
      {"QX1ABC <unclosed 599", "QX1ABC "},
      {"a<>b", "ab"},
      {"<<x>y", "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(removeMacroMarkers(c.text), c.expected);
  }
  EXPECT_EQ(removeBlanks(" New\tLand\r\n "), "NewLand");
  EXPECT_TRUE(isAllDigits("0042"));
  EXPECT_FALSE(isAllDigits(""));
  EXPECT_FALSE(isAllDigits("12a"));
}

TEST(Words, LeadingIntegers) {
  EXPECT_EQ(readLeadingInt("  -42abc"), -42);
  EXPECT_EQ(readLeadingInt("+7"), 7);
  EXPECT_EQ(readLeadingInt("x1"), 0);
  // A value too large for 32 bits stops at the largest one.
  EXPECT_EQ(readLeadingInt("99999999999"), 2147483647);
}

}  // namespace
}  // namespace orb::text
