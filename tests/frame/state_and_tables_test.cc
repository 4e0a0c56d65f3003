// The simple setters and getters, the host tables, the inert families and the
// radio parameters, all through the exports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/module.h"
#include "orb.h"
#include "qso/radio.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace orb::frame {
namespace {

using testing::ScopedFakeModule;

class ModuleExports : public ::testing::Test {
 protected:
  // Gives direct access to the module's state, so a setter can be checked without relying on
  // another export to read the value back.
  ModuleState& state() { return theModule().state; }
  ScopedFakeModule module_;
};

TEST_F(ModuleExports, NextSerialNumberFollowsTheQsoNumber) {
  struct Case {
    int32_t qsoNumber;
    int32_t expected;
  };
  // Numbers below 1 give serial 1, so 0 and -5 both read as 1, while 57 is passed through
  // unchanged.
  for (const Case& c : {Case{0, 1}, Case{-5, 1}, Case{57, 57}}) {
    SCOPED_TRACE(c.qsoNumber);
    UPDATEQSONUM(c.qsoNumber);
    int32_t serial = -1;
    GETNEXTSERIALNUMBER(0, 0, &serial);
    EXPECT_EQ(serial, c.expected);
  }
  UPDATEQSONUM(12);
  SETQSOIDNUMBER(40);
  // Both numbers were given other values first, 12 and 40, so the ones read back below show that
  // this call resets them.
  INITQSOIDNUMBER();
  int32_t serial = -1;
  GETNEXTSERIALNUMBER(7, 7, &serial);
  EXPECT_EQ(serial, 1);
  EXPECT_EQ(state().station.qsoIdNumber, 1);
  state().station.lastLoggedSerial = 33;
  GETLASTLOGGEDSERIALNUMBER(&serial);
  EXPECT_EQ(serial, 33);
}

TEST_F(ModuleExports, SettersStoreBoundedTexts) {
  // An id made of blanks, tabs or line ends alone becomes "Unknown". Otherwise the text is kept as
  // it is, including the leading blank of " QX1ABC".
  SETOPERATORID("  ");
  EXPECT_EQ(state().station.operatorId, "Unknown");
  SETOPERATORID("\t\r\n");
  EXPECT_EQ(state().station.operatorId, "Unknown");
  SETOPERATORID(" QX1ABC");
  EXPECT_EQ(state().station.operatorId, " QX1ABC");
  // Sixteen letters are cut to the first twelve. The limits differ by field: one character for the
  // operator position, 50 for the contest name and 99 for the operator class.
  SETOPERATORID("ABCDEFGHIJKLMNOP");
  EXPECT_EQ(state().station.operatorId, "ABCDEFGHIJKL");
  SETOPERATORPOSITION("BC");
  EXPECT_EQ(state().station.operatorPosition, "B");
  // Set beforehand to show that SETCONTESTNAME writes the short name and leaves this longer one
  // alone.
  state().contestName = "long name";
  SETCONTESTNAME(std::string(60, 'S').c_str());
  EXPECT_EQ(state().shortName, std::string(50, 'S'));
  EXPECT_EQ(state().contestName, "long name");
  SETOPERATORCLASS(std::string(120, 'C').c_str());
  EXPECT_EQ(state().operatorClass, std::string(99, 'C'));
  // Nothing is checked after this call and the next; they need only return.
  SETOPERATORLOCATION("anything");
  SETCONTESTMODE("CW");
  int16_t major = 0, minor = 5;
  VERSIONNO(&major, &minor);
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 0);
}

// A class set before an open is lost, so a host has to set it after the open. The open here also
// gets a null flag pointer.
TEST_F(ModuleExports, OpenClearsTheOperatorClass) {
  testing::TempDir dir;
  const std::string path = dir.write("Contests/x.def", "CONTEST_NAME=x\n");
  SETOPERATORCLASS("MULTI-OP");
  OPENCONTESTDATA(path.c_str(), nullptr);
  EXPECT_EQ(state().operatorClass, "");
}

TEST_F(ModuleExports, FileNameSettersReportWhetherTheFileOpens) {
  testing::TempDir dir;
  const std::string log = dir.write("log.txt", "QSO:\n");
  orb_bool exists = 0;
  SETLOGFILENAME(log.c_str(), &exists);
  EXPECT_EQ(exists, 1);
  EXPECT_EQ(state().logFileName, log);
  SETLOGFILENAME(dir.pathOf("none.txt").c_str(), &exists);
  EXPECT_EQ(exists, 0);
  SETRESTARTFILENAME(log.c_str(), &exists);
  EXPECT_EQ(exists, 1);
  SETRESTARTFILENAME(dir.path().c_str(), &exists);  // a folder is no file
  EXPECT_EQ(exists, 0);
  // Set back to 1 so that the 0 must be written by the call: this export answers 0 even for a file
  // that exists.
  exists = 1;
  SETSTATESELECTFILE(log.c_str(), &exists);
  EXPECT_EQ(exists, 0);
}

TEST_F(ModuleExports, LogItemTablesFollowTheOperatorClass) {
  // Starts from -1, which is no valid count, so an export that leaves the number alone is noticed.
  auto count = [](void(ORB_CALL * get)(int32_t*)) {
    int32_t n = -1;
    get(&n);
    return n;
  };
  // The buffer is filled with '#' so that an export that writes nothing does not pass for one that
  // returns an empty text. The capacity counts characters without the closing zero, as "His" at
  // capacity 3 shows, so the buffer must hold one more than `cap`.
  auto name = [](void(ORB_CALL * get)(int32_t, char*, int32_t), int32_t index, int32_t cap) {
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    get(index, buffer, cap);
    return std::string(buffer);
  };
  EXPECT_EQ(count(NUMLOGITEMS), 12);
  EXPECT_EQ(count(NUMFULLLOGITEMS), 16);
  EXPECT_EQ(count(NUMFIXLOGITEMS), 8);
  EXPECT_EQ(count(NUMFIXFULLLOGITEMS), 12);
  EXPECT_EQ(count(NUMMSGSYMBOLS), 2);
  EXPECT_EQ(count(NUMOPCLASSES), 0);  // before any open
  // The class "MULTI-OP" adds one item to both lists, 12 to 13 and 16 to 17. The match is
  // case-sensitive: "multi-op" below brings the count back to 12.
  SETOPERATORCLASS("MULTI-OP");
  EXPECT_EQ(count(NUMLOGITEMS), 13);
  EXPECT_EQ(count(NUMFULLLOGITEMS), 17);
  SETOPERATORCLASS("multi-op");
  EXPECT_EQ(count(NUMLOGITEMS), 12);

  struct Case {
    void(ORB_CALL* get)(int32_t, char*, int32_t);
    int32_t index;
    int32_t capacity;
    const char* expected;
  };
  // The class is "multi-op" by now, so the lists hold 12 and 16 items. In the short list index 11
  // is the last and 12 is outside. In the full list 12 and 15 lie inside the count yet have an
  // empty text, as does 16, which is past the end.
  const Case cases[] = {
      {LOGITEMATINDEX, 0, 10, "Op"},
      {LOGITEMATINDEX, 8, 10, "His Call"},
      {LOGITEMATINDEX, 8, 3, "His"},
      {LOGITEMATINDEX, 11, 10, "His Pfx"},
      {LOGITEMATINDEX, 12, 10, ""},
      {LOGITEMATINDEX, -1, 10, ""},
      {FULLLOGITEMATINDEX, 2, 10, "KHz"},
      {FULLLOGITEMATINDEX, 10, 10, "RcvdRST."},
      {FULLLOGITEMATINDEX, 11, 10, "RcvdNo."},
      {FULLLOGITEMATINDEX, 12, 10, ""},
      {FULLLOGITEMATINDEX, 15, 10, ""},
      {FULLLOGITEMATINDEX, 16, 10, ""},
      {MSGSYMBOLATINDEX, 0, 20, "Rcvd Call"},
      {MSGSYMBOLATINDEX, 1, 20, "Sent Number"},
      {MSGSYMBOLATINDEX, 2, 20, ""},
      {OVERLAYCLASSATINDEX, 0, 20, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " " + c.expected);
    EXPECT_EQ(name(c.get, c.index, c.capacity), c.expected);
  }
}

TEST(InertExports, AnswerFixedTextsWithinTheCapacity) {
  struct Case {
    // The exports take different arguments, so a small lambda wraps each one behind a single
    // signature. The lambdas capture nothing, which lets them convert to this plain function
    // pointer.
    std::string (*call)(int32_t capacity);
    int32_t capacity;
    const char* expected;
  };
  // The capacity cuts the fixed text: "0.00" becomes "0." at 2 and an empty text at 0.
  const Case cases[] = {
      {[](int32_t n) {
         char b[16] = {};
         GETNEXTCTYCROSSING(b, n);
         return std::string(b);
       },
       5, " "},
      {[](int32_t n) {
         char b[16] = {};
         GETDISTANCETONEXTCTY(1, 2, b, n);
         return std::string(b);
       },
       5, "0.00"},
      {[](int32_t n) {
         char b[16] = {};
         GETDISTANCETONEXTCTY(1, 2, b, n);
         return std::string(b);
       },
       0, ""},
      {[](int32_t n) {
         char b[16] = {};
         GETMINUTESTONEXTCTY(1, 2, 3, 4, b, n);
         return std::string(b);
       },
       5, "NA"},
      {[](int32_t n) {
         char b[16] = {};
         CROSSINGDISTTOREFATINDEX(3, b, n);
         return std::string(b);
       },
       2, "0."},
      {[](int32_t n) {
         // Starts as "x", so the empty result shows that the export wrote an empty text and did
         // not just leave the buffer alone.
         char b[16] = "x";
         CTYINVICINITYATINDEX(3, b, n);
         return std::string(b);
       },
       5, ""},
      {[](int32_t n) {
         char b[16] = "x";
         SCOREADJUSTMENTATINDEX(3, b, n);
         return std::string(b);
       },
       5, ""},
      {[](int32_t n) {
         char b[16] = "x";
         GETMULTICOUNTYITEMATINDEX(3, b, n);
         return std::string(b);
       },
       5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.call(c.capacity), c.expected);
  }

  char line1[8], line2[8];
  // Each line has its own capacity: 1 cuts "N/A" to "N", and 3 leaves room for all of it.
  GETNEARESTCTYLINE(0, 0, line1, line2, 1, 3);
  EXPECT_EQ(std::string(line1), "N");
  EXPECT_EQ(std::string(line2), "N/A");
  char location[3][8];
  GETMULTICOUNTYLOCATION(location[0], location[1], location[2], 5, 5, 5);
  EXPECT_EQ(std::string(location[0]), "");
  EXPECT_EQ(std::string(location[1]), "0.0");
  EXPECT_EQ(std::string(location[2]), "0.0");

  int32_t number = 5;
  orb_bool flag = 1;
  NUMBEROFCROSSINGS(&number);
  EXPECT_EQ(number, 0);
  // Set to a nonzero value again, because the call before left 0 and would hide an export that
  // writes nothing.
  number = 5;
  GETCLOSINGSPEEDTONEXTCTY(1, 2, 3, 4, &number);
  EXPECT_EQ(number, 0);
  ORB_ISFIRSTCOUNTYCHANGE("x", &flag);
  EXPECT_EQ(flag, 0);
  flag = 1;
  GETPREFERSSEPARATESERIALNUMBERS(&flag);
  EXPECT_EQ(flag, 0);

  char out[8] = "zzz";
  GETCTYFULLNAMEFROMABBREV(12345, out, 5);
  EXPECT_EQ(std::string(out), "");
}

TEST_F(ModuleExports, RadioParametersAndTheBandRule) {
  struct Case {
    int32_t radio;
    const char* mode;
    int32_t hz;
    int32_t radioIndex;
    bool phone;
    double khz;
    int32_t band;
  };
  // Radio 1 stays 1, while 2 and -1 become 0. "ph" and "PH" count as phone, but "SSB" does not.
  // 14025499 Hz is stored as 14025 kHz, and a negative frequency as 0. Bands are wide ranges
  // without gaps between the samples: 1999 kHz is still 160 and 2000 is 80; 10100 and 13999 both
  // fall under 40, 18100 under 20, and 49999 is still 10 where 50000 is 6.
  const Case cases[] = {
      {1, "ph", 14025499, 1, true, 14025, 20},  {2, "SSB", 7000000, 0, false, 7000, 40},
      {-1, "CW", 0, 0, false, 0, 160},          {0, "PH", -5, 0, true, 0, 160},
      {0, "CW", 1999000, 0, false, 1999, 160},  {0, "CW", 2000000, 0, false, 2000, 80},
      {0, "CW", 3000000, 0, false, 3000, 80},   {0, "CW", 10100000, 0, false, 10100, 40},
      {0, "CW", 13999000, 0, false, 13999, 40}, {0, "CW", 18100000, 0, false, 18100, 20},
      {0, "CW", 24900000, 0, false, 24900, 15}, {0, "CW", 28000000, 0, false, 28000, 10},
      {0, "CW", 49999000, 0, false, 49999, 10}, {0, "CW", 50000000, 0, false, 50000, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    SETRADIOLOGPARMS(c.radio, c.mode, c.hz);
    const qso::RadioParams& radio = state().station.radio;
    EXPECT_EQ(radio.radioIndex, c.radioIndex);
    EXPECT_EQ(radio.isPhone, c.phone);
    EXPECT_EQ(radio.frequencyKhz, c.khz);
    EXPECT_EQ(radio.bandMeters, c.band);
  }
}

}  // namespace
}  // namespace orb::frame
