// The QSO exports, loaded from libORB.so by name: a logged QSO read back as
// Cabrillo, restart and dupe lines, with guard bytes around every buffer.
#include <gtest/gtest.h>

#include "abi_support.h"

using orb::testing::GuardedBuffer;

namespace {

// The guards catch a write outside the buffer, and the zero fill catches stale bytes left between
// the text and the buffer's end.
void expectBounded(GuardedBuffer& buffer) {
  EXPECT_TRUE(buffer.guardsIntact());
  EXPECT_TRUE(buffer.zeroFilledAfterText());
}

TEST(AbiQso, LoggedQsoReadsBackThroughEveryLine) {
  // These settings come before the logging because they end up in the QSO line: "A" follows the
  // number 7 as "7A", and "abi" appears as "ABI".
  ORB(SETOPERATORPOSITION)("A");
  ORB(SETOPERATORID)("abi");
  ORB(UPDATESENTCALL)("DL1ABC");
  GuardedBuffer sentCall(12);
  ORB(GETSENTCALL)(sentCall.data());
  EXPECT_EQ(sentCall.text(), "DL1ABC");
  expectBounded(sentCall);

  // The frequency 14025000 is printed divided by 1000, as 14025, and shows up as band 20 in the
  // dupe information.
  ORB(SETRADIOLOGPARMS)(0, "CW", 14025000);
  ORB(SETQSOIDNUMBER)(7);
  GuardedBuffer qsoLine(120), dupeInfo(120), logFileLine(120);
  orb_bool ok = 0;
  int32_t logged = 0;
  ORB(LOGQSO)
  ("DL1ABC 599 12:2025-05-01 1200", "ok1xyz 599 45", qsoLine.data(), dupeInfo.data(),
   logFileLine.data(), 1, &ok, 120, 0, &logged, 0);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(logged, 1);
  const std::string line = "QSO:7A ABI LEFT 14025 CW 2025-05-01 1200 DL1ABC 599 12  OK1XYZ 599 45 ";
  EXPECT_EQ(qsoLine.text(), line);
  EXPECT_EQ(logFileLine.text(), ";LOG_" + line);
  EXPECT_EQ(dupeInfo.text(), "20,CW,ok1xyz_20,599 ");
  for (GuardedBuffer* buffer : {&qsoLine, &dupeInfo, &logFileLine}) expectBounded(*buffer);

  GuardedBuffer cabrillo(100);
  ORB(LOGVIEWTOCABRILLOLINE)(line.c_str(), cabrillo.data(), cabrillo.capacity());
  EXPECT_EQ(cabrillo.text(),
            "QSO: 14025 CW 2025-05-01 1200 DL1ABC     599   12 OK1XYZ     599    45 ");
  expectBounded(cabrillo);

  // The radio settings now differ from the logged line, yet the restart line must still read LEFT,
  // 20 and CW, which it can take only from the text it is given.
  ORB(SETRADIOLOGPARMS)(1, "PH", 7000000);
  GuardedBuffer restart(60);
  ORB(LOGVIEWTORESTARTLINE)(line.c_str(), restart.data(), restart.capacity());
  EXPECT_EQ(restart.text(), "LEFT,20,CW,OK1XYZ_20,OK1XYZ 599 45");
  expectBounded(restart);
  GuardedBuffer key(28);
  ORB(FORMDUPECHECKCALL)("OK1XYZ", 0, key.data(), key.capacity());
  EXPECT_EQ(key.text(), "OK1XYZ_20");  // the restart line set the band back to 20 m

  GuardedBuffer info(40);
  // The library's own Cabrillo output goes back in as input, so this also checks that the writer
  // and the parser agree on the layout.
  const std::string cabrilloLine = cabrillo.text();
  ORB(PARSELOGSTRTODUPEINFO)(cabrilloLine.c_str(), info.data(), info.capacity());
  EXPECT_EQ(info.text(), "14025,CW,OK1XYZ_20,45");
  expectBounded(info);
}

TEST(AbiQso, SmallAndNegativeCapacitiesWriteNoFurther) {
  const std::string line = "QSO:1A OP LEFT 14000 CW 2025-05-01 1200 DL1ABC 599 1  OK1XYZ 599 2 ";
  struct Case {
    int32_t capacity;
    std::string cabrillo, name;
  };
  // Capacity counts characters without the terminator: 6 leaves exactly "QSO: 1" and "Seq.No", and
  // 0 leaves an empty string.
  for (const Case& c : {Case{0, "", ""}, Case{1, "Q", "S"}, Case{6, "QSO: 1", "Seq.No"}}) {
    SCOPED_TRACE(c.capacity);
    GuardedBuffer cabrillo(c.capacity), name(c.capacity), key(c.capacity);
    ORB(LOGVIEWTOCABRILLOLINE)(line.c_str(), cabrillo.data(), c.capacity);
    ORB(CHECKNAMEATINDEX)(2, name.data(), c.capacity);
    // The key's text is not compared here; only its bounds and zero fill are checked.
    ORB(PARSESTRTODUPECHECKCALL)("OK1XYZ 599 2", key.data(), c.capacity);
    EXPECT_EQ(cabrillo.text(), c.cabrillo);
    EXPECT_EQ(name.text(), c.name);
    for (GuardedBuffer* buffer : {&cabrillo, &name, &key}) expectBounded(*buffer);
  }
  GuardedBuffer untouched(4, '#');
  ORB(LOGVIEWTORESTARTLINE)(line.c_str(), untouched.data(), -1);
  ORB(GETDUPETYPE)(untouched.data(), -1);
  // A capacity of 4 holds five filler bytes, the fifth being the terminator's place. With capacity
  // -1 not even a terminator may be written.
  EXPECT_EQ(untouched.text().substr(0, 5), "#####");
  EXPECT_TRUE(untouched.guardsIntact());

  int32_t count = 0, multIndex = 0;
  ORB(NUMCHECKS)(&count);
  ORB(MULTCHECKINDEX)(&multIndex);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(multIndex, -1);
}

}  // namespace
