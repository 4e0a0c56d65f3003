// The session exports and the countdown request, loaded from libORB.so by
// name, with guard bytes around every out buffer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "abi_support.h"

using orb::testing::GuardedBuffer;

namespace {

// Writes the one definition file of these tests; a second call replaces the content of the first.
std::string writeDefinition(const std::string& content) {
  const auto folder = std::filesystem::temp_directory_path() / "orb-abi-calendar" / "Contests";
  std::filesystem::create_directories(folder);
  const auto path = folder / "calendar.def";
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

TEST(AbiCalendar, SessionFlowThroughBoundedBuffers) {
  const std::string path = writeDefinition(
      "CONTEST_SHORTNAME=ORB-CW\r\nCONTEST_START=MAY,SAT,0,0000\r\n"
      "SESSION=0000,1,2300,2\r\nSESSION=1200,1,1300,1,HALF\r\n");
  orb_bool ok = 0;
  ORB(OPENCONTESTDATA)(path.c_str(), &ok);
  int32_t count = 0;
  ORB(NUMCONTESTSESSIONS)(&count);
  EXPECT_EQ(count, 1);

  // 25 May 2024 is a Saturday, which the day texts below rely on. The session proper and the
  // preview get different definitions, so a mix-up between them would show.
  ORB(APPLYSESSIONDEFNATINDEX)(1, "5/25/2024", "0000,1,2300,2,FULL");
  ORB(SETPREVIEWSESSIONATINDEX)(1, "5/25/2024", "1200,1,2300,3,HALF");

  struct Case {
    int32_t capacity;
    std::string expected;
  };
  // The full text has 15 characters: 40 bytes hold it with zeros behind, 3 bytes cut it to "Sat",
  // and 0 bytes take nothing.
  for (const Case& c : {Case{40, "Sat 25-May-2024"}, Case{3, "Sat"}, Case{0, ""}}) {
    SCOPED_TRACE(c.capacity);
    GuardedBuffer day(c.capacity);
    ORB(GETSTARTDAYASSTR)(day.data(), day.capacity());
    EXPECT_EQ(day.text(), c.expected);
    EXPECT_TRUE(day.zeroFilledAfterText());
    EXPECT_TRUE(day.guardsIntact());
  }

  GuardedBuffer firstDay(6), definition(30);
  // The capacities come in the opposite order to the buffers: the definition's 30 first, then the
  // first day's 6. Swapping them would allow 30 bytes into the 6-byte buffer.
  ORB(GETSESSIONATINDEX)
  (1, firstDay.data(), definition.data(), definition.capacity(), firstDay.capacity());
  EXPECT_EQ(firstDay.text(), "Sat 25");
  EXPECT_EQ(definition.text(), "0000,1,2300,2,FULL");
  EXPECT_TRUE(firstDay.guardsIntact() && definition.guardsIntact());
  EXPECT_TRUE(firstDay.zeroFilledAfterText() && definition.zeroFilledAfterText());

  GuardedBuffer length(5), start(16), end(4);
  ORB(GETPREVIEWSESSIONATINDEX)(2, length.data(), start.data(), end.data(), length.capacity(), 16);
  // From 1200 to 1230 is half an hour. Both this text and the 16-character start fill their
  // buffers exactly, so the guards would show a terminator written behind them.
  EXPECT_EQ(length.text(), "00:30");
  EXPECT_EQ(start.text(), "1200 25-May-2024");
  EXPECT_EQ(end.text().substr(0, 4), "1230");
  EXPECT_TRUE(length.guardsIntact() && start.guardsIntact());

  GuardedBuffer remaining(20);
  ORB(GETREMAINTIMEINSESSION)(remaining.data(), remaining.capacity());
  // The text is padded on the left, so a capacity of 20 leaves 16 spaces and the first 4 letters.
  // Nothing remains behind it to be zero-filled.
  EXPECT_EQ(remaining.text(), std::string(16, ' ') + "Rema");
  EXPECT_TRUE(remaining.guardsIntact());

  ORB(CLOSECONTESTDATA)();
  GuardedBuffer afterClose(30);
  ORB(GETSTARTTIMEOFSESSION)(afterClose.data(), afterClose.capacity());
  // With the contest closed, the export still answers with a fixed date and time instead of
  // leaving the buffer empty.
  EXPECT_EQ(afterClose.text(), "01/01/2010 00:00:00");
  EXPECT_TRUE(afterClose.zeroFilledAfterText());
}

// Passing null for outputs and inputs must simply return; a crash here would end the whole test
// program.
TEST(AbiCalendar, NullPointersAndNegativeCapacitiesAreHarmless) {
  ORB(NUMCONTESTSESSIONS)(nullptr);
  ORB(GETSESSIONATINDEX)(0, nullptr, nullptr, 10, 10);
  ORB(APPLYSESSIONDEFNATINDEX)(1, nullptr, nullptr);
  ORB(SETPREVIEWSESSIONATINDEX)(1, nullptr, nullptr);
  GuardedBuffer untouched(8);
  ORB(GETENDTIMEOFSESSION)(untouched.data(), -1);
  ORB(GETPREVIEWSESSIONATINDEX)(1, untouched.data(), nullptr, nullptr, -5, 10);
  // The '#' bytes are still there, so a negative capacity writes nothing, not even a terminator or
  // zero fill.
  EXPECT_EQ(untouched.text().substr(0, 8), "########");
  EXPECT_TRUE(untouched.guardsIntact());
}

}  // namespace
