// The reading rules of the source data files.
#include "mult/source_records.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/temp_dir.h"
#include "text/readable_file.h"

namespace orb::mult {
namespace {

TEST(SourceRecords, RecordsAndAliasLines) {
  EXPECT_TRUE(isSourceRecord("Q:1:1:EU:0:0:0:QX:"));
  EXPECT_TRUE(isSourceRecord("New Land:  14:  27:  EU:   50.0:  -8.0:  0.0:  QX:  "));
  EXPECT_FALSE(isSourceRecord("Q:1:1:EU:0:0:0:QX::"));  // nine ":"
  EXPECT_FALSE(isSourceRecord("Q:1:1:EU:0:0:0:QX:x"));  // does not end in ":"

  const std::string record = "Name:14:27::0:0:0:QX:";
  EXPECT_EQ(recordField(record, 1, 25), "Name");
  EXPECT_EQ(recordField(record, 4, 25), "0");  // empty pieces do not count
  EXPECT_EQ(recordField(record, 7, 25), "QX");
  EXPECT_EQ(recordField(record, 9, 25), "");
  EXPECT_EQ(recordField(record, 1, 2), "Na");
  EXPECT_EQ(lastRecordField("A:B:C:D:E:F:G:ABCDEFGH:", 6), "CDEFGH");
  EXPECT_EQ(lastRecordField("::::::::", 6), "");
}

// A file read as the multiplier loader reads it: it opens, and some whole
// line of it is a record.
bool hasSourceRecord(platform::Platform& platform, const std::string& path) {
  if (!text::canBeOpened(platform, path)) return false;
  const auto lines = platform.readLines(path);
  return lines && hasSourceRecordLine(*lines);
}

TEST(SourceRecords, HasSourceRecordReadsWholeLines) {
  testing::TempDir dir;
  platform::Platform& files = platform::nativePlatform();  // the files as the module reads them
  const std::string longAliases(600, 'A');
  EXPECT_FALSE(hasSourceRecord(files, dir.write("empty.dat", "")));
  EXPECT_FALSE(hasSourceRecord(files, dir.pathOf("missing.dat")));
  EXPECT_FALSE(hasSourceRecord(files, dir.path()));
  EXPECT_TRUE(hasSourceRecord(files, dir.write("one.dat", "x\r\nQ:1:1:EU:0:0:0:QX:\r\n")));
  // A record longer than any fixed piece is still one line.
  EXPECT_TRUE(
      hasSourceRecord(files, dir.write("long.dat", "Q" + longAliases + ":1:1:EU:0:0:0:QX:\n")));
}

TEST(SourceRecords, SourceDirectoryIsTheParentOfTheDefinitionFolder) {
  auto backslash = [](char c) { return c == '\\'; };
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"D:\\Logger\\Contests\\contest.def", "D:\\Logger\\"},
      {"D:\\contest.def", "D:\\"},
      {"contest.def", "contest.def\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(sourceDirectoryOf(c.path, backslash), c.expected);
  }
  EXPECT_EQ(sourceDirectoryOf(std::string(300, 'x'), backslash).size(), 260u);
}

}  // namespace
}  // namespace orb::mult
