// Tag loading at open and release at close.
#include <gtest/gtest.h>

#include "forms/forms_data.h"
#include "frame/module.h"
#include "orb.h"
#include "support/fake_platform.h"
#include "support/paths.h"
#include "support/temp_dir.h"

namespace orb::forms {
namespace {

std::vector<std::string> names(const AdifTagList& tags) {
  std::vector<std::string> result;
  for (const AdifTag& tag : tags) result.push_back(tag.name);
  return result;
}

TEST(AdifTags, ItemNamesAreLookedUpWithoutRegardToCase) {
  // Each line probes one rule of the match. Two lines name Date and the first wins. The bare UTC
  // has no equals sign, so it leaves its slot free for the next line, whose name is everything
  // after the first equals sign: TIME_ON=X. The 25 letters for SentCall are cut to 20. Sent No.
  // and RcvdRST match no item, so slots 6 and 8 stay empty.
  const std::vector<std::string> tagLines{"KHZ=FREQ",
                                          "mode=MODE",
                                          "Date=QSO_DATE",
                                          "Date=SECOND_MATCH",
                                          "UTC",
                                          "utc=TIME_ON=X",
                                          "SentCall=" + std::string(25, 'S'),
                                          "SENTRST=",
                                          "Sent No.=WRONG",
                                          "RcvdCall=CALL",
                                          "RcvdRST=NO_DOT",
                                          "rcvdno.=SRX",
                                          " KHz=LEADING_BLANK"};
  std::string tagFile;
  // The expected names hold no carriage return, so the split has to strip both characters of each
  // line end.
  for (const std::string& line : tagLines) tagFile += line + "\r\n";
  const AdifTagList tags = tagsFromLines(text::Lines(tagFile));
  ASSERT_EQ(tags.size(), 14u);
  const std::vector<std::string> expected{
      "FREQ", "MODE", "QSO_DATE", "TIME_ON=X", std::string(20, 'S'), "", "", "CALL", "", "SRX",
      "",     "",     "",         ""};
  EXPECT_EQ(names(tags), expected);
  for (size_t i = 0; i < tags.size(); ++i) {
    SCOPED_TRACE(i);
    // The file supplies names only: the new-line flags stay off, and the end of record sits on the
    // last slot whatever the lines say.
    EXPECT_FALSE(tags[i].newLineAfter);
    EXPECT_EQ(tags[i].endOfRecord, i == 13);
  }
}

TEST(AdifTags, ALineStartingWithEqualsNamesTheFourUnnamedItems) {
  // The empty text before the equals sign equals the empty item name of slots 10 to 13, so one
  // line fills all four. The first match wins here too, and OTHER is never used.
  const AdifTagList tags = tagsFromLines({"=COMMENT", "=OTHER"});
  EXPECT_EQ(names(tags), (std::vector<std::string>{"", "", "", "", "", "", "", "", "", "",
                                                   "COMMENT", "COMMENT", "COMMENT", "COMMENT"}));
}

TEST(AdifTags, AMissingTagFileGivesFourteenUnnamedTagsSilently) {
  testing::FakePlatform platform;
  AdifTagData data;
  loadAdifTags(data, platform, "/nonexistent/ZarvoAdifTags.txt");
  ASSERT_TRUE(data.tags.has_value());
  EXPECT_EQ(names(*data.tags), std::vector<std::string>(14));
  EXPECT_TRUE(data.tags->back().endOfRecord);
  EXPECT_TRUE(platform.messages.empty());
}

TEST(AdifTags, OpenLoadsTheHostFoldersTagFileAndCloseReleasesIt) {
  testing::ScopedFakeModule module;
  testing::TempDir dir;
  // The tag file is looked for in the host program's folder, so this path has to be set before the
  // open. The definition lies one folder deeper, which tells the two places apart.
  module.platform.executablePath = testing::joinPath(dir.path(), "host.exe");
  const std::string definition =
      dir.write("Contests/orb.def", "CONTEST_NAME=ORB\r\nBAND=20,14000,14350,3,2,3\r\n");
  dir.write("ZarvoAdifTags.txt", "KHz=FREQ\r\nRcvdCall=CALL\r\n");
  orb_bool ok = 0;
  OPENCONTESTDATA(definition.c_str(), &ok);
  EXPECT_EQ(ok, 1);
  AdifTagData& data = frame::theModule().adifTags;
  ASSERT_TRUE(data.tags.has_value());
  EXPECT_EQ(data.tags->at(0).name, "FREQ");
  EXPECT_EQ(data.tags->at(7).name, "CALL");
  EXPECT_EQ(std::vector<std::string>(data.tagFileLines.begin(), data.tagFileLines.end()),
            (std::vector<std::string>{"KHz=FREQ", "RcvdCall=CALL"}));

  CLOSECONTESTDATA();
  EXPECT_FALSE(data.tags.has_value());
  EXPECT_TRUE(data.tagFileLines.empty());
  // A second close finds nothing left to release and must leave the data empty.
  CLOSECONTESTDATA();
  EXPECT_FALSE(data.tags.has_value());
}

TEST(AdifTags, ATagFileThatOpensButCannotBeReadLeavesTheTagsUnnamed) {
  testing::ScopedFakeModule module;
  testing::TempDir dir;
  module.platform.executablePath = testing::joinPath(dir.path(), "host.exe");
  const std::string definition =
      dir.write("Contests/orb.def", "CONTEST_NAME=ORB\r\nBAND=20,14000,14350,3,2,3\r\n");
  dir.write("ZarvoAdifTags.txt", "KHz=FREQ\r\nRcvdCall=CALL\r\n");
  orb_bool ok = 0;
  OPENCONTESTDATA(definition.c_str(), &ok);
  ASSERT_EQ(ok, 1);
  AdifTagData& data = frame::theModule().adifTags;
  ASSERT_EQ(data.tags->at(0).name, "FREQ");

  const std::string tagFile = frame::theModule().state.adifTagFileName;
  // Reads count from the start: the first open made read 1, so read 2 is the one the second open
  // makes.
  module.platform.failReadOf(tagFile, 2);
  ok = 0;
  OPENCONTESTDATA(definition.c_str(), &ok);
  EXPECT_EQ(ok, 1);  // the open goes on without the names
  EXPECT_EQ(module.platform.readsOf(tagFile), 2);
  ASSERT_TRUE(data.tags.has_value());
  // Names from the first open, such as FREQ in slot 0, must not survive the failed read.
  EXPECT_EQ(names(*data.tags), std::vector<std::string>(14));
  EXPECT_TRUE(data.tags->back().endOfRecord);
  EXPECT_TRUE(data.tagFileLines.empty());
}

}  // namespace
}  // namespace orb::forms
