// Text and call-sign utilities and the source-file reading rules.
#include "mult/text_utils.h"

#include <gtest/gtest.h>

#include "mult/definition_lines.h"
#include "platform/platform.h"
#include "support/temp_dir.h"

namespace orb::mult {
namespace {

TEST(TextUtils, CopyBoundedKeepsTheFirstCharacters) {
  EXPECT_EQ(copyBounded("QX1ABCDEFGHI", 6), "QX1ABC");
  EXPECT_EQ(copyBounded("QX1ABCDEFGHI", 0), "");
  EXPECT_EQ(copyBounded("QX1", -3), "");
  // The explicit length 5 carries the zero byte into the view; without it the literal would end
  // there already. The copy stops at that byte although the limit would allow more.
  EXPECT_EQ(copyBounded(std::string_view("QX\0AB", 5), 5), "QX");
}

TEST(TextUtils, CaseFoldingIsAsciiOnly) {
  EXPECT_TRUE(equalsIgnoreCase("qx1abc", "QX1ABC"));
  EXPECT_FALSE(equalsIgnoreCase("\xe9", "\xc9"));  // bytes above 127 are not letters
  EXPECT_LT(compareIgnoreCase("qx", "QY"), 0);
  // When one text is the beginning of the other, the shorter one sorts first.
  EXPECT_LT(compareIgnoreCase("QX", "qx1"), 0);
  EXPECT_EQ(compareIgnoreCase("Qx1", "qX1"), 0);
  EXPECT_LT(compareIgnoreCase("Z", "\x80"), 0);  // unsigned byte order
}

TEST(TextUtils, CallSignShape) {
  struct Case {
    const char* word;
    bool isCall;
  };
  // Three characters can be enough, as "Q1A" shows, while the eleven of "QX1ABCDEFGH" are too
  // many. A digit at the end rules out "QX1ABC1", but after a "/" it is accepted. Signal reports
  // and serial numbers such as "599", "5NN" and "001" must not pass for calls.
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

TEST(TextUtils, MacroMarkersAndBlanks) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // A marker goes together with its brackets, but the blanks around it stay, hence the two blanks
  // in the first result. An unclosed "<" drops the rest of the text, and a stray ">" is dropped
  // alone.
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

TEST(TextUtils, SourceRecordsAndAliasLines) {
  // A record has eight ":" and ends in one; blanks after the last are allowed, as the next line
  // shows.
  EXPECT_TRUE(isSourceRecord("Q:1:1:EU:0:0:0:QX:"));
  EXPECT_TRUE(isSourceRecord("New Land:  14:  27:  EU:   50.0:  -8.0:  0.0:  QX:  "));
  EXPECT_FALSE(isSourceRecord("Q:1:1:EU:0:0:0:QX::"));  // nine ":"
  EXPECT_FALSE(isSourceRecord("Q:1:1:EU:0:0:0:QX:x"));  // does not end in ":"
  EXPECT_TRUE(isAliasLine("QX,QY,"));
  EXPECT_TRUE(isAliasLine("QX ;   "));
  // An alias line needs "," or ";" as its last character that is not a blank.
  EXPECT_FALSE(isAliasLine("QX,QY"));
  EXPECT_FALSE(isAliasLine("    "));

  // Fields are counted from 1 and empty pieces are skipped: the piece after 27 is empty, so field
  // 4 is the first "0" and QX is field 7 although it stands eighth.
  const std::string record = "Name:14:27::0:0:0:QX:";
  EXPECT_EQ(recordField(record, 1, 25), "Name");
  EXPECT_EQ(recordField(record, 4, 25), "0");  // empty pieces do not count
  EXPECT_EQ(recordField(record, 7, 25), "QX");
  EXPECT_EQ(recordField(record, 9, 25), "");
  EXPECT_EQ(recordField(record, 1, 2), "Na");
  // Keeps the last characters when the field is too long, ABCDEFGH giving CDEFGH, whereas
  // recordField keeps the first ones.
  EXPECT_EQ(lastRecordField("A:B:C:D:E:F:G:ABCDEFGH:", 6), "CDEFGH");
  EXPECT_EQ(lastRecordField("::::::::", 6), "");
}

TEST(TextUtils, HasSourceRecordReadsWholeLines) {
  testing::TempDir dir;
  platform::Platform& files = platform::nativePlatform();  // the files as the module reads them
  const std::string longAliases(600, 'A');
  // An empty file, a missing one and a folder all give a plain false.
  EXPECT_FALSE(hasSourceRecord(files, dir.write("empty.dat", "")));
  EXPECT_FALSE(hasSourceRecord(files, dir.pathOf("missing.dat")));
  EXPECT_FALSE(hasSourceRecord(files, dir.path()));
  EXPECT_TRUE(hasSourceRecord(files, dir.write("one.dat", "x\r\nQ:1:1:EU:0:0:0:QX:\r\n")));
  // A record longer than any fixed piece is still one line.
  EXPECT_TRUE(
      hasSourceRecord(files, dir.write("long.dat", "Q" + longAliases + ":1:1:EU:0:0:0:QX:\n")));
}

TEST(TextUtils, SourceDirectoryIsTheParentOfTheDefinitionFolder) {
  // The separator rule is passed in, so these Windows paths give the same result on other systems.
  auto backslash = [](char c) { return c == '\\'; };
  struct Case {
    const char* path;
    const char* expected;
  };
  // The file name and then the folder that holds it are taken off. With a single "\" there is no
  // folder to remove, and "D:\" remains. Without one the whole name is kept and given a "\".
  const Case cases[] = {
      {"D:\\Logger\\Contests\\contest.def", "D:\\Logger\\"},
      {"D:\\contest.def", "D:\\"},
      {"contest.def", "contest.def\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(sourceDirectoryOf(c.path, backslash), c.expected);
  }
  // The result is limited to 260 characters, whatever the length of the path.
  EXPECT_EQ(sourceDirectoryOf(std::string(300, 'x'), backslash).size(), 260u);
}

TEST(TextUtils, NumbersAndDefinitionLines) {
  EXPECT_EQ(readLeadingInt("  -42abc"), -42);
  EXPECT_EQ(readLeadingInt("+7"), 7);
  EXPECT_EQ(readLeadingInt("x1"), 0);
  // A number too large for 32 bits stops at the largest value and does not wrap round.
  EXPECT_EQ(readLeadingInt("99999999999"), 2147483647);

  // Keys match without regard to case and the first match wins, so "key" finds "first=x" and not
  // "second". The value runs from the first "=" to the end of the line. An empty key matches the
  // line that starts with "=".
  const Lines lines = {"no key", "Key=first=x", "KEY=second", "=empty"};
  EXPECT_EQ(valueOfKey(lines, "key"), "first=x");
  EXPECT_EQ(valueOfKey(lines, "missing"), "");
  EXPECT_EQ(valueOfKey(lines, ""), "empty");
  // Unlike valueOfKey, this stops at the next "=", so "A=B" yields "A". Empty pieces are skipped,
  // which is why the doubled "=" below does no harm.
  EXPECT_EQ(lineStartValue("OP_CLASS=A=B"), "A");
  EXPECT_EQ(lineStartValue("SESSION==0000,1"), "0000,1");
  EXPECT_EQ(lineStartValue("OP_CLASS="), "");
  EXPECT_TRUE(beginsWith("SESSION2=x", "SESSION"));
  EXPECT_FALSE(beginsWith("session=x", "SESSION"));
}

}  // namespace
}  // namespace orb::mult
