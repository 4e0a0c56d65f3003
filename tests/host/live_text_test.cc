// What the live host reads from its peers and shows: cluster lines, rigctld
// answers, and the screen laid out at the least size.
#include <gtest/gtest.h>

#include "live/cluster_text.h"
#include "live/rigctld_text.h"
#include "live/screen_layout.h"

namespace orb::host_test {
namespace {

using namespace host::live;

// Feeds fixed text and structs straight to the parsing and layout functions, with no socket or
// terminal involved. Cluster lines and rigctld answers must come out in the module's form or as an
// empty optional, which the tables write as "". The layout is checked as plain rows of text, and
// two layouts are then compared to find the rows a draw has to write.
TEST(LiveClusterText, DxLinesBecomeTheModulesSpotLines) {
  // The accepted lines show what is changed: 7003.9 is cut to 7003, not rounded, a call in small
  // letters is raised, and text after the time is dropped. The refused ones each lack one thing: a
  // time, a numeric frequency (14O25.0 has a letter O), a call (599 is a report), a minute below
  // 60.
  struct Case {
    const char* line;
    const char* spot;  // "" for none
  } cases[] = {
      {"DX de SP9ABC-#:   14025.0  OK1XYZ       CQ CQ                    1234Z",
       "SPOT:Cluster,SP9ABC-#,14025,OK1XYZ,1234Z"},
      {"DX de W3LPL:     7003.9  ja1abc       559 strong               0001Z EU",
       "SPOT:Cluster,W3LPL,7003,JA1ABC,0001Z"},
      {"DX de K1TTT:    21010  VK2XX/P                                2359Z",
       "SPOT:Cluster,K1TTT,21010,VK2XX/P,2359Z"},
      {"DX de K1TTT:    14025.0  OK1XYZ   no time here", ""},
      {"DX de K1TTT:    14O25.0  OK1XYZ   1234Z", ""},
      {"DX de K1TTT:    14025.0  599   1234Z", ""},
      {"DX de K1TTT:    14025.0  OK1XYZ   2460Z", ""},
      {"WWV de W0MU <18>:   SFI=70, A=5, K=2", ""},
      {"login: ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto spot = spotLineOfCluster(c.line);
    EXPECT_EQ(spot.value_or(""), c.spot);
  }
  EXPECT_TRUE(asksForCall("Please enter your call: "));
  EXPECT_TRUE(asksForCall("login: "));
  EXPECT_FALSE(asksForCall("Welcome to the test cluster\r\n"));
}

TEST(LiveRigText, FrequenciesAndModesOfRigctld) {
  EXPECT_EQ(rigFrequency("14025000").value_or(-1), 14025000);
  // An error answer also holds a number, which must not pass for a frequency.
  EXPECT_FALSE(rigFrequency("RPRT -11"));
  EXPECT_FALSE(rigFrequency(""));
  // PKTUSB has no mode here although it contains USB, so the name has to match as a whole.
  struct Case {
    const char* rig;
    const char* module;
  } modes[] = {{"CW", "CW"}, {"CWR", "CW"}, {"USB", "PH"},  {"LSB", "PH"},
               {"FM", "PH"}, {"AM", "PH"},  {"PKTUSB", ""}, {"RTTY", ""}};
  for (const Case& c : modes) {
    SCOPED_TRACE(c.rig);
    EXPECT_EQ(moduleModeOfRig(c.rig).value_or(""), c.module);
  }
  EXPECT_EQ(tuneCommand(7010000), "F 7010000\n");
}

TEST(LiveScreenLayout, FitsEightyByTwentyFourAndUsesMoreRoom) {
  // 30 QSOs and 40 spots are each more than 24 rows can hold, so the layout has to choose which to
  // show.
  std::vector<LoggedQso> qsos(30);
  for (int i = 0; i < 30; ++i) {
    qsos[i].serial = i + 1;
    qsos[i].call = "K" + std::to_string(i) + "AB";
    qsos[i].band = "20";
    qsos[i].mode = "CW";
  }
  ScreenData data;
  data.contest = "ORB-CW";
  data.ownCall = "DL2ORB";
  data.band = "20";
  data.radio.hz = 14025000;
  data.qsos = &qsos;
  data.entry.call = "OK1ABC";
  data.sentReport = "599";
  data.sentSerial = 31;
  CallReport answer;
  answer.call = "OK1ABC";
  answer.newMult = true;
  answer.prefix = "OK1";
  answer.points = 1;
  data.answer = answer;
  for (int i = 0; i < 40; ++i)
    data.spots.push_back({"S" + std::to_string(i) + "AB", "W3LPL", 14000 + i});
  // Counted from 0: spot 30 is S30AB on 14030, the row looked for below.
  data.selectedSpot = 30;
  struct Size {
    int width, height;
  } sizes[] = {{80, 24}, {132, 50}};
  int shownBefore = 0;
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const Screen screen = layoutScreen(data, size.width, size.height);
    // ASSERT, because the rows are indexed from the bottom below: keys at height - 4, entry line
    // at height - 3, answer at height - 2.
    ASSERT_EQ(static_cast<int>(screen.rows.size()), size.height);
    for (const std::string& row : screen.rows) EXPECT_EQ(static_cast<int>(row.size()), size.width);
    const std::string& entry = screen.rows[static_cast<size_t>(size.height - 3)];
    EXPECT_EQ(entry.rfind("Call OK1ABC", 0), 0u) << entry;
    EXPECT_EQ(screen.cursorRow, size.height - 3);
    // Every key is named, the last one too.
    EXPECT_NE(screen.rows[static_cast<size_t>(size.height - 4)].find("^Q quit"), std::string::npos);
    // Just after the call: "Call " takes 5 columns and OK1ABC 6.
    EXPECT_EQ(screen.cursorColumn, 11);
    EXPECT_NE(screen.rows[static_cast<size_t>(size.height - 2)].find("NEW MULT OK1"),
              std::string::npos);
    // The latest QSO and the selected spot are always on the screen.
    int shown = 0;
    bool latest = false, selected = false;
    for (const std::string& row : screen.rows) {
      if (row.find(" K29AB ") != std::string::npos) latest = true;
      if (row.find(">  14030 S30AB") != std::string::npos) selected = true;
      if (row.find(" CW K") != std::string::npos) ++shown;
    }
    EXPECT_TRUE(latest);
    EXPECT_TRUE(selected);
    // Starting from 0, the small screen must show at least one QSO and the large one more than
    // that.
    EXPECT_GT(shown, shownBefore);
    shownBefore = shown;
  }
}

TEST(LiveScreenLayout, ADrawWritesOnlyTheRowsThatChanged) {
  ScreenData data;
  data.contest = "ORB-CW";
  data.ownCall = "DL2ORB";
  data.band = "20";
  data.radio.hz = 14025000;
  data.utc = "2025-05-24 12:00:00Z";
  const Screen first = layoutScreen(data, 80, 24);
  // With no rows drawn before, each of the 24 counts as changed.
  EXPECT_EQ(changedRows({}, first).size(), 24u);
  EXPECT_TRUE(changedRows(first.rows, first).empty());
  // A key in the call field changes the entry line alone; a second of the
  // clock the header alone.
  data.entry.call = "K";
  // Row 21 is the entry line, 24 - 3.
  EXPECT_EQ(changedRows(first.rows, layoutScreen(data, 80, 24)), std::vector<int>{21});
  // Emptied again, so that the clock is the one difference from `first`.
  data.entry.call.clear();
  data.utc = "2025-05-24 12:00:01Z";
  EXPECT_EQ(changedRows(first.rows, layoutScreen(data, 80, 24)), std::vector<int>{0});
}

}  // namespace
}  // namespace orb::host_test
