// The walk over a source file's lines that the loader and orb-host's
// explain both read a country file with: which lines are records and alias
// entries, and the number of each line.
#include "mult/source_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orb::mult {
namespace {

// One callback as the walk made it. The defaulted comparison covers text and line number, so
// comparing two vectors also checks the order of the callbacks.
struct Seen {
  std::string what;  // "record QX" or the entry as written
  size_t line;
  bool operator==(const Seen&) const = default;
};

// Both callbacks append to the same vector, so records and alias entries stay interleaved as they
// were reported.
std::vector<Seen> walk(const std::string& text, bool& hasRecord) {
  std::vector<Seen> seen;
  hasRecord = walkSourceText(
      text,
      [&](const std::string& record, std::string_view line, size_t number) {
        // The callback gets the record twice, stripped and as written. The second check holds
        // because the record lines in the cases below contain blanks; a case written without them
        // would fail here.
        EXPECT_EQ(record.find(' '), std::string::npos) << "blanks removed: " << record;
        EXPECT_NE(line.find(' '), std::string_view::npos) << "as written: " << line;
        seen.push_back({"record " + lastRecordField(record, 12), number});
      },
      [&](const AliasEntry& entry, size_t number) {
        seen.push_back({std::string(entry.text), number});
      });
  return seen;
}

TEST(SourceText, LinesAreNumberedAcrossEveryKindOfLineEnd) {
  struct Case {
    const char* name;
    std::string text;
    bool hasRecord;
    std::vector<Seen> seen;
  } cases[] = {
      {"LF, blank lines counted",
       "Newland: 14: 27: EU: 50.0: -8.0: 0.0: QX:\n\n  QX, =QX1ABC{AS};\n",
       true,
       {{"record QX", 1}, {"QX", 3}, {"=QX1ABC{AS}", 3}}},
      {"CR LF and a bare CR",
       "Newland: 14: 27: EU: 50.0: -8.0: 0.0: QX:\r\n  QX,\r  QX1(5)[8];\r\n"
       "Farland: 5: 8: NA: 40.0: 70.0: 5.0: QF:\r\n  QF;",
       true,
       {{"record QX", 1}, {"QX", 2}, {"QX1(5)[8]", 3}, {"record QF", 4}, {"QF", 5}}},
      {"an alias line before the first record adds nothing",
       "  QA,QB;\nNewland: 14: 27: EU: 50.0: -8.0: 0.0: QX:\n  Q X;\n",
       true,
       {{"record QX", 2}, {"QX", 3}}},
      {"an alias line ends in \",\" or \";\", blanks after it aside",
       "Newland: 14: 27: EU: 50.0: -8.0: 0.0: QX:\nQX,QY,\nQZ ;   \nQW,QV\n    \n",
       true,
       {{"record QX", 1}, {"QX", 2}, {"QY", 2}, {"QZ", 3}}},
      {"no record at all", "a comment\n  QA,QB;\nnot: a: record:\n", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from the opposite of the expected value makes the later check depend on what walk
    // stores.
    bool hasRecord = !c.hasRecord;
    EXPECT_EQ(walk(c.text, hasRecord), c.seen);
    EXPECT_EQ(hasRecord, c.hasRecord);
  }
}

}  // namespace
}  // namespace orb::mult
