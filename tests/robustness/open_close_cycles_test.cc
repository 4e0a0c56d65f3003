// A thousand open/close cycles of the bundled CW contest with QSOs, spots
// and multipliers in between: nothing leaks (LeakSanitizer, in the sanitize
// build), and the heap in use after the last close is no larger than after
// the first.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "orb.h"
#include "robustness/heap_count.h"
#include "support/fake_platform.h"
#include "support/paths.h"
#include "support/temp_dir.h"

namespace orb {
namespace {

using testing::heapInUse;

// Both counts are exact, so the limit is no growth at all: a single
// surviving allocation per cycle would exceed it a thousand times over.
constexpr size_t toleranceBytes = 0;
constexpr int cycleCount = 1000;

struct Qso {
  const char* exchange;
  const char* call;
  const char* band;
  int32_t hz;
  const char* spot;
};

constexpr Qso qsos[] = {
    {"K9QP 599 211", "K9QP", "20", 14025000, "SPOT:Remote,DL1ABC-2,14025,K9QP,1200Z"},
    {"I8QP 599 578", "I8QP", "80", 3558000, "SPOT:Remote,DL1ABC,3558,I8QP,1201Z"},
    {"XE4QJO 599 692", "XE4QJO", "40", 7038000, "SPOT:Local,DL2ORB,7038,XE4QJO,1202Z"},
    {"OK7GF 599 805", "OK7GF", "160", 1837000, "SPOT:Remote,OK1AA,1837,OK7GF,1203Z"},
    {"CT3QVV 599 393", "CT3QVV", "15", 21010000, "SPOT:Remote,EA8AA,21010,CT3QVV,1204Z"},
    {"VK2QX/P 599 12", "VK2QX/P", "10", 28020000, "SPOT:Remote,ZL1AA,28020,VK2QX/P,1205Z"},
};

struct CycleResult {
  bool opened = false;
  int32_t logged = 0;
  int32_t spots = 0;
  int32_t mults = 0;
  int32_t score = 0;
};

CycleResult oneCycle(const std::string& definition, const std::string& multFile) {
  CycleResult result;
  orb_bool ok = 0;
  OPENCONTESTDATA(definition.c_str(), &ok);
  result.opened = ok == 1;
  UPDATESENTCALL("DL2ORB");
  for (const Qso& qso : qsos) {
    SETRADIOLOGPARMS(1, "CW", qso.hz);
    orb_bool isNew = 0;
    STRHASNEWMULT(qso.exchange, "CW", 20, &isNew);
    char qsoLine[201], dupeLine[201], logLine[201];
    orb_bool logOk = 0;
    int32_t logged = 0;
    LOGQSO("599 001", qso.exchange, qsoLine, dupeLine, logLine, 0, &logOk, 200, 0, &logged, 0);
    result.logged += logOk;
    char cabrillo[201];
    LOGVIEWTOCABRILLOLINE(qsoLine, cabrillo, 200);
    ADDQSOPOINTS(qso.call, qso.band, "CW", 0);
    ISNEWSPOT(qso.spot, &isNew);
    int32_t onBand = 0;
    NUMSPOTSONBAND(qso.band, &onBand);
    result.spots += onBand;
    char shown[81];
    SPOTDATAATINDEXTHISBAND(0, qso.band, shown, 80);
  }
  MARKMULTWORKED("JA1QQ 599 3", "CW", 20);
  MARKMULTFROMCSV("0,20,CW,x,PY2QQ");
  WRITEMULTDATATOFILE(multFile.c_str());
  GETMULTCOUNT(&result.mults);
  GETTOTALSCORE(&result.score);
  CLOSECONTESTDATA();
  return result;
}

TEST(OpenCloseCycles, ThousandCyclesOfTheBundledContestKeepTheHeapFlat) {
  testing::ScopedFakeModule fake;
  testing::TempDir dir;
  // The tag file lies beside the host program.
  fake.platform.executablePath = testing::dataFile("host.exe");
  fake.platform.setLocalTime(testing::CivilTime{2025, 5, 24, 12, 10, 0, 0});
  const std::string definition = testing::dataFile("contests/ORB-CW.def");
  const std::string multFile = dir.pathOf("mults.txt");

  const CycleResult first = oneCycle(definition, multFile);
  ASSERT_TRUE(first.opened);
  ASSERT_EQ(first.logged, static_cast<int32_t>(std::size(qsos)));
  ASSERT_GT(first.spots, 0);
  ASSERT_GT(first.mults, 0);
  ASSERT_GT(first.score, 0);
  ASSERT_EQ(fake.platform.messages.size(), 0u) << fake.platform.messages.front();
  const size_t afterFirstClose = heapInUse();

  CycleResult last;
  for (int cycle = 2; cycle <= cycleCount; ++cycle) last = oneCycle(definition, multFile);
  const size_t afterLastClose = heapInUse();

  // Every cycle did the same work: the lists are rebuilt at each open and
  // the worked multipliers, which survive a close, were the same each time.
  EXPECT_TRUE(last.opened);
  EXPECT_EQ(last.logged, first.logged);
  EXPECT_EQ(last.spots, first.spots);
  EXPECT_EQ(last.mults, first.mults);
  EXPECT_EQ(last.score, first.score);
  EXPECT_EQ(fake.platform.messages.size(), 0u);
  EXPECT_LE(afterLastClose, afterFirstClose + toleranceBytes)
      << "heap after the first close " << afterFirstClose << " bytes, after close " << cycleCount
      << " " << afterLastClose << " bytes";
#ifdef ORB_TEST_ASAN
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer reported leaks";
#endif
}

}  // namespace
}  // namespace orb
