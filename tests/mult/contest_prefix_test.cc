/*
 * Checks how a contest prefix is cut from a call sign and from a whole exchange text, and the
 * small text helpers beside that. Tables of made-up calls pair each input with the kind of call,
 * the word picked as the call and the prefix expected. The cases build on each other: a text is
 * first searched for its call word, and the prefix of that word is then formed by the rules the
 * call table shows.
 */
#include "mult/contest_prefix.h"

#include <gtest/gtest.h>

namespace orb::mult {
namespace {

struct CallCase {
  const char* call;
  CallSignKind kind;
  const char* prefix;
};

// A plain call keeps everything up to its last digit, and its end when that is too long:
// "QXYZWV1ABC" gives "QXYZWV1", cut at the front to "XYZWV1". A lone digit after "/" replaces the
// call's last digit instead, and there the front is kept: "QX1ABCD/4" gives "QX4ABC".
TEST(ContestPrefixOfCall, WorkedExamples) {
  const CallCase cases[] = {
      {"QX1ABC", PlainCall, "QX1"},
      {"QXA1BC", PlainCall, "QXA1"},
      {"QX12ABC", PlainCall, "QX12"},
      {"4Q1AB", PlainCall, "4Q1"},
      {"QXYZWV1ABC", PlainCall, "XYZWV1"},
      {"QX5/AB1CD", PortableCall, "QX5"},
      {"AB1CD/QX5", PortableCall, "QX5"},
      {"QX/AB1CD", PortableCall, "QX0"},
      {"AB1CD/QX", PortableCall, "QX0"},
      {"AB1CD/P", PortableCall, "P0"},
      {"AB1CD/QRP", PortableCall, "QRP0"},
      {"QX1ABC/4", PortableCall, "QX4ABC"},
      {"QX1ABCD/4", PortableCall, "QX4ABC"},
      {"AB1CD/QX5A", PortableCall, "AB1CD"},
      {"QX1ABC/4/5", PortableCall, "QX4ABC"},
      {"AB1CD/", PortableCall, ""},
      {"QX5", NotACall, ""},
      // Edge cases: one part only, a letters-only result at the capacity,
      // a doubled "/", lower case kept as written.
      {"/AB1CD", PortableCall, ""},
      {"A1/QXYZWV", PortableCall, "QXYZWV"},
      {"A1/QXYZW", PortableCall, "QXYZW0"},
      {"QX5//AB1CD", PortableCall, "QX5"},
      {"qx1abc", PlainCall, "qx1"},
      {"QX1ABCDEFGH", NotACall, ""},
      {"599", NotACall, ""},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(callSignKind(c.call), c.kind);
    EXPECT_EQ(contestPrefixOfCall(c.call, contestPrefixCapacity), c.prefix);
  }
}

// The "0" added to a prefix of letters alone needs room: "QX" stays "QX" at capacity 2 and becomes
// "QX0" at 3. Zero and negative capacities give an empty result.
TEST(ContestPrefixOfCall, CapacityBoundsTheResult) {
  struct Case {
    const char* call;
    int capacity;
    const char* prefix;
  } cases[] = {
      {"QX12ABC", 3, "X12"}, {"QX12ABC", 0, ""},     {"QX12ABC", -1, ""},
      {"AB1CD/QX", 2, "QX"}, {"AB1CD/QX", 3, "QX0"}, {"QX1ABC/4", 3, "QX4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.capacity));
    EXPECT_EQ(contestPrefixOfCall(c.call, c.capacity), c.prefix);
  }
}

struct TextCase {
  const char* text;
  const char* call;
  const char* prefix;
};

TEST(ContestPrefixOfText, WorkedExamples) {
  const TextCase cases[] = {
      {"QX1ABC 599 001", "QX1ABC", "QX1"},
      {"QX9ZZZ 599 QX1ABC", "QX1ABC", "QX1"},
      {"599 QX1ABC-X", "QX1ABC", "QX1"},
      {"QX1ABC/4 599 001", "QX1ABC/4", "QX4ABC"},
      {"599 001", "", ""},
      {"599 QX1ABC-7", "", ""},                      // its only call-like word ends in a digit
      {"QX1ABCDEFGH 599", "", ""},                   // 11 characters: never a call sign
      {"QX1-AB1CD 599 001", "QX1-AB1CD", "X1-AB1"},  // an inner hyphen stays in its word
      {"QX1ABC 599 --  ", "QX1ABC", "QX1"},          // trailing blanks and hyphens passed over
      {"  QX1ABC", "QX1ABC", "QX1"},
      {"", "", ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Rows without a call word check only that the prefix comes out empty.
    if (*c.call) {
      EXPECT_TRUE(hasCallSignWord(c.text));
      EXPECT_EQ(findCallForPrefix(c.text, 12), c.call);
    }
    EXPECT_EQ(contestPrefixOfText(c.text, contestPrefixCapacity), c.prefix);
  }
}

// The digit after "/" replaces one in the result, so the caller's string must not be the place
// where that happens.
TEST(ContestPrefixOfText, LeavesTheGivenTextAlone) {
  const std::string text = "599 QX1ABC/4";
  EXPECT_EQ(contestPrefixOfText(text, 6), "QX4ABC");
  EXPECT_EQ(text, "599 QX1ABC/4");
}

TEST(ContestPrefixHelpers, Classes) {
  EXPECT_TRUE(isSingleDigit("4"));
  EXPECT_FALSE(isSingleDigit("45"));
  EXPECT_FALSE(isSingleDigit("A"));
  EXPECT_FALSE(isSingleDigit(""));
  EXPECT_TRUE(isAllLetters("QRP"));
  EXPECT_FALSE(isAllLetters("QR1"));
  EXPECT_FALSE(isAllLetters(""));
  // A byte above 127 is negative where char is signed, and must still not count as a letter.
  EXPECT_FALSE(isAllLetters("\xC4"));
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {
      {"QX1ABC", "QX4ABC"}, {"Q1X2AB", "Q1X4AB"}, {"QRP", "QRP"}, {"AB-", "4AB-"}, {"", "4"}};
  // Without a digit to replace, letters alone stay unchanged, while "AB-" and the empty text get
  // the digit in front.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(replaceLastDigit(c.text, '4'), c.result);
  }
}

}  // namespace
}  // namespace orb::mult
