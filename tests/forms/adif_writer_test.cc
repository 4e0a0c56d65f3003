// The ADIF writer: field conversion, token pairing, record ends and new
// lines, and the reading of long log lines.
#include "forms/adif_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace orb::forms {
namespace {

TEST(AdifField, ConvertsByFieldNameAndKeepsTheLengthTrue) {
  struct Case {
    const char* name;
    std::string token;
    std::string expected;
  };
  const std::string sixty(60, 'x');
  // The number after the colon counts the converted value: 14025 becomes 14.025, so 6. The field
  // name picks the conversion regardless of case, which is why PH turns into SSB under MODE but
  // not under CALL. In the last row the 54 characters are first cut to 50, leaving 45 digits and 5
  // dashes, and then the dashes go; the other order would leave 49 digits.
  const Case cases[] = {
      {"FREQ", "14025", "<FREQ:6>14.025"},
      {"freq", "7000", "<freq:5>7.000"},
      {"FREQ", "144200", "<FREQ:7>144.200"},
      {"FREQ", "1812", "<FREQ:5>1.812"},
      {"FREQ", "10368123", "<FREQ:9>10368.123"},  // exact: no significant digit is lost
      {"FREQ", "999", "<FREQ:5>0.999"},
      {"FREQ", "5", "<FREQ:5>0.005"},
      {"FREQ", "-14025", "<FREQ:7>-14.025"},
      {"FREQ", "-5", "<FREQ:6>-0.005"},
      {"FREQ", "CW", "<FREQ:5>0.000"},  // letters only read as 0
      {"FREQ", "14025X", "<FREQ:6>14.025"},
      {"QSO_DATE", "2001-05-26", "<QSO_DATE:8>20010526"},
      {"qso_date", "2001-05-26", "<qso_date:8>20010526"},
      {"TIME_ON", "2001-05-26", "<TIME_ON:10>2001-05-26"},
      {"MODE", "PH", "<MODE:3>SSB"},
      {"mode", "ph", "<mode:3>SSB"},
      {"MODE", "CW", "<MODE:2>CW"},
      {"MODE", "RY", "<MODE:2>RY"},
      {"MODE", "PHX", "<MODE:3>PHX"},
      {"CALL", "PH", "<CALL:2>PH"},
      {"CALL", "DL1ABC", "<CALL:6>DL1ABC"},
      {"CALL", sixty, "<CALL:50>" + std::string(50, 'x')},  // the value is cut, not the field
      {"A_LONG_FIELD_NAME_20", sixty, "<A_LONG_FIELD_NAME_20:50>" + std::string(50, 'x')},
      {"QSO_DATE", std::string(45, '1') + "-----9999", "<QSO_DATE:45>" + std::string(45, '1')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.token);
    EXPECT_EQ(adifField(c.name, c.token), c.expected);
  }
}

TEST(AdifField, FrequencyOfTheLargestNumbersStaysExact) {
  // These two are the ends of the signed 32-bit range. The lowest has no positive counterpart
  // there, so negating it as an int to split off the sign would overflow.
  EXPECT_EQ(frequencyMhzText("2147483647"), "2147483.647");
  EXPECT_EQ(frequencyMhzText("-2147483648"), "-2147483.648");
  EXPECT_EQ(frequencyMhzText("99999999999999"), "2147483.647");  // read saturates
  EXPECT_EQ(frequencyMhzText(""), "0.000");
}

TEST(ExportedTokens, PassOverTheFirstThreeWordsAndRunsOfBlanksAndControlBytes) {
  struct Case {
    std::string line;
    std::vector<std::string> expected;
  };
  // Exactly three words leave an empty list, and blanks before the first word do not count as a
  // word. The literal holding \x7f is broken in two because a hex escape takes in all hex digits
  // that follow, and 1234 would become part of it.
  const Case cases[] = {
      {"QSO:12A OPID LEFT 14025 CW 2001-05-26 1234 OWNCALL 599 123  HISCALL 599 45 ",
       {"14025", "CW", "2001-05-26", "1234", "OWNCALL", "599", "123", "HISCALL", "599", "45"}},
      {" \t QSO:1A OP RIGHT  7000 PH\r\n", {"7000", "PH"}},
      {"QSO:1A OP LEFT", {}},
      {"QSO:1A  OP   LEFT   X", {"X"}},
      // Control bytes are read as blanks: no field of the export holds one.
      {"QSO:1A\tOP LEFT 14025\tCW 2001-05-26\x01\x7f"
       "1234 OWN\x1b[2JCALL",
       {"14025", "CW", "2001-05-26", "1234", "OWN", "[2JCALL"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(exportedTokens(c.line), c.expected);
  }
}

TEST(LogReadingLines, LongLinesAreReadIn199CharacterPieces) {
  const std::string a(199, 'a'), b(199, 'b');
  // The lengths sit on the edges: 199 characters give one piece with no empty one after it, 398
  // give two, and 399 give two full pieces and one of a single character. An empty line still
  // yields an entry.
  const text::Lines lines{"", "short", a, a + b, a + b + "c"};
  const std::vector<std::string_view> expected{"", "short", a, a, b, a, b, "c"};
  EXPECT_EQ(logReadingLines(lines), expected);
}

// Tags named T0..T13 with new-line flags from `checked`.
AdifTagList namedTags(std::initializer_list<int> checked) {
  AdifTagList tags(tagCount);
  for (int i = 0; i < tagCount; ++i) tags[i].name = "T" + std::to_string(i);
  // The list is built without the loader, so the end-of-record mark has to be set by hand.
  tags.back().endOfRecord = true;
  for (int i : checked) tags[i].newLineAfter = true;
  return tags;
}

std::vector<std::string> tokens(int n) {
  std::vector<std::string> result;
  for (int i = 0; i < n; ++i) result.push_back(std::string(1, static_cast<char>('a' + i)));
  return result;
}

TEST(AdifRecord, NewLinesAndTheEndOfRecord) {
  struct Case {
    const char* what;
    std::initializer_list<int> checked;
    int tokenCount;
    std::string expected;
  };
  // With tag 1 checked and two tokens, the new line after b comes before the end-of-record mark,
  // because the record is closed only once the tokens have run out. With tag 13 checked, the tag
  // itself closes the record, so its new line comes last. Of 17 tokens the final three have no tag
  // and are dropped.
  const Case cases[] = {
      {"tokens end before the last tag", {}, 3, "<T0:1>a<T1:1>b<T2:1>c<eor>\r\n\r\n"},
      {"checked tag breaks the line", {0}, 2, "<T0:1>a\r\n<T1:1>b<eor>\r\n\r\n"},
      {"checked last field ends its line before <eor>", {1}, 2, "<T0:1>a<T1:1>b\r\n<eor>\r\n\r\n"},
      {"no tokens write nothing", {0}, 0, ""},
      {"the last tag reached ends the record",
       {},
       17,
       "<T0:1>a<T1:1>b<T2:1>c<T3:1>d<T4:1>e<T5:1>f<T6:1>g<T7:1>h<T8:1>i<T9:1>j<T10:1>k<T11:1>l"
       "<T12:1>m<T13:1>n<eor>\r\n\r\n"},
      {"a checked last tag adds one more new line",
       {13},
       14,
       "<T0:1>a<T1:1>b<T2:1>c<T3:1>d<T4:1>e<T5:1>f<T6:1>g<T7:1>h<T8:1>i<T9:1>j<T10:1>k<T11:1>l"
       "<T12:1>m<T13:1>n<eor>\r\n\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(adifRecord(tokens(c.tokenCount), namedTags(c.checked)), c.expected);
  }
}

TEST(AdifRecord, TagsWithoutANameWriteNoField) {
  // Tags 1 and 12 are checked but lose their names below, and neither then writes a new line. An
  // unnamed tag still uses up its token, so b is dropped and c stays with T2.
  AdifTagList tags = namedTags({1, 12});
  tags[1].name.clear();
  for (int i = 10; i < tagCount; ++i) tags[i].name.clear();
  EXPECT_EQ(adifRecord(tokens(3), tags), "<T0:1>a<T2:1>c<eor>\r\n\r\n");
  // The unnamed last tag still ends the record, once.
  EXPECT_EQ(adifRecord(tokens(14), tags),
            "<T0:1>a<T2:1>c<T3:1>d<T4:1>e<T5:1>f<T6:1>g<T7:1>h<T8:1>i<T9:1>j<eor>\r\n\r\n");
  // A line whose tags all lack names writes nothing at all.
  EXPECT_EQ(adifRecord(tokens(14), AdifTagList(tagCount)), "");
}

TEST(AdifDocument, HeaderThenOneEmptyLineThenTheQsoLinesOnly) {
  const AdifTagList tags = namedTags({});
  // QSO: is matched with its case and anywhere in the line, so the lower-case line is left out and
  // the last one counts. That one loses its first three words, x, QSO: and OP, and gives y and z.
  // The 2A line has nothing after its third word and writes no record at all.
  const text::Lines log{"START-OF-LOG: 3.0", "qso:1A OP LEFT x", "QSO:1A OP LEFT x",
                        "QSO:2A OP LEFT", "x QSO: OP y z"};
  EXPECT_EQ(adifDocument(log, tags),
            "Prepared using Zarvo de Tarn version 1.7.6<eoh>\r\n\r\n"
            "<T0:1>x<eor>\r\n\r\n"
            "<T0:1>y<T1:1>z<eor>\r\n\r\n");
  EXPECT_EQ(adifDocument({}, tags), "Prepared using Zarvo de Tarn version 1.7.6<eoh>\r\n\r\n");
}

}  // namespace
}  // namespace orb::forms
