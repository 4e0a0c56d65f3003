// The multiplier exports, called as the host calls them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "orb.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace {

using orb::testing::ScopedFakeModule;
using orb::testing::TempDir;

// Area1 and area1 differ only in case and form one group, holding QX1 and QA. QX1 stands first
// here, so a sorted answer of QA, QX1 cannot come from file order.
constexpr const char* areas =
    "North: 1: 1: Area1: 0: 0: 0: QX1:\n"
    "South: 1: 1: area1: 0: 0: 0: QA:\n"
    "East:  1: 1: Area2: 0: 0: 0: QB:\n";

class MultExports : public ::testing::Test {
 protected:
  // The source file lies in the folder above Contests, which is where a MULTSOURCE name is looked
  // up. Opening again within a test replaces the loaded data and starts a new count.
  bool open(const std::string& definitionText) {
    dir.write("areas.dat", areas);
    const std::string path = dir.write("Contests/orb.def", definitionText);
    orb_bool ok = 0;
    OPENCONTESTDATA(path.c_str(), &ok);
    openMessages = module.platform.messages;  // other open steps speak for their own data
    module.platform.messages.clear();
    return ok != 0;
  }
  // A failed ASSERT_TRUE here leaves only this helper; the calling test goes on.
  void openWithSources(const std::string& type) {
    ASSERT_TRUE(
        open("CONTEST_SHORTNAME=ORB-CW\nMULTSOURCE=areas.dat\nINC_MULTGROUP=ALL_GROUPS\n"
             "MULT_TYPE=" +
             type + "\n"));
  }
  static int32_t count() {
    // No count is -7, so an export that left the value untouched would be noticed.
    int32_t n = -7;
    GETMULTCOUNTONMODE("CW", &n);
    return n;
  }
  static std::string groupName(int32_t index, int32_t capacity = 20) {
    // The buffer has one byte more than the capacity, for the closing zero. The "#" filling shows
    // whether that zero was written, even at capacity 0.
    std::string buffer(static_cast<size_t>(capacity) + 1, '#');
    MULTGROUPNAMEATINDEX(index, buffer.data(), capacity);
    return buffer.c_str();
  }
  static bool hasNewMult(const char* text, const char* mode = "CW", int32_t band = 20) {
    // Starting from 7 makes an export that writes nothing read as false, not as a new multiplier.
    orb_bool isNew = 7;
    STRHASNEWMULT(text, mode, band, &isNew);
    return isNew == 1;
  }

  ScopedFakeModule module;
  TempDir dir;
  std::vector<std::string> openMessages;
};

TEST_F(MultExports, GroupsAndTheirMultipliersInSortedOrder) {
  openWithSources("PER_TEST");
  int32_t groups = -1;
  NUMMULTGROUPS(&groups);
  ASSERT_EQ(groups, 2);
  struct Case {
    int32_t index;
    int32_t capacity;
    const char* name;
  } cases[] = {{0, 20, "area1"}, {1, 20, "Area2"}, {-1, 20, "???"}, {2, 20, "???"},
               {2, 2, "??"},     {0, 3, "are"},    {0, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index * 100 + c.capacity);
    EXPECT_EQ(groupName(c.index, c.capacity), c.name);
  }
  int32_t n = -1;
  NUMPRIMARYMULTSTHISGROUP(0, &n);
  EXPECT_EQ(n, 2);
  NUMPRIMARYMULTSTHISGROUP(5, &n);
  EXPECT_EQ(n, 0);
  char name[8] = "unset";
  PRIMARYMULTNAMEATINDEXTHISGROUP(0, 1, name, 7);
  EXPECT_STREQ(name, "QX1");
  PRIMARYMULTNAMEATINDEXTHISGROUP(0, 0, name, 7);
  EXPECT_STREQ(name, "QA");
  // Both calls below must leave this text standing: the group has multipliers 0 and 1 only, and
  // group -1 does not exist.
  std::strcpy(name, "unset");
  PRIMARYMULTNAMEATINDEXTHISGROUP(0, 2, name, 7);
  PRIMARYMULTNAMEATINDEXTHISGROUP(-1, 0, name, 7);
  EXPECT_STREQ(name, "unset");  // out of range leaves the buffer alone
}

// A multiplier of the sources has status 0 and needs 255 in whatever case it is written; an
// unknown or empty name gets 0 for both. The start value 99 is neither answer.
TEST_F(MultExports, StatusQueriesOfUnworkedMultipliers) {
  openWithSources("PER_TEST");
  struct Case {
    const char* name;
    const char* mode;
    uint8_t status, needs;
  } cases[] = {
      {"QX1", "CW", 0, 255}, {"qx1", "PH", 0, 255},   {"QX1", "RTTY", 0, 255},
      {"QZ", "CW", 0, 0},    {"QX1QX1Q", "CW", 0, 0}, {"", "CW", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.mode);
    uint8_t status = 99, needs = 99;
    PRIMARYMULTSTATUS(c.name, c.mode, &status);
    MULTBANDNEEDSONMODE(c.name, c.mode, &needs);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(needs, c.needs);
  }
}

TEST_F(MultExports, NewMultAnswersFromTypeAndStatusNotFromTheAccumulator) {
  struct Case {
    const char* type;
    bool isNew;
  } cases[] = {{"PER_TEST", true},  {"PER_MODE", true}, {"PER_BANDMODE", true},
               {"PER_BAND", false}, {"NONE", false},    {"EXTRACT_ONLY", false}};
  // Each type is opened afresh, asked, marked and asked again on another mode and band. The second
  // answer equals the first, so marking has no influence on it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    openWithSources(c.type);
    EXPECT_EQ(hasNewMult("QX1ABC 599 001"), c.isNew);
    MARKMULTWORKED("QX1ABC 599 001", "CW", 20);
    EXPECT_EQ(hasNewMult("QX1ABC 599 001", "PH", 40), c.isNew);
    EXPECT_FALSE(hasNewMult("QX9ABC 599 001"));  // QX9 is no multiplier of the sources
    EXPECT_FALSE(hasNewMult("599 001"));
  }
  ASSERT_TRUE(open("CONTEST_SHORTNAME=ORB-CW\n"));
  EXPECT_FALSE(hasNewMult("QX1ABC 599 001"));  // no sources: always false
}

// The calls add up in one accumulator, and counting works even under type NONE. The exchange is
// the fifth non-empty piece of a CSV line: in "1,,40,PH,,x,QX2ABC 599" that is "QX2ABC 599".
TEST_F(MultExports, MarkingCountsEachPrefixOnce) {
  openWithSources("NONE");
  MARKMULTWORKED("QX1ABC 599 001", "CW", 20);
  EXPECT_EQ(count(), 1);
  MARKMULTWORKED("QX1DEF 599 002", "PH", 40);
  EXPECT_EQ(count(), 1);
  MARKMULTFROMCSV("0,20,CW,x,qx1zzz");
  EXPECT_EQ(count(), 1);
  MARKMULTFROMCSV("1,,40,PH,,x,QX2ABC 599");  // empty pieces do not count
  EXPECT_EQ(count(), 2);
  EXPECT_TRUE(module.platform.messages.empty());

  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"0,20,CW,x,599", "No mult found in exchange 599"},
      {"0,20,CW", "No mult found in exchange "},
      {"", "No mult found in exchange "},
  };
  // A line with fewer than five pieces counts as having an empty exchange, so the message ends
  // after the blank.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    module.platform.messages.clear();
    MARKMULTFROMCSV(c.line);
    EXPECT_EQ(module.platform.messages, std::vector<std::string>{c.message});
  }
  module.platform.messages.clear();
  MARKMULTWORKED("599 001", "CW", 20);
  // Null texts are reported like an exchange without a call, and the count stays at 2.
  MARKMULTWORKED(nullptr, nullptr, 20);
  EXPECT_EQ(module.platform.messages,
            std::vector<std::string>(2, "No valid mult found in exchange -- logging aborted"));
  EXPECT_EQ(count(), 2);
}

// Both marks are made on CW, yet PH answers 2 as well: the count is not split by mode. The band
// and mode query answers -1 under PER_MODE but 0 under the other types tried here.
TEST_F(MultExports, CountsByContestNameModeAndType) {
  openWithSources("PER_MODE");
  MARKMULTWORKED("QX1ABC", "CW", 20);
  MARKMULTWORKED("QX2ABC", "CW", 20);
  int32_t cw = 0, ph = 0, band = 0;
  GETMULTCOUNTONMODE("CW", &cw);
  GETMULTCOUNTONMODE("PH", &ph);
  EXPECT_EQ(cw, 2);
  EXPECT_EQ(ph, 2);
  GETMULTCOUNTONBANDMODE(20, "CW", &band);
  EXPECT_EQ(band, -1);
  openWithSources("PER_TEST");
  GETMULTCOUNTONBANDMODE(20, "CW", &band);
  EXPECT_EQ(band, 0);
  ASSERT_TRUE(open("MULT_TYPE=PER_MODE\n"));
  GETMULTCOUNTONBANDMODE(20, "CW", &band);
  EXPECT_EQ(band, 0);  // PER_MODE without a source is NONE

  MARKMULTWORKED("QX1ABC", "CW", 20);
  struct Case {
    const char* shortName;
    int32_t count;
  } cases[] = {{"ORB-CW", 1}, {"ORB-SSB", 1}, {"xORB-SSB 2025", 1}, {"orb-cw", 0}, {"CQWW", 0}};
  // The count is given when the contest name contains ORB-CW or ORB-SSB, in capitals, at any
  // place: "xORB-SSB 2025" gives 1 and "orb-cw" gives 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortName);
    SETCONTESTNAME(c.shortName);
    int32_t n = -1;
    GETMULTCOUNT(&n);
    EXPECT_EQ(n, c.count);
  }
}

// Closing drops the groups but keeps the count readable; the next open is what sets it back to 0.
TEST_F(MultExports, AccumulatorSurvivesCloseAndTheNextOpenStartsAgain) {
  openWithSources("PER_TEST");
  MARKMULTWORKED("QX1ABC", "CW", 20);
  CLOSECONTESTDATA();
  EXPECT_EQ(count(), 1);
  int32_t groups = -1;
  NUMMULTGROUPS(&groups);
  EXPECT_EQ(groups, 0);
  EXPECT_EQ(groupName(0), "???");
  openWithSources("PER_TEST");
  EXPECT_EQ(count(), 0);
}

// A source that is named but cannot be loaded differs from no source at all: without MULTSOURCE
// marking still counts, while here it has no effect.
TEST_F(MultExports, FailedSourceLoadLeavesNoAccumulator) {
  ASSERT_TRUE(open("MULTSOURCE=gone.dat\n"));  // later open steps set ok again
  const std::string missing = "Multiplier source file is missing:" + dir.path() + "\\gone.dat";
  // Counted instead of compared as a whole list, because other open steps may add messages of
  // their own.
  EXPECT_EQ(std::count(openMessages.begin(), openMessages.end(), missing), 1);
  MARKMULTWORKED("QX1ABC", "CW", 20);
  EXPECT_EQ(count(), 0);
}

// A missing folder, a failing write and a null path are all passed over without a message.
TEST_F(MultExports, WriteMultDataReplacesTheFileWithOneLine) {
  const std::string path = dir.write("mults.txt", "old content\nmore\n");
  WRITEMULTDATATOFILE(path.c_str());
  EXPECT_EQ(TempDir::read(path), "hello\r\n");
  WRITEMULTDATATOFILE(dir.pathOf("no/such/folder/m.txt").c_str());
  module.platform.failWrites = true;
  WRITEMULTDATATOFILE(path.c_str());
  WRITEMULTDATATOFILE(nullptr);
  EXPECT_TRUE(module.platform.messages.empty());
  EXPECT_EQ(TempDir::read(path), "hello\r\n");
}

// The other arguments are valid, so the null pointer alone is what each export has to cope with.
TEST_F(MultExports, NullOutPointersAreIgnored) {
  openWithSources("PER_TEST");
  NUMMULTGROUPS(nullptr);
  NUMPRIMARYMULTSTHISGROUP(0, nullptr);
  PRIMARYMULTSTATUS("QX1", "CW", nullptr);
  STRHASNEWMULT("QX1ABC", "CW", 20, nullptr);
  GETMULTCOUNTONBANDMODE(20, "CW", nullptr);
  GETMULTCOUNTONMODE("CW", nullptr);
  GETMULTCOUNT(nullptr);
  MULTBANDNEEDSONMODE("QX1", "CW", nullptr);
  MULTGROUPNAMEATINDEX(0, nullptr, 10);
  PRIMARYMULTNAMEATINDEXTHISGROUP(0, 0, nullptr, 10);
  EXPECT_EQ(count(), 0);
}

}  // namespace
