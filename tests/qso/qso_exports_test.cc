// The QSO exports as the host calls them: logging, the lines read back from
// the logged QSO lines, dupe keys, checks and the own call.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/module.h"
#include "mult/mult_accumulator.h"
#include "orb.h"
#include "support/fake_platform.h"
#include "support/guarded_buffer.h"

namespace orb::qso {
namespace {

using orb::testing::ScopedFakeModule;

// An out buffer between guard bytes, of 250 characters unless given.
class Out : public orb::testing::GuardedBuffer {
 public:
  explicit Out(int32_t capacity = 250) : GuardedBuffer(capacity) {}
};

// A fresh module with an operator at position "A" and an own call.
struct Station {
  // The module member is constructed before this body runs, so the exports called here already act
  // on the fake module. A null ownCall leaves the station without any sent call, which is a
  // different start from a text that holds no call, such as "599".
  explicit Station(const char* operatorId = "OPID", const char* ownCall = "DL1ABC") {
    SETOPERATORPOSITION("A");
    SETOPERATORID(operatorId);
    if (ownCall) UPDATESENTCALL(ownCall);
    // No prefix data: the own call's location is not found; that message is
    // not what the tests look at.
    module.platform.messages.clear();
    // The multiplier counts are read from this accumulator. A new one per Station lets a test
    // compare with plain totals: 1 after one logged QSO, 0 after a refused one.
    frame::theModule().multipliers.accumulator = std::make_unique<mult::MultAccumulator>();
  }
  // Returned by reference, so values read after an export call are the current ones and a test can
  // also write to them.
  frame::ModuleState& state() { return frame::theModule().state; }
  int32_t multCount() { return mult::multCount(frame::theModule().multipliers); }
  ScopedFakeModule module;
};

// Both results start at 7, which is neither 0 nor 1, so a check for either value also proves that
// LOGQSO wrote the result.
struct Logged {
  Out qsoLine, dupeInfo, logFileLine;
  orb_bool ok = 7;
  int32_t logged = 7;
  // One capacity serves all three buffers because LOGQSO takes a single capacity for its three
  // lines.
  explicit Logged(int32_t capacity = 250)
      : qsoLine(capacity), dupeInfo(capacity), logFileLine(capacity) {}
};

void logQso(Logged& out, const std::string& sent, const std::string& received,
            bool skipMult = false) {
  // The capacity of qsoLine is passed on behalf of all three buffers. This holds only as long as
  // Logged gives them equal sizes; a larger qsoLine would let the export run past the other two.
  LOGQSO(sent.c_str(), received.c_str(), out.qsoLine.data(), out.dupeInfo.data(),
         out.logFileLine.data(), skipMult ? 1 : 0, &out.ok, out.qsoLine.capacity(), 0, &out.logged,
         0);
}

// Each row logs one QSO in a fresh station and compares all three lines whole, blanks included.
// The text after the colon in the sent exchange moves ahead of the call: "DL1ABC 599
// 123:2025-05-01 1200" becomes "2025-05-01 1200 DL1ABC 599 123" in the line. The dupe info starts
// with the band in metres, so 7000 kHz gives "40,CW,OK1XYZ_40,599 ".
TEST(LogQso, ComposesTheThreeLinesByteForByte) {
  // Shared by the rows that reach the same date, exchange and worked call by different input. Two
  // blanks part the sent serial from the worked call, and one blank ends the line.
  const std::string tail = " 2025-05-01 1200 DL1ABC 599 123  OK1XYZ 599 45 ";
  // A row names what differs from a QSO on 14000 kHz CW, left radio.
  const struct {
    const char* name;
    int32_t radio = 0;
    const char* mode = "CW";
    int32_t hz = 14000000;  // below 0: the radio is never set
    int32_t qsoId = 1;
    const char* operatorId = "OPID";
    std::string sent = "DL1ABC 599 123:2025-05-01 1200", received = "OK1XYZ 599 45";
    int32_t capacity = 250;
    std::string qsoLine, dupeInfo, logFileLine;
  } cases[] = {
      {.name = "14000 kHz: one blank",
       .qsoId = 12,
       .qsoLine = "QSO:12A OPID LEFT 14000 CW" + tail,
       .dupeInfo = "20,CW,OK1XYZ_20,599 ",
       .logFileLine = ";LOG_QSO:12A OPID LEFT 14000 CW" + tail},
      {.name = "7000 kHz: two blanks",
       .hz = 7000000,
       .qsoLine = "QSO:1A OPID LEFT  7000 CW" + tail,
       .dupeInfo = "40,CW,OK1XYZ_40,599 ",
       .logFileLine = ";LOG_QSO:1A OPID LEFT  7000 CW" + tail},
      {.name = "0 kHz: never set",
       .mode = "",
       .hz = -1,
       .qsoLine = "QSO:1A OPID LEFT 0 CW" + tail,
       .dupeInfo = "160,CW,OK1XYZ_160,599 ",
       .logFileLine = ";LOG_QSO:1A OPID LEFT 0 CW" + tail},
      {.name = "serial macros log empty serials",
       .sent = "DL1ABC ^:2025-05-01 1200",
       .received = "OK1XYZ ^",
       .qsoLine = "QSO:1A OPID LEFT 14000 CW 2025-05-01 1200 DL1ABC 599   OK1XYZ 599  ",
       .dupeInfo = "20,CW,OK1XYZ_20,599 ",
       .logFileLine = ";LOG_QSO:1A OPID LEFT 14000 CW 2025-05-01 1200 DL1ABC 599   OK1XYZ 599  "},
      {.name = "000 beside the macro",
       .received = "OK1XYZ 000 ^",
       .qsoLine = "QSO:1A OPID LEFT 14000 CW 2025-05-01 1200 DL1ABC 599 123  OK1XYZ 599  ",
       .dupeInfo = "20,CW,OK1XYZ_20,599 ",
       .logFileLine =
           ";LOG_QSO:1A OPID LEFT 14000 CW 2025-05-01 1200 DL1ABC 599 123  OK1XYZ 599  "},
      {.name = "lower case, right radio, phone",
       .radio = 1,
       .mode = "ph",
       .hz = 14200000,
       .operatorId = "opid",
       .sent = "dl1abc 599 123:2025-05-01 1200",
       .received = "ok1xyz 599 45",
       .qsoLine = "QSO:1A OPID RIGHT 14200 PH" + tail,
       .dupeInfo = "20,PH,ok1xyz_20,599 ",
       .logFileLine = ";LOG_QSO:1A OPID RIGHT 14200 PH" + tail},
      {.name = "serial before call",
       .sent = "123 DL1ABC:2025-05-01 1200",
       .received = "45 OK1XYZ",
       .qsoLine = "QSO:1A OPID LEFT 14000 CW" + tail,
       .dupeInfo = "20,CW,OK1XYZ_20,599 ",
       .logFileLine = ";LOG_QSO:1A OPID LEFT 14000 CW" + tail},
      {.name = "leading colon: date and time taken as the exchange",
       .sent = ":2025-05-01 1200",
       .qsoLine = "QSO:1A OPID LEFT 14000 CW  DL1ABC 599 1200  OK1XYZ 599 45 ",
       .dupeInfo = "20,CW,OK1XYZ_20,599 ",
       .logFileLine = ";LOG_QSO:1A OPID LEFT 14000 CW  DL1ABC 599 1200  OK1XYZ 599 45 "},
      {.name = "colon runs, date and time kept to 15",
       .sent = "DL1ABC 599 123::2025-05-01 1200UTC:more",
       .qsoLine = "QSO:1A OPID LEFT 14000 CW" + tail,
       .dupeInfo = "20,CW,OK1XYZ_20,599 ",
       .logFileLine = ";LOG_QSO:1A OPID LEFT 14000 CW" + tail},
      {.name = "a tab between date and time is a blank",
       .sent = "DL1ABC 599 123:2025-05-01\t1200",
       .qsoLine = "QSO:1A OPID LEFT 14000 CW" + tail,
       .dupeInfo = "20,CW,OK1XYZ_20,599 ",
       .logFileLine = ";LOG_QSO:1A OPID LEFT 14000 CW" + tail},
      {.name = "small capacity",
       .capacity = 10,
       .qsoLine = "QSO:1A OPI",
       .dupeInfo = "20,CW,OK1X",
       .logFileLine = ";LOG_QSO:1"},
      {.name = "capacity 1", .capacity = 1, .qsoLine = "Q", .dupeInfo = "2", .logFileLine = ";"},
      {.name = "capacity 0", .capacity = 0, .qsoLine = "", .dupeInfo = "", .logFileLine = ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new station for each row puts the QSO number, last serial and multiplier count back to
    // their start, so the fixed values expected below hold whatever the order of the rows.
    Station station(c.operatorId);
    // The row with -1 skips this call and so tests a radio still in its starting state: the line
    // shows 0 kHz and CW, and the dupe info shows band 160.
    if (c.hz >= 0) SETRADIOLOGPARMS(c.radio, c.mode, c.hz);
    SETQSOIDNUMBER(c.qsoId);
    Logged out(c.capacity);
    logQso(out, c.sent, c.received);
    EXPECT_TRUE(station.module.platform.messages.empty());
    // A line cut short by the capacity does not stop the logging. Even with capacity 0, where no
    // text fits, the QSO counts as logged and the numbers below move on.
    EXPECT_EQ(out.ok, 1);
    EXPECT_EQ(out.logged, 1);
    // The text is cut at the capacity without regard to words: capacity 10 leaves "QSO:1A OPI",
    // the first ten characters of the full line.
    EXPECT_EQ(out.qsoLine.text(), c.qsoLine);
    EXPECT_EQ(out.dupeInfo.text(), c.dupeInfo);
    EXPECT_EQ(out.logFileLine.text(), c.logFileLine);
    EXPECT_TRUE(out.qsoLine.wellFormed());
    EXPECT_TRUE(out.dupeInfo.wellFormed());
    EXPECT_TRUE(out.logFileLine.wellFormed());
    EXPECT_EQ(station.multCount(), 1);
    // The line carries the id as it was before the call and the stored id then goes up by one:
    // with 12 the line starts "QSO:12A" and the state holds 13.
    EXPECT_EQ(station.state().station.qsoIdNumber, c.qsoId + 1);
    EXPECT_EQ(station.state().station.qsoNumber, 1);
    // This is 1 in each row, also where the sent serial is 123 and the QSO id is 12, so it follows
    // neither the exchange text nor the id.
    EXPECT_EQ(station.state().station.lastLoggedSerial, 1);
  }
}

// Each row fails one check and must leave the buffers, the numbers and the multiplier count as
// they were. The sent call comes from the station, not from the exchange: the first row has DL1ABC
// in its sent text and is still refused, because no own call was set.
TEST(LogQso, ACallThatStopsEarlyChangesNothing) {
  const struct {
    const char* ownCall;  // null: UPDATESENTCALL never called
    std::string sent, received;
    // Set in some rows to show that skipping the multiplier check does not skip the checks for a
    // call in either exchange.
    bool skipMult;
    std::string message;
  } cases[] = {
      {nullptr, "DL1ABC 599 1:2025-05-01 1200", "OK1XYZ 599 45", false,
       "LOGGING ABORTED: No call in sent exchange"},
      {"599", "DL1ABC 599 1:2025-05-01 1200", "OK1XYZ 599 45", true,
       "LOGGING ABORTED: No call in sent exchange"},
      {"DL1ABC", "DL1ABC 599 000:2025-05-01 1200", "OK1XYZ 599 45", false,
       "LOGGING ERROR: No sequence number in sent exchange"},
      {"DL1ABC", "DL1ABC:2025-05-01 1200", "OK1XYZ 599 45", false,  // the time is no serial
       "LOGGING ERROR: No sequence number in sent exchange"},
      {"DL1ABC", "DL1ABC 599 1:2025-05-01 1200", "599 45", false,
       "LOGGING ABORTED: No call in received exchange"},
      {"DL1ABC", "DL1ABC 599 1:2025-05-01 1200", "<OK1XYZ> 599 45", true,
       "LOGGING ABORTED: No call in received exchange"},
      // A word with a byte other than a letter, a digit, "/" or "-" is no call.
      {"DL1ABC;", "DL1ABC 599 1:2025-05-01 1200", "OK1XYZ 599 45", false,
       "LOGGING ABORTED: No call in sent exchange"},
      {"DL1ABC", "DL1ABC 599 1:2025-05-01 1200", "OK1XYZ; 599 45", false,
       "LOGGING ABORTED: No call in received exchange"},
      {"DL1ABC", "DL1ABC 599 1:2025-05-01 1200", "OK1XYZ\t599 45", false,
       "LOGGING ABORTED: No call in received exchange"},
      {"DL1ABC", "DL1ABC 599 1:2025-05-01 1200", "OK1XYZ\xe2\x80\xae 599 45", false,
       "LOGGING ABORTED: No call in received exchange"},
      {"DL1ABC", "DL1ABC 599 1:2025-05-01 1200", "OK1\x01XYZ 599 45", true,
       "LOGGING ABORTED: No call in received exchange"},
      {"DL1ABC", "DL1ABC 599 1:2025-05-01 1200", "OK1XYZ 599 000", false,
       "LOGGING ABORTED: No sequence number in received exchange"},
      {"DL1ABC", "DL1ABC 599 1:2025-05-01 1200", "OK1XYZ/ 599 45", false,
       "No valid mult found in exchange -- logging aborted"},
  };
  for (const auto& c : cases) {
    // Several rows expect the same message, so the received text is added to tell them apart.
    SCOPED_TRACE(c.message + " / " + c.received);
    Station station("OPID", c.ownCall);
    SETRADIOLOGPARMS(0, "CW", 14000000);
    // The id and the QSO number start at values other than their usual first ones, 5 and 9, so
    // that either an increment or a reset would show below.
    SETQSOIDNUMBER(5);
    UPDATEQSONUM(9);
    Logged out;
    logQso(out, c.sent, c.received, c.skipMult);
    // Comparing the whole list proves that the first failed check ends the call: a second message
    // from a later check would fail the test.
    EXPECT_EQ(station.module.platform.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(out.ok, 0);
    EXPECT_EQ(out.logged, 0);
    // Untouched is stricter than empty: a refused QSO may not even write a terminator into the
    // buffers.
    EXPECT_TRUE(out.qsoLine.untouched());
    EXPECT_TRUE(out.dupeInfo.untouched());
    EXPECT_TRUE(out.logFileLine.untouched());
    EXPECT_EQ(station.state().station.qsoIdNumber, 5);
    EXPECT_EQ(station.state().station.qsoNumber, 9);
    EXPECT_EQ(station.state().station.lastLoggedSerial, 0);
    EXPECT_EQ(station.multCount(), 0);
  }
}

// The same received text, "OK1XYZ/ 599 45", is refused in the test above when the multiplier check
// is on. With the check skipped the QSO is logged as typed, and no multiplier is counted for it.
TEST(LogQso, SkippingTheMultiplierCheckLogsACallWithoutPrefix) {
  Station station;
  SETRADIOLOGPARMS(0, "CW", 14000000);
  Logged out;
  logQso(out, "DL1ABC 599 1:2025-05-01 1200", "OK1XYZ/ 599 45", true);
  EXPECT_EQ(out.ok, 1);
  EXPECT_EQ(out.qsoLine.text(),
            "QSO:1A OPID LEFT 14000 CW 2025-05-01 1200 DL1ABC 599 1  OK1XYZ/ 599 45 ");
  EXPECT_TRUE(station.module.platform.messages.empty());
  EXPECT_EQ(station.multCount(), 0);
}

// The cast is needed where char is signed: a byte such as 0x80 would otherwise be negative,
// compare below 32 and be taken for a control byte.
bool holdsControlByte(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
  return false;
}

// Every control byte the host can pass, in each of its texts that reaches a
// line: the QSO line and the lines read back from it (and from a line the
// host edited, where the byte stands between or inside its words) hold none,
// and a byte between words reads as the blank it stands for.
TEST(QsoExports, NoLineTheModuleWritesHoldsAControlByteOfTheHostsText) {
  // Runs through 1 to 31, then jumps to 127 and ends at 128. Zero is left out because it ends a C
  // string and so cannot stand inside a text passed by the host.
  for (int byte = 1; byte < 128; byte = byte == 31 ? 127 : byte + 1) {
    const std::string b(1, static_cast<char>(byte));
    SCOPED_TRACE(byte);
    Station station(("OP" + b + "ID").c_str(), "DL1ABC");
    // Replaces the position "A" that Station has set, so the position too is nothing but the byte
    // under test.
    SETOPERATORPOSITION(b.c_str());
    SETRADIOLOGPARMS(0, "CW", 14000000);
    Logged out;
    // The byte stands before the colon, between date and time, and at the end of both exchanges.
    // The QSO must still be logged, as the rest of the test works on its line.
    logQso(out, "DL1ABC 599 1" + b + ":2025-05-01" + b + "1200" + b, "OK1XYZ 599 45" + b);
    ASSERT_EQ(out.ok, 1);
    const std::string line = out.qsoLine.text();
    for (const std::string& written : {line, out.dupeInfo.text(), out.logFileLine.text()})
      EXPECT_FALSE(holdsControlByte(written)) << written;

    // Two edited forms of the logged line: one with the byte in place of each blank, one with it
    // in the middle of the worked call, after "OK1".
    std::string separated = line, inside = line;
    for (char& c : separated)
      if (c == ' ') c = static_cast<char>(byte);
    // Relies on the call being in the line. If find returned npos, adding 3 would wrap round to 2
    // and the byte would land near the start of the line instead.
    inside.insert(inside.find("OK1XYZ") + 3, b);
    for (const std::string& hostLine : {line, separated, inside}) {
      Out cabrillo, restart, dupeInfo;
      LOGVIEWTOCABRILLOLINE(hostLine.c_str(), cabrillo.data(), cabrillo.capacity());
      LOGVIEWTORESTARTLINE(hostLine.c_str(), restart.data(), restart.capacity());
      // The dupe info is parsed from the Cabrillo line just made, not from hostLine, so this chain
      // also covers a byte that would slip through the first conversion.
      PARSELOGSTRTODUPEINFO(cabrillo.text().c_str(), dupeInfo.data(), dupeInfo.capacity());
      for (const std::string& written : {cabrillo.text(), restart.text(), dupeInfo.text()}) {
        EXPECT_FALSE(holdsControlByte(written)) << written;
        // Without this check an export that returned nothing would pass, since an empty text holds
        // no control byte.
        EXPECT_FALSE(written.empty());
      }
      // True for the second form only, as the byte is never a blank. Its Cabrillo line must equal
      // that of the unedited line, which shows that the byte parted the words just as a blank
      // does.
      if (hostLine == separated) {
        Out plain;
        LOGVIEWTOCABRILLOLINE(line.c_str(), plain.data(), plain.capacity());
        EXPECT_EQ(cabrillo.text(), plain.text());
      }
    }
  }
}

// The Cabrillo line the QSO should give, formatted independently.
std::string cabrilloOf(const char* frequency, const char* mode, const char* date, const char* time,
                       const char* sentCall, const char* sentSerial, const char* call,
                       const char* serial) {
  char line[200];
  // The widths pad but do not cut, so the frequency "7050" gets a blank in front while the
  // five-digit sent serial "12345" runs past its width of 4 and stays whole. The report is fixed
  // at 599 because that is what the line shows for the rows that give "59", "5nn" or no report.
  std::snprintf(line, sizeof line, "QSO: %5s %s %s %s %-10s %3s %4s %-10s %3s %5s ", frequency,
                mode, date, time, sentCall, "599", sentSerial, call, "599", serial);
  return line;
}

// Logs each QSO, then feeds the resulting line to the later exports in turn: QSO line to Cabrillo
// line, QSO line to restart line, Cabrillo line to dupe info. The steps depend on each other,
// because the restart line also sets the radio that the dupe key at the end reads.
TEST(LoggedQsoLines, RoundTripThroughCabrilloRestartAndDupeInfo) {
  const struct {
    int32_t radio;
    const char* mode;
    int32_t hz;
    std::string sent, received;
    // what every later line should show
    const char *frequency, *date, *time, *sentSerial, *call, *serial, *radioWord;
    int32_t band;
  } qsos[] = {
      {.radio = 0,
       .mode = "CW",
       .hz = 14000000,
       .sent = "DL1ABC 599 1:2025-05-01 1200",
       .received = "OK1XYZ 599 45",
       .frequency = "14000",
       .date = "2025-05-01",
       .time = "1200",
       .sentSerial = "1",
       .call = "OK1XYZ",
       .serial = "45",
       .radioWord = "LEFT",
       .band = 20},
      {.radio = 1,
       .mode = "PH",
       .hz = 7050000,
       .sent = "DL1ABC 59 12345:2025-05-01 1201",
       .received = "k1abcdefgh 5nn 7",
       .frequency = "7050",
       .date = "2025-05-01",
       .time = "1201",
       .sentSerial = "12345",
       .call = "K1ABCDEFGH",
       .serial = "7",
       .radioWord = "RIGHT",
       .band = 40},
      {.radio = 0,
       .mode = "PH",
       .hz = 3550000,
       .sent = "<MY> ^ 77:2025-05-02 0000",
       .received = "QX1ABC/4 599 1234",
       .frequency = "3550",
       .date = "2025-05-02",
       .time = "0000",
       .sentSerial = "77",
       .call = "QX1ABC/4",
       .serial = "1234",
       .radioWord = "LEFT",
       .band = 80},
      {.radio = 1,
       .mode = "CW",
       .hz = 28025000,
       .sent = "599 002:2025-05-02 2359",
       .received = "599 002 VE3XYZ",
       .frequency = "28025",
       .date = "2025-05-02",
       .time = "2359",
       .sentSerial = "002",
       .call = "VE3XYZ",
       .serial = "002",
       .radioWord = "RIGHT",
       .band = 10},
  };
  // One station serves all the rows, so the QSO number and the multiplier count add up to the
  // totals checked after the loop.
  Station station;
  for (const auto& q : qsos) {
    SCOPED_TRACE(q.received);
    SETRADIOLOGPARMS(q.radio, q.mode, q.hz);
    Logged logged;
    logQso(logged, q.sent, q.received);
    // Stops the test here on failure, since a refused QSO leaves no line for the following steps
    // to read.
    ASSERT_EQ(logged.ok, 1);
    const std::string qsoLine = logged.qsoLine.text();

    Out cabrillo;
    LOGVIEWTOCABRILLOLINE(qsoLine.c_str(), cabrillo.data(), cabrillo.capacity());
    EXPECT_EQ(cabrillo.text(), cabrilloOf(q.frequency, q.mode, q.date, q.time, "DL1ABC",
                                          q.sentSerial, q.call, q.serial));

    // Each radio value is changed, so the checks below pass only if the restart line sets them
    // again. For the first row the radio goes to the other side, PH and 6 m, and must come back to
    // index 0, CW and 20 m.
    SETRADIOLOGPARMS(1 - q.radio, q.mode[0] == 'P' ? "CW" : "PH", 50000000);  // moved away
    Out restart;
    LOGVIEWTORESTARTLINE(qsoLine.c_str(), restart.data(), restart.capacity());
    const std::string band = std::to_string(q.band);
    // For the first row this gives "LEFT,20,CW,OK1XYZ_20,OK1XYZ 599 45".
    EXPECT_EQ(restart.text(), std::string(q.radioWord) + "," + band + "," + q.mode + "," + q.call +
                                  "_" + band + "," + q.call + " 599 " + q.serial);
    const qso::RadioParams& radio = station.state().station.radio;
    EXPECT_EQ(radio.radioIndex, q.radio);
    EXPECT_EQ(radio.frequencyKhz, q.hz / 1000);
    EXPECT_EQ(radio.isPhone, q.mode[0] == 'P');
    EXPECT_EQ(radio.bandMeters, q.band);

    Out dupeInfo;
    const std::string cabrilloLine = cabrillo.text();
    PARSELOGSTRTODUPEINFO(cabrilloLine.c_str(), dupeInfo.data(), dupeInfo.capacity());
    // The first field here is the frequency in kHz and the last is the serial,
    // "14000,CW,OK1XYZ_20,45", whereas the dupe info from LOGQSO has the band first and the report
    // last: "20,CW,OK1XYZ_20,599 ".
    EXPECT_EQ(dupeInfo.text(),
              std::string(q.frequency) + "," + q.mode + "," + q.call + "_" + band + "," + q.serial);

    Out key;
    // The received text holds no band, so the key takes it from the current radio. This must
    // follow the restart step: with the radio still at 50 MHz the key would end in "_6".
    PARSESTRTODUPECHECKCALL(q.received.c_str(), key.data(), key.capacity());
    // Only the second row gives its call in lower case. The logged line has it in upper case, so
    // q.call cannot serve as the expected key there.
    const std::string expectedKey = q.received.substr(0, 1) == "k" ? "k1abcdefgh" : q.call;
    EXPECT_EQ(key.text(), expectedKey + "_" + band);  // the key keeps the text's case
  }
  EXPECT_EQ(station.state().station.qsoNumber, 4);
  EXPECT_EQ(station.multCount(), 4);  // OK1, K1, QX4ABC, VE3
}

// A line without "QSO:" gives empty output from both exports, and the restart export must not take
// radio values from it although it holds a side, a frequency and a mode.
TEST(LogViewLines, EmptyWithoutQsoMarkerAndRadioUnchanged) {
  ScopedFakeModule module;
  SETRADIOLOGPARMS(1, "PH", 21000000);
  Out cabrillo(40), restart(40);
  LOGVIEWTOCABRILLOLINE("LEFT 14000 CW", cabrillo.data(), cabrillo.capacity());
  LOGVIEWTORESTARTLINE("LEFT 14000 CW", restart.data(), restart.capacity());
  EXPECT_EQ(cabrillo.text(), "");
  EXPECT_EQ(restart.text(), "");
  EXPECT_TRUE(cabrillo.wellFormed());
  const qso::RadioParams& radio = frame::theModule().state.station.radio;
  EXPECT_EQ(radio.radioIndex, 1);
  EXPECT_TRUE(radio.isPhone);
  EXPECT_EQ(radio.bandMeters, 15);
}

// 14000 kHz is the first frequency of the 20 m band: one kHz lower, 13999, still counts as 40 m. A
// radio never set gives band 0 in these keys.
TEST(DupeKeyExports, FollowTheCurrentBand) {
  ScopedFakeModule module;
  const struct {
    int32_t hz;  // below 0: the radio is never set
    std::string key;
  } cases[] = {
      {-1, "DL1ABC_0"}, {14000000, "DL1ABC_20"}, {13999000, "DL1ABC_40"}, {50000000, "DL1ABC_6"}};
  // The rows share one module. The row without a radio must stay first, since the later rows set
  // one, and the last row leaves 6 m as the band for the checks after the loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hz);
    if (c.hz >= 0) SETRADIOLOGPARMS(0, "CW", c.hz);
    Out parsed(28), formed(28);
    PARSESTRTODUPECHECKCALL("599 DL1ABC 001", parsed.data(), parsed.capacity());
    FORMDUPECHECKCALL("DL1ABC", 0, formed.data(), formed.capacity());
    EXPECT_EQ(parsed.text(), c.key);
    EXPECT_EQ(formed.text(), c.key);
  }
  // A text with no call still gives a key, made of an empty call and the band. FORMDUPECHECKCALL
  // does not look for a call at all: it joins the band to the text as it stands, outer blanks
  // included.
  Out noCall(28), lower(28), raw(28);
  PARSESTRTODUPECHECKCALL("599 001", noCall.data(), noCall.capacity());
  PARSESTRTODUPECHECKCALL("dl1abc", lower.data(), lower.capacity());
  FORMDUPECHECKCALL(" any text ", 0, raw.data(), raw.capacity());
  EXPECT_EQ(noCall.text(), "_6");
  EXPECT_EQ(lower.text(), "dl1abc_6");
  EXPECT_EQ(raw.text(), " any text _6");
}

// Setting another dupe type has no effect on what is read back.
TEST(DupeRules, AreFixed) {
  ScopedFakeModule module;
  SETDUPETYPE("PERMODE");
  // The capacity counts characters of text, so 3 leaves room for all of "PER".
  Out dupe(20), mult(20), shortOut(3);
  GETDUPETYPE(dupe.data(), dupe.capacity());
  GETMULTTYPE(mult.data(), mult.capacity());
  GETDUPETYPE(shortOut.data(), shortOut.capacity());
  EXPECT_EQ(dupe.text(), "PERBAND");
  EXPECT_EQ(mult.text(), "PERTEST");
  EXPECT_EQ(shortOut.text(), "PER");
  EXPECT_TRUE(shortOut.wellFormed());
}

// The count is 3, yet index 3 still answers with the prefix, both as a name and as a field. A loop
// over the count alone would miss it.
TEST(CheckExports, NameAndExtractByIndex) {
  ScopedFakeModule module;
  int32_t count = 0, multIndex = 0;
  NUMCHECKS(&count);
  MULTCHECKINDEX(&multIndex);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(multIndex, -1);

  const struct {
    int32_t index;
    std::string name;  // "#": the buffer stays as it was
  } names[] = {{0, "Call"}, {1, "RST"}, {2, "Seq.No."}, {3, "Prefix"}, {4, "#"}, {-1, "#"}};
  for (const auto& c : names) {
    SCOPED_TRACE(c.index);
    Out name(20);
    CHECKNAMEATINDEX(c.index, name.data(), name.capacity());
    if (c.name == "#")
      EXPECT_TRUE(name.untouched());
    else
      EXPECT_EQ(name.text(), c.name);
  }

  // An index out of range behaves differently here: the field comes back empty, while the name
  // export leaves its buffer alone. A missing report reads as 599, cut to "59" at capacity 2, and
  // "QX1ABC/4" gives the prefix text "QX4ABC", with the digit after the slash in place of the
  // call's own.
  const struct {
    int32_t index;
    std::string text;
    int32_t capacity;
    std::string expected;
  } fields[] = {
      {0, "599 OK1XYZ 001", 20, "OK1XYZ"},
      {1, "", 20, "599"},
      {1, "OK1XYZ 579 1", 20, "579"},
      {2, "OK1XYZ 599 001", 20, "001"},
      {3, "599 QX1ABC/4 1", 20, "QX4ABC"},
      {3, "599 1", 20, ""},
      {4, "OK1XYZ", 20, ""},
      {1, "", 2, "59"},
      {0, "OK1XYZ", 0, ""},
  };
  for (const auto& c : fields) {
    SCOPED_TRACE(std::to_string(c.index) + ": " + c.text);
    Out field(c.capacity);
    PARSESTRTOCHECKATINDEX(c.index, c.text.c_str(), field.data(), field.capacity(), 0);
    EXPECT_EQ(field.text(), c.expected);
    EXPECT_TRUE(field.wellFormed());
  }
}

// Of two parts around a slash the base call is kept, whichever side it is on. Two slashes, as in
// "XX/YY/DL1ABC", leave no call at all, and the case of the letters stays as given.
TEST(SentCall, KeepsTheBaseCall) {
  const struct {
    std::string text;
    std::string ownCall;
  } cases[] = {
      {"DL1ABC", "DL1ABC"},
      {"PA/DL1ABC", "DL1ABC"},
      {"DL1ABC/P", "DL1ABC"},
      {"DL1AB/QX5A", "DL1AB"},
      {"DL1ABC \t\r\n", "DL1ABC"},
      {"599", ""},
      {"", ""},
      {"XX/YY/DL1ABC", ""},
      {"dl1abc", "dl1abc"},
      {"K1ABCDEFGH", "K1ABCDEFGH"},
      {"<MY> K1ABC 599", "K1ABC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScopedFakeModule module;
    UPDATESENTCALL(c.text.c_str());
    const frame::ModuleState& state = frame::theModule().state;
    EXPECT_EQ(state.station.ownCall, c.ownCall);
    // The padded form is 10 characters wide. The expected calls may not be longer than that:
    // size() is unsigned, so the subtraction would wrap to a huge count.
    EXPECT_EQ(state.station.ownCallPadded, c.ownCall + std::string(10 - c.ownCall.size(), ' '));
    // 13 bytes for the export and 4 guard bytes behind them.
    char sent[13 + 4];
    std::fill(std::begin(sent), std::end(sent), '#');
    GETSENTCALL(sent);
    EXPECT_EQ(std::string(sent), c.ownCall);
    // The fill makes this meaningful: "DL1ABC" ends at index 6, so a zero at index 12 shows that
    // the export writes as far as the last of its 13 bytes, and the '#' after it that it goes no
    // further.
    EXPECT_EQ(sent[12], '\0');
    EXPECT_EQ(sent[13], '#');
  }
}

TEST(SentCall, FillsAnEmptyOperatorIdWithTheCallAsFound) {
  ScopedFakeModule module;
  frame::ModuleState& state = frame::theModule().state;
  EXPECT_EQ(state.station.operatorId, "Unknown");
  UPDATESENTCALL("PA/DL1ABC");
  EXPECT_EQ(state.station.operatorId, "Unknown");  // only an empty id is replaced
  // Cleared directly in the state, because the default id "Unknown" is not empty and so blocks the
  // replacement.
  state.station.operatorId.clear();
  UPDATESENTCALL("PA/DL1ABC");
  // The id takes the whole call with its "PA/", while the own call keeps only the base part.
  EXPECT_EQ(state.station.operatorId, "PA/DL1ABC");
  EXPECT_EQ(state.station.ownCall, "DL1ABC");
}

// The macro "^" counts as a serial, and "000" does not. The message repeats the text that failed,
// so "599 000" gives "DEBUG:abuf=599 000 does not contain a seq".
TEST(SentExchange, ValidatedBySerialWithItsMessage) {
  const struct {
    std::string text;
    bool ok;
  } cases[] = {{"599 001", true}, {"^", true}, {"599 000", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScopedFakeModule module;
    UPDATESENTEXCHANGE(c.text.c_str());
    orb_bool ok = 7;
    VALIDATESENTEXCHANGE(c.text.c_str(), &ok);
    EXPECT_EQ(ok, c.ok ? 1 : 0);
    const std::vector<std::string> expected =
        c.ok ? std::vector<std::string>{}
             : std::vector<std::string>{"DEBUG:abuf=" + c.text + " does not contain a seq"};
    EXPECT_EQ(module.platform.messages, expected);
  }
}

// Gives very long, malformed and non-ASCII texts to the exports at capacities down to -1. Most
// results are not compared with a fixed text; what counts is that the buffers keep their bounds
// and that a refused QSO writes nothing.
TEST(QsoExports, HostileTextsStayWithinCapacity) {
  std::string megabyteLine;
  while (megabyteLine.size() < (1u << 20)) megabyteLine += "QSO: DL1ABC 599 001 ";
  const std::string texts[] = {
      megabyteLine,
      std::string(1 << 20, ' '),
      std::string(1 << 20, '<') + " DL1ABC 599 1",
      std::string(1 << 20, 'A') + "1B",
      "<QSO: DL1ABC 599 1",
      "\xff\xfe QSO: \x80\xc4"
      "1\xe4 7 \xf6\xfc\xdf:2025 \x99",
      "",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 20) + "... (" + std::to_string(text.size()) + ")");
    for (const int32_t capacity : {-1, 0, 1, 7, 64}) {
      SCOPED_TRACE(capacity);
      Station station;
      SETRADIOLOGPARMS(0, "CW", 14000000);
      std::vector<Out> outs;
      // All nine are made before any data() is taken, because a growing vector may move its
      // elements and leave earlier pointers dangling.
      for (int i = 0; i < 9; ++i) outs.emplace_back(capacity);
      for (int32_t index = 0; index < 4; ++index)
        PARSESTRTOCHECKATINDEX(index, text.c_str(), outs[index].data(), capacity, 0);
      PARSESTRTODUPECHECKCALL(text.c_str(), outs[4].data(), capacity);
      FORMDUPECHECKCALL(text.c_str(), 0, outs[5].data(), capacity);
      PARSELOGSTRTODUPEINFO(text.c_str(), outs[6].data(), capacity);
      LOGVIEWTOCABRILLOLINE(text.c_str(), outs[7].data(), capacity);
      LOGVIEWTORESTARTLINE(text.c_str(), outs[8].data(), capacity);
      for (const Out& out : outs) EXPECT_TRUE(out.wellFormed());

      Logged sentHostile(capacity), receivedHostile(capacity);
      // The sent side runs with the multiplier check skipped and the received side with it on, so
      // the long texts go through the received exchange with that check in force.
      logQso(sentHostile, text, "OK1XYZ 599 45", true);
      logQso(receivedHostile, "DL1ABC 599 1:2025-05-01 1200", text, false);
      for (Logged* logged : {&sentHostile, &receivedHostile}) {
        for (const Out* out : {&logged->qsoLine, &logged->dupeInfo, &logged->logFileLine})
          EXPECT_TRUE(logged->ok == 1 ? out->wellFormed() : out->untouched());
      }
      // None of these texts holds "^", so each is expected to be refused as a sent exchange. That
      // includes the first one with its "001", which stands after a colon and so is not part of
      // the exchange.
      EXPECT_EQ(sentHostile.ok, text.find('^') != std::string::npos ? 1 : 0);
      orb_bool ok = 7;
      VALIDATESENTEXCHANGE(text.c_str(), &ok);
      // Starting from 7, this passes only if the export wrote a result.
      EXPECT_LE(ok, 1);
      UPDATESENTCALL(text.c_str());
      char sent[13 + 4];
      std::fill(std::begin(sent), std::end(sent), '#');
      GETSENTCALL(sent);
      EXPECT_EQ(sent[12], '\0');
      EXPECT_EQ(sent[13], '#');
    }
  }
}

TEST(QsoExports, NullPointersAreHarmless) {
  Station station;
  Out out(20);
  PARSESTRTOCHECKATINDEX(0, nullptr, out.data(), out.capacity(), 0);
  EXPECT_EQ(out.text(), "");
  PARSESTRTOCHECKATINDEX(1, nullptr, nullptr, 20, 0);
  // With no texts there is no call to log, so this must not raise the QSO number. The count of 1
  // checked below belongs to the next call alone.
  LOGQSO(nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 20, 0, nullptr, 0);
  LOGQSO("DL1ABC 1:d t", "OK1XYZ 2", nullptr, nullptr, nullptr, 1, nullptr, 20, 0, nullptr, 0);
  EXPECT_EQ(station.state().station.qsoNumber, 1);  // logged, with nowhere to write the lines
  LOGVIEWTORESTARTLINE(nullptr, out.data(), out.capacity());
  EXPECT_EQ(out.text(), "");
  // Has to come after the logging above: a null text clears the own call, as the last check shows,
  // and without one LOGQSO refuses the QSO.
  UPDATESENTCALL(nullptr);
  GETSENTCALL(nullptr);
  VALIDATESENTEXCHANGE(nullptr, nullptr);
  NUMCHECKS(nullptr);
  MULTCHECKINDEX(nullptr);
  EXPECT_EQ(station.state().station.ownCall, "");
}

}  // namespace
}  // namespace orb::qso
