/*
 * Checks how a contest prefix is made from a single call, from a whole text that contains a call,
 * and together with an account of the steps taken. Tables of inputs and expected results are
 * looped over, and SCOPED_TRACE names the row that failed. The call tests come first and fix the
 * rules and the bound on length. The text tests then add the search for the call, and the account
 * tests tie each rule to the prefix it gave. The functions are called with plain values, so the
 * tests share no state and can run in any order.
 */
#include "mult/contest_prefix.h"

#include <gtest/gtest.h>

namespace orb::mult {
namespace {

// Kind and prefix are expected separately because a portable call need not give a prefix: "AB1CD/"
// is PortableCall with an empty result.
struct CallCase {
  const char* call;
  CallSignKind kind;
  const char* prefix;
};

// A plain call is kept up to its last digit and, when too long, loses characters at the front:
// QXYZWV1ABC gives QXYZWV1, then XYZWV1. A portable result loses them at the end: QX1ABCD/4 gives
// QX4ABCD, then QX4ABC. A result of letters only gets a "0" if there is room for it, so QXYZW
// becomes QXYZW0 while QXYZWV stays as it is.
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

// Zero and negative capacities give an empty prefix. The side that is cut shows here too: QX12ABC
// at 3 keeps the end, X12, while QX1ABC/4 at 3 keeps the start, QX4. With QX the appended "0"
// needs a third place.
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
    // The same call stands in several rows, so the trace needs the capacity as well.
    SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.capacity));
    EXPECT_EQ(contestPrefixOfCall(c.call, c.capacity), c.prefix);
  }
}

struct TextCase {
  const char* text;
  const char* call;
  const char* prefix;
};

// Of two calls in a text the later one counts, as "QX9ZZZ 599 QX1ABC" shows. In "QX1-AB1CD 599
// 001" the word is kept up to its last digit, QX1-AB1, and these seven characters are then cut at
// the front to X1-AB1.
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
    // Rows with an empty call expect only an empty prefix; nothing is claimed for them about the
    // two functions that look for the call.
    if (*c.call) {
      EXPECT_TRUE(hasCallSignWord(c.text));
      EXPECT_EQ(findCallForPrefix(c.text, 12), c.call);
    }
    EXPECT_EQ(contestPrefixOfText(c.text, contestPrefixCapacity), c.prefix);
  }
}

// The result has the 1 of QX1ABC exchanged for a 4, and that exchange must not reach the caller's
// string.
TEST(ContestPrefixOfText, LeavesTheGivenTextAlone) {
  const std::string text = "599 QX1ABC/4";
  EXPECT_EQ(contestPrefixOfText(text, 6), "QX4ABC");
  EXPECT_EQ(text, "599 QX1ABC/4");
}

// The empty text belongs to neither class. The byte C4 lies outside ASCII and is negative where
// char is signed, so it must not pass as a letter.
TEST(ContestPrefixHelpers, Classes) {
  EXPECT_TRUE(isSingleDigit("4"));
  EXPECT_FALSE(isSingleDigit("45"));
  EXPECT_FALSE(isSingleDigit("A"));
  EXPECT_FALSE(isSingleDigit(""));
  EXPECT_TRUE(isAllLetters("QRP"));
  EXPECT_FALSE(isAllLetters("QR1"));
  EXPECT_FALSE(isAllLetters(""));
  EXPECT_FALSE(isAllLetters("\xC4"));
  // Only the last digit is replaced. Without a digit, a text of letters only stays unchanged, and
  // other texts get the digit in front; the empty text does not count as letters, hence "4".
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {
      {"QX1ABC", "QX4ABC"}, {"Q1X2AB", "Q1X4AB"}, {"QRP", "QRP"}, {"AB-", "4AB-"}, {"", "4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(replaceLastDigit(c.text, '4'), c.result);
  }
}

// The account of a prefix names the rule the prefix was made by and what
// each step did; its prefix is contestPrefixOfText's.
TEST(ContestPrefixAccount, EachRuleAndWhatItDid) {
  using R = PrefixRule;
  using A = CallAreaChange;
  // The defaults stand for a step that did nothing, so a row names just what differs. The expected
  // taken text is the one before cutting and before a "0" is appended.
  struct Case {
    const char* text;
    const char* prefix;
    R rule;
    const char* call = "";
    const char* taken = "";
    size_t dropped = 0;
    bool cut = false, zero = false, more = false, suffix = false;
    A area = A::Replaced;
    const char *first = "", *second = "";
  };
  // Several steps can meet in one row. In "QX/4/A1B" the first part has letters only, so the 4
  // changes nothing, the "0" is appended to QX, and the third part is merely reported as more.
  const Case cases[] = {
      {.text = "599 001", .prefix = "", .rule = R::NoCallSign},
      {.text = "QX1ABC-X_", .prefix = "", .rule = R::CutFromOtherWord, .call = "QX1ABC"},
      {.text = "QX1ABC",
       .prefix = "QX1",
       .rule = R::PlainCall,
       .call = "QX1ABC",
       .taken = "QX1",
       .dropped = 3},
      {.text = "QXYZWV1ABC",
       .prefix = "XYZWV1",
       .rule = R::PlainCall,
       .call = "QXYZWV1ABC",
       .taken = "QXYZWV1",
       .dropped = 3,
       .cut = true},
      {.text = "599 QX1ABC-X",
       .prefix = "QX1",
       .rule = R::PlainCall,
       .call = "QX1ABC",
       .taken = "QX1",
       .dropped = 3},
      {.text = "QW1AB/", .prefix = "", .rule = R::NoSecondPart, .call = "QW1AB/", .first = "QW1AB"},
      {.text = "QX/QW1AB",
       .prefix = "QX0",
       .rule = R::PrefixBeforeSlash,
       .call = "QX/QW1AB",
       .taken = "QX",
       .zero = true,
       .first = "QX",
       .second = "QW1AB"},
      {.text = "QX1ABC/4",
       .prefix = "QX4ABC",
       .rule = R::DigitAfterSlash,
       .call = "QX1ABC/4",
       .taken = "QX4ABC",
       .first = "QX1ABC",
       .second = "4"},
      {.text = "QX1ABCD/4",
       .prefix = "QX4ABC",
       .rule = R::DigitAfterSlash,
       .call = "QX1ABCD/4",
       .taken = "QX4ABCD",
       .cut = true,
       .first = "QX1ABCD",
       .second = "4"},
      {.text = "QX1ABC/4/5",
       .prefix = "QX4ABC",
       .rule = R::DigitAfterSlash,
       .call = "QX1ABC/4/5",
       .taken = "QX4ABC",
       .more = true,
       .first = "QX1ABC",
       .second = "4"},
      // A hyphen stays in a word before the last, so a first part may hold
      // neither a digit nor only letters.
      {.text = "QX-/4/A1B 599-X_",
       .prefix = "4QX-",
       .rule = R::DigitAfterSlash,
       .call = "QX-/4/A1B",
       .taken = "4QX-",
       .more = true,
       .area = A::PutInFront,
       .first = "QX-",
       .second = "4"},
      {.text = "QX/4/A1B",
       .prefix = "QX0",
       .rule = R::DigitAfterSlash,
       .call = "QX/4/A1B",
       .taken = "QX",
       .zero = true,
       .more = true,
       .area = A::Unchanged,
       .first = "QX",
       .second = "4"},
      {.text = "QW1AB/QX5",
       .prefix = "QX5",
       .rule = R::PartAfterSlash,
       .call = "QW1AB/QX5",
       .taken = "QX5",
       .first = "QW1AB",
       .second = "QX5"},
      {.text = "QW1AB/qrp",
       .prefix = "qrp0",
       .rule = R::PartAfterSlash,
       .call = "QW1AB/qrp",
       .taken = "qrp",
       .zero = true,
       .suffix = true,
       .first = "QW1AB",
       .second = "qrp"},
      {.text = "A1/QXYZWVU",
       .prefix = "QXYZWV",
       .rule = R::PartAfterSlash,
       .call = "A1/QXYZWVU",
       .taken = "QXYZWVU",
       .cut = true,
       .first = "A1",
       .second = "QXYZWVU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ContestPrefixAccount account = explainContestPrefix(c.text, contestPrefixCapacity);
    EXPECT_EQ(account.prefix, c.prefix);
    // Comparing with contestPrefixOfText keeps the explanation and the prefix really used from
    // drifting apart.
    EXPECT_EQ(account.prefix, contestPrefixOfText(c.text, contestPrefixCapacity));
    EXPECT_EQ(account.rule, c.rule);
    EXPECT_EQ(account.call, c.call);
    EXPECT_EQ(account.taken, c.taken);
    EXPECT_EQ(account.droppedLetters, c.dropped);
    EXPECT_EQ(account.cut, c.cut);
    EXPECT_EQ(account.zeroAppended, c.zero);
    EXPECT_EQ(account.partsAfterSecond, c.more);
    EXPECT_EQ(account.operatingSuffix, c.suffix);
    // The call area has a meaning only under this rule; in the other rows the default Replaced is
    // no expectation.
    if (c.rule == R::DigitAfterSlash) {
      EXPECT_EQ(account.callArea, c.area);
    }
    EXPECT_EQ(account.first, c.first);
    EXPECT_EQ(account.second, c.second);
  }
}

}  // namespace
}  // namespace orb::mult
