// The field extractors: last qualifying word wins, marker removal, bounds.
#include "qso/exchange_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "text/call_sign.h"

namespace orb::qso {
namespace {

struct FieldCase {
  std::string text;
  int capacity;
  std::string expected;
};

TEST(FindCall, PicksTheLastCallSignWord) {
  const FieldCase cases[] = {
      {"DL1ABC 599 001", 12, "DL1ABC"},
      {"599 001 W1AW DL1ABC", 12, "DL1ABC"},     // the last one wins
      {"DL1ABC 599 PA3XYZABCDE", 12, "DL1ABC"},  // 11 characters: no call
      {"DL1ABC K1ABC1", 12, "DL1ABC"},           // ends in a digit without "/"
      {"K1ABC/1", 12, "K1ABC/1"},                // with "/" it may end in a digit
      {"599 001", 12, ""},
      {"<MYCALL> OK1XYZ <HIS> 599", 12, "OK1XYZ"},  // markers are removed first
      {"OK1XYZ <HISCALL DL1ABC", 12, "OK1XYZ"},     // an unclosed "<" drops the rest
      {"   ", 12, ""},
      {"", 12, ""},
      {"dl1abc", 12, "dl1abc"},  // case is kept
      {"DL1ABC", 3, "DL1"},
      {"DL1ABC", 0, ""},
      {"DL1ABC", -1, ""},
      {"\xC4\xD6"
       "1AB DL1ABC \xE4"
       "1\xF6",
       12, "DL1ABC"},  // bytes above 127 are no letters
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(findCall(c.text, c.capacity), c.expected);
  }
}

TEST(FindRst, PrefersTheFourCharacterReportThenThreeDigits) {
  const FieldCase cases[] = {
      {"", 5, "599"},
      {"DL1ABC 001", 5, "599"},
      {"DL1ABC 579", 5, "579"},
      {"579R DL1ABC 559", 5, "579"},  // the first pass runs over all words first
      {"995", 5, "995"},              // backwards 599
      {"100", 5, "599"},              // backwards 1
      {"111 699", 5, "111"},          // backwards 996 is above 995
      {"559r", 5, "599"},             // the fourth character is an upper-case R
      {"<579> 569", 5, "569"},        // no marker removal: "<579>" is no digit word
      {"579", 2, "57"},
      {"", 0, ""},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(findRst(c.text, c.capacity), c.expected);
  }
}

TEST(FindSerial, TakesTheLastShortNumber) {
  const FieldCase cases[] = {
      {"DL1ABC 599 001", 5, "001"},
      {"DL1ABC 599 000", 5, ""},  // "000" is no serial ...
      {"0", 5, "0"},              // ... but these are
      {"00", 5, "00"},
      {"0000", 5, "0000"},
      {"12345", 5, "12345"},
      {"123456", 5, ""},  // six digits
      {"42 123456", 5, "42"},
      {"17 <SERIAL 23>", 5, "17"},
      {"12a", 5, ""},
      {"12345", 3, "123"},
      {"^", 5, ""},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(findSerial(c.text, c.capacity), c.expected);
  }
}

TEST(HasSerial, SerialMacroOrNumber) {
  const struct {
    std::string text;
    bool expected;
  } cases[] = {
      {"^", true},       {"DL1ABC 5NN ^", true}, {"DL1ABC 599 12", true}, {"DL1ABC 599 000", false},
      {"", false},       {"<^>", true},  // the macro counts wherever it stands
      {"DL1ABC", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(hasSerial(c.text), c.expected);
  }
}

TEST(ExchangeWords, AgreeWithTheSingleExtractors) {
  const std::string texts[] = {"DL1ABC 599 001",
                               "42 OK1XYZ",
                               "^ W1AW",
                               "000 W1AW",
                               "<X> 7 K1ABC/P <",
                               "",
                               "599",
                               "000 ^",
                               "12 000 W1AW",
                               "000 12 W1AW",
                               "W1AW 12 K1ABC 7 123456",
                               "K1ABC/3 A1 123A",
                               "AB1 ABCDEFGHI1X 5",
                               "W1AW/ 7 /K2X 00012",
                               "\xC4"
                               "1AB 12 k1abc",
                               "AB12345678 QX1ABCDEFG 3"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const ExchangeWords found(text);
    EXPECT_EQ(found.call(), findCall(text, 12));
    EXPECT_EQ(found.serial(), findSerial(text, 5));
    EXPECT_EQ(found.hasSerial(), hasSerial(text));
    const ExchangeWords serialOnly(text, ExchangeWords::SerialOnly);
    EXPECT_EQ(serialOnly.serial(), found.serial());
    EXPECT_EQ(serialOnly.call(), "");
  }
  // The walk reads each word once and judges it by what it saw: the same
  // judgement as the call-sign rule, word by word.
  for (const std::string word : {"K1ABC/3", "A1", "123A", "AB1", "ABCDEFGHI1X", "W1AW/", "/K2X",
                                 "1AB", "AB12345678", "QX1ABCDEFG", "A1B", "AB/1", "A/1", "a1b",
                                 "K1ABC;", "K1\tAB", "K1AB\x01", "K1-AB", "K1AB\xc3\xa9"}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(ExchangeWords(word).call(), text::isCallSign(word) ? word : "");
  }
}

// LOGQSO reads the prefix from the words it already found; it must be the
// prefix of the whole text, hyphens, markers and portable calls included.
TEST(ExchangeWords, PrefixFromTheWordsIsThePrefixOfTheText) {
  const std::string texts[] = {"DL1ABC 599 001",
                               "dl1abc 599 1",
                               "K1ABC/P 599 12",
                               "VK2QX/3 599 7",
                               "F/DL1ABC 5",
                               "EA8/DL1ABC 12",
                               "PA0ABC/A 7",
                               "3DA0XYZ 1",
                               "599 12",
                               "DL1ABC-2 599 3",
                               "AB-DL1ABC 4",
                               "DL1ABC 599-12",
                               "<X> DL1ABC 5",
                               "DL1ABC <W1AW> 5",
                               "W1AW 12 K1ABC 7",
                               "K1ABC W1AW/MM 5",
                               "  QX1ABC   12  ",
                               "QX1ABCDEFGH 1",
                               ""};
  for (const std::string& text : texts) {
    for (const int capacity : {0, 2, 6}) {
      SCOPED_TRACE(text + " / " + std::to_string(capacity));
      EXPECT_EQ(findPrefix(ExchangeWords(text), capacity), findPrefix(text, capacity));
    }
  }
}

// The marker search reads eight characters at a time: a marker at any place
// of a text of any length, before, inside or after the whole chunks, counts.
TEST(ExchangeWords, SeeAMarkerAtEveryPlace) {
  for (size_t before = 0; before < 18; ++before) {
    for (size_t after = 0; after < 10; ++after) {
      for (const char* marked : {"<DL1ABC>", "DL1ABC>", "<DL1ABC"}) {
        const std::string text = std::string(before, ' ') + marked + std::string(after, ' ');
        SCOPED_TRACE("[" + text + "]");
        const std::string expected = marked[0] == '<' ? "" : "DL1ABC";
        EXPECT_EQ(findCall(text, 12), expected);
        EXPECT_EQ(ExchangeWords(text).call(), expected);
      }
    }
  }
}

TEST(Extractors, StayLinearAndBoundedOnAMegabyteText) {
  std::string text(1 << 20, ' ');
  for (size_t i = 0; i + 8 < text.size(); i += 9) text.replace(i, 8, "OK1XYZ 7");
  text += " DL1ABC 579 12345";
  EXPECT_EQ(findCall(text, 12), "DL1ABC");
  EXPECT_EQ(findSerial(text, 5), "12345");
  EXPECT_EQ(findRst(text, 5), "579");
  const std::string markersOnly(1 << 20, '<');
  EXPECT_EQ(findCall(markersOnly, 12), "");
  EXPECT_EQ(findSerial(markersOnly, 5), "");
  EXPECT_FALSE(hasSerial(markersOnly));
  const std::string blanks(1 << 20, ' ');
  EXPECT_EQ(findRst(blanks, 5), "599");
}

}  // namespace
}  // namespace orb::qso
