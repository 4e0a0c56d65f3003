// Reading a log for replay: a Cabrillo file or a file of the module's own
// QSO lines (as LOGQSO writes them, with or without the ";LOG_" mark).
// Every line is accounted for: a QSO, a header line, a blank line, or a
// malformed line with its number and the reason.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orb::host {

struct LogQso {
  int line = 0;  // 1-based line number in its file
  int64_t khz = 0;
  std::string mode;  // "CW" or "PH", as the module names the modes
  std::string date, time;
  std::string sentCall, sentRst, sentExchange;
  std::string receivedCall, receivedRst, receivedExchange;
  int32_t radio = 0;        // 0 left, 1 right
  std::string operatorId;   // from a module line; empty for Cabrillo
  std::string position;     // operator position of a module line
  std::string transmitter;  // the Cabrillo transmitter-ID column, "" when the line has none
};

struct MalformedLine {
  int line = 0;
  std::string reason;
  std::string text;      // the line without trailing blanks and ";LOG_" mark
  bool qsoLine = false;  // it begins with "QSO:"
};

// An X-QSO line: a QSO the log shows but does not claim.
struct XQsoLine {
  int line = 0;
  std::string text;  // "X-QSO: " and its fields as written
};

struct LogFile {
  std::string path;                                         // as the user gave it
  std::string headerCall;                                   // CALLSIGN of a Cabrillo header
  std::vector<std::pair<std::string, std::string>> header;  // tag, value in file order
  std::vector<LogQso> qsos;
  std::vector<MalformedLine> malformed;
  std::vector<XQsoLine> xQsos;
};

// One line of a log as the reader classifies it.
struct LogLine {
  enum class Kind { Blank, Header, Qso, Malformed };
  Kind kind = Kind::Blank;
  int number = 0;           // 1-based
  LogQso qso;               // a QSO line
  std::string tag, value;   // a header line: its tag in capitals, its value
  MalformedLine malformed;  // a malformed line
};

// Classifies one line of a log (its line end taken off).
LogLine readLogLine(int number, std::string_view line);
// The same into `entry`, whose texts keep their storage from line to line:
// only the member of the line's kind is this line's (the QSO of a QSO line,
// tag and value of a header line, the malformed line), the others may hold
// an earlier line's.
void readLogLine(int number, std::string_view line, LogLine& entry);

// Walks the lines of a log's text in place, one at a time, so that a reader
// holds one parsed line at a time however long the log is. A line ends at
// CR, LF or CR LF; a last line without an end counts.
class LogLineReader {
 public:
  // A byte-order mark at the start of `text` is passed over.
  explicit LogLineReader(std::string_view text);
  // The next line; false at the end of the text.
  bool next(LogLine& line);
  // The next line's text, its line end taken off, unread; false at the end.
  bool nextText(std::string_view& line);
  // The number of the line last returned, 1-based.
  int number() const { return number_; }

 private:
  std::string_view text_;
  size_t at_ = 0;  // where the next line begins
  size_t nextLf_;  // the first LF at or after at_ (npos: none) once below it is passed
  int number_ = 0;
};

// The QSOs of a log by mode (the reader names every phone mode "PH").
struct ModeCounts {
  int cw = 0, phone = 0;
  void count(const LogQso& qso);
  int total() const { return cw + phone; }
};

// What a first reading of a log's text tells before it is replayed.
struct LogOverview {
  std::string headerCall;  // CALLSIGN of the header (the last one), "" when none
  std::string claimed;     // CLAIMED-SCORE of the header, "" when none
  std::string contest;     // CONTEST of the header, "" when none
  // The QSO the log's contest year is told by: the first QSO of the year
  // most of its QSOs share (the earliest such year on a tie), so that a
  // stray date does not move the log to another year; "" when none.
  std::string firstDate, firstTime;
  ModeCounts modes;
  int qsoLines = 0;   // lines beginning "QSO:", well formed or not
  int xQsoLines = 0;  // X-QSO lines, which claim nothing
  // Every header line but the X-QSO lines: tag in capitals, value, in file
  // order.
  std::vector<std::pair<std::string, std::string>> header;
};

LogOverview overviewOf(std::string_view text);

// The date and time of the QSO of `log` that tells its contest year, as
// LogOverview's firstDate and firstTime; "" when the log has no QSO.
std::pair<std::string, std::string> yearQsoOf(const LogFile& log);

// Parses the lines of one log file.
LogFile parseLog(const std::string& path, const std::vector<std::string>& lines);

// Why `text` is no log at all, or "" when it is one (or is empty): it holds
// a NUL byte (binary data), or none of its lines begins "START-OF-LOG:" or
// "QSO:" (another format).
std::string notALogReason(std::string_view text);

// A UTF-8 byte-order mark at the start of a text, which an editor may put
// there and the log does not hold.
inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The whole text of a log file (a byte-order mark taken off), read through
// the installed platform. Throws UserError naming the file and why it cannot
// be read (no such file, permission denied, a folder, a pipe, a link loop,
// too large), and when it is no log at all (notALogReason).
std::string readLogText(const std::string& path);

// Reads and parses a log file as readLogText reads it.
LogFile readLog(const std::string& path);

// Throws UserError "PATH holds no QSO line; " + `consequence` when the log
// has no line beginning "QSO:": an empty log is the same error for every
// command that needs QSOs.
void requireQsoLines(const std::string& path, bool holdsQsos, const std::string& consequence);

}  // namespace orb::host
