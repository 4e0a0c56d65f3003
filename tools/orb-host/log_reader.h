// Reading a log for replay: a Cabrillo file or a file of the module's own
// QSO lines (as LOGQSO writes them, with or without the ";LOG_" mark).
// Every line is accounted for: a QSO, a header line, a blank line, or a
// malformed line with its number and the reason.
#pragma once

#include <cstdint>
#include <string>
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

struct LogFile {
  std::string path;                                         // as the user gave it
  std::string headerCall;                                   // CALLSIGN of a Cabrillo header
  std::vector<std::pair<std::string, std::string>> header;  // tag, value in file order
  std::vector<LogQso> qsos;
  std::vector<MalformedLine> malformed;
};

// Parses the lines of one log file.
LogFile parseLog(const std::string& path, const std::vector<std::string>& lines);

// Reads and parses a log file through the installed platform; throws
// UserError when the file cannot be read.
LogFile readLog(const std::string& path);

}  // namespace orb::host
