// The contest menu exports and the web addresses.
#include "forms/contest_menu.h"

#include <gtest/gtest.h>

#include <cstring>

#include "orb.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace orb::forms {
namespace {

// Each test gets its own fake module and temporary folder, so no menu or address carries over from
// another test.
class ContestMenu : public ::testing::Test {
 protected:
  void open(const std::string& content) {
    const std::string path = dir_.write("Contests/orb.def", content);
    orb_bool ok = 0;
    OPENCONTESTDATA(path.c_str(), &ok);
    // ASSERT_EQ needs a function that returns void, and on failure it leaves this helper, not the
    // test that called it.
    ASSERT_EQ(ok, 1);
  }
  std::string entry(int32_t index, int32_t capacity = 60) {
    char buffer[64];
    // The filler makes sure that the terminator read below was written by the export. A capacity
    // of n can write n + 1 bytes, so callers must stay at 63 or below.
    std::memset(buffer, '#', sizeof buffer);
    MENUITEMATINDEX(index, buffer, capacity);
    return std::string(buffer);
  }

  testing::ScopedFakeModule module_;
  testing::TempDir dir_;
};

TEST_F(ContestMenu, EntriesAfterOpenAndNoneBefore) {
  // Starting from -1 shows that the export really writes the 0.
  int32_t count = -1;
  NUMCONTESTMENUITEMS(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(entry(0), "");

  open("CONTEST_NAME=ORB Prefix Contest\r\n");
  NUMCONTESTMENUITEMS(&count);
  EXPECT_EQ(count, 3);
  struct Case {
    int32_t index, capacity;
    const char* expected;
  };
  // The last entry is built from the contest name. Capacity 5 cuts it to "About", and an index
  // outside 0 to 2 gives empty text.
  const Case cases[] = {
      {0, 60, "ORB Tools"},
      {1, 60, "Prepare Statistics"},
      {2, 60, "About ORB Prefix Contest"},
      {2, 5, "About"},
      {3, 60, ""},
      {-1, 60, ""},
  };
  for (const Case& c : cases) {
    // Index and capacity are joined into one label: the row {2, 5} is traced as 205.
    SCOPED_TRACE(c.index * 100 + c.capacity);
    EXPECT_EQ(entry(c.index, c.capacity), c.expected);
  }
  CLOSECONTESTDATA();
  NUMCONTESTMENUITEMS(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(ContestMenu, ProcessMenuItemClearsItsOutsAndRunsTheEntry) {
  open("CONTEST_NAME=ORB\r\nCONTEST_START=MAY,SAT,0,1200\r\n");
  struct Case {
    const char* entry;
    std::vector<std::string> messages;
    int aboutShown;
  };
  // An entry is recognised by a text it contains, so words around "Prepare Statistics" do no harm.
  // Entries that match nothing run no action but still have their outs cleared.
  const Case cases[] = {
      {"ORB Tools", {}, 0},
      {"Prepare Statistics", {"Prepare Statistics not yet implemented"}, 0},
      {"x Prepare Statistics x", {"Prepare Statistics not yet implemented"}, 0},
      {"prepare statistics", {}, 0},  // the tests are case-sensitive
      {"About ORB", {}, 1},
      {"Prepare Statistics About", {}, 1},  // "About" wins
      {"about ORB", {}, 0},
      {"", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The fake platform collects messages and counts over calls, so both are reset to let each row
    // see its own effects alone.
    module_.platform.messages.clear();
    module_.platform.aboutShown = 0;
    char buffers[5][8];
    std::memset(buffers, '#', sizeof buffers);
    // The export must replace 42 with 0.
    int32_t result = 42;
    PROCESSMENUITEM(c.entry, buffers[0], buffers[1], buffers[2], buffers[3], buffers[4], &result);
    EXPECT_EQ(result, 0);
    for (auto& buffer : buffers) {
      EXPECT_EQ(buffer[0], 0);
      EXPECT_EQ(buffer[1], 0);
      EXPECT_EQ(buffer[2], '#');  // a capacity of 1 writes two bytes only
    }
    EXPECT_EQ(module_.platform.messages, c.messages);
    EXPECT_EQ(module_.platform.aboutShown, c.aboutShown);
  }
  // Null is allowed for the entry and for all outs; the call has only to return.
  PROCESSMENUITEM(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(ContestMenu, GetUrlChoosesKindAndModeWithoutRegardToCase) {
  open(
      "RULES_URL_CW=rules-cw\r\nRULES_URL_SSB=rules-ssb\r\nRECORDS_URL_CW=records-cw\r\n"
      "RECORDS_URL_SSB=records-ssb\r\nTIPS_URL_CW=tips-cw\r\nTIPS_URL_SSB=tips-ssb\r\n");
  struct Case {
    const char* kind;
    const char* mode;
    const char* expected;
  };
  // Records and tips are recognised as kinds and anything else means rules. The mode must be SSB
  // as a whole, so PH and "SSB " with a trailing blank both lead to the CW address. Null acts like
  // an unknown text.
  const Case cases[] = {
      {"records", "ssb", "records-ssb"}, {"", "CW", "rules-cw"},
      {"Tips", "PH", "tips-cw"},         {"TIPS", "Ssb", "tips-ssb"},
      {"Rules", "SSB", "rules-ssb"},     {"anything", "SSB ", "rules-cw"},
      {nullptr, nullptr, "rules-cw"},    {"Records", "", "records-cw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind ? c.kind : "null") + "/" + (c.mode ? c.mode : "null"));
    char buffer[101];
    std::memset(buffer, '#', sizeof buffer);
    GETURL(c.kind, c.mode, buffer, 3);  // the fourth parameter is not a capacity
    EXPECT_EQ(std::string(buffer), c.expected);
    // Byte 100 is zero even for short addresses, so the caller needs room for 101 bytes whatever
    // the address length.
    EXPECT_EQ(buffer[100], 0);
  }
}

TEST_F(ContestMenu, GetUrlCopiesAtMost100Characters) {
  open("RULES_URL_CW=" + std::string(150, 'u') + "\r\n");
  char buffer[110];
  std::memset(buffer, '#', sizeof buffer);
  GETURL("Rules", "CW", buffer, 0);
  EXPECT_EQ(std::string(buffer), std::string(100, 'u'));
  // The 100 characters and their terminator fill bytes 0 to 100, and byte 101 must stay untouched.
  EXPECT_EQ(buffer[101], '#');
}

TEST(MenuActions, ByCaseSensitiveSubstring) {
  EXPECT_EQ(menuActionOf("About the contest"), MenuAction::About);
  EXPECT_EQ(menuActionOf("Prepare Statistics"), MenuAction::PrepareStatistics);
  EXPECT_EQ(menuActionOf("ORB Tools"), MenuAction::None);
  // Unlike the menu texts, kind and mode are matched without regard to case.
  EXPECT_EQ(webAddressIndex("tips", "ssb"), 5);
}

}  // namespace
}  // namespace orb::forms
