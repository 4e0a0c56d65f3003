#include "logs/log_reader.h"

#include <cctype>
#include <map>
#include <tuple>

#include "base/options.h"
#include "files/host_files.h"
#include "platform/platform.h"

namespace orb::host {

namespace {

std::vector<std::string> splitWords(const std::string& text, const std::string& separators) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (separators.find(c) != std::string::npos) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool allDigits(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (!std::isdigit(c)) return false;
  return true;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string trimRight(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

bool isDate(const std::string& text) {
  return text.size() == 10 && text[4] == '-' && text[7] == '-' && allDigits(text.substr(0, 4)) &&
         allDigits(text.substr(5, 2)) && allDigits(text.substr(8, 2));
}

// Frequencies above this many kHz are no radio amateur's HF log.
constexpr int64_t maxKhz = 2000000;

// The checks both layouts share; the reason for refusing the fields, or "".
std::string checkFields(const std::string& freq, const std::string& date, const std::string& time,
                        LogQso& qso) {
  if (!allDigits(freq) || freq.size() > 7)
    return "frequency \"" + freq + "\" is not a number of kHz";
  qso.khz = std::stoll(freq);
  if (qso.khz <= 0 || qso.khz > maxKhz) return "frequency \"" + freq + "\" is out of range";
  if (!isDate(date)) return "date \"" + date + "\" is not yyyy-mm-dd";
  if (time.size() != 4 || !allDigits(time)) return "time \"" + time + "\" is not hhmm";
  qso.date = date;
  qso.time = time;
  return {};
}

// The module's name for a Cabrillo mode, or "" for a mode this contest has not.
std::string moduleMode(const std::string& cabrilloMode) {
  const std::string mode = upper(cabrilloMode);
  if (mode == "CW") return "CW";
  if (mode == "PH" || mode == "SSB" || mode == "USB" || mode == "LSB" || mode == "FM" ||
      mode == "AM")
    return "PH";
  return {};
}

// Both halves of the exchange, call, report and exchange each, from six
// words starting at `first`.
void takeExchanges(const std::vector<std::string>& w, size_t first, LogQso& qso) {
  qso.sentCall = w[first];
  qso.sentRst = w[first + 1];
  qso.sentExchange = w[first + 2];
  qso.receivedCall = w[first + 3];
  qso.receivedRst = w[first + 4];
  qso.receivedExchange = w[first + 5];
}

// "QSO: freq mo date time call rst exch call rst exch [t]"
std::string parseCabrilloQso(const std::string& line, LogQso& qso) {
  const std::vector<std::string> w = splitWords(line.substr(4), " \t");
  if (w.size() != 10 && w.size() != 11)
    return "QSO line has " + std::to_string(w.size()) +
           " fields, expected frequency, mode, date, time and two calls with report and serial";
  if (std::string reason = checkFields(w[0], w[2], w[3], qso); !reason.empty()) return reason;
  qso.mode = moduleMode(w[1]);
  if (qso.mode.empty()) return "mode \"" + w[1] + "\" is neither CW nor phone";
  takeExchanges(w, 4, qso);
  if (w.size() == 11) {
    if (w[10] != "0" && w[10] != "1") return "transmitter \"" + w[10] + "\" is neither 0 nor 1";
    qso.radio = w[10] == "1" ? 1 : 0;
    qso.transmitter = w[10];
  }
  return {};
}

// "QSO:<id><position> <op> LEFT|RIGHT <khz> CW|PH <date> <time> <call> 599 <nr>  <call> 599 <nr>"
std::string parseModuleQso(const std::string& line, LogQso& qso) {
  const std::vector<std::string> w = splitWords(line, " :");
  if (w.size() != 14)
    return "module QSO line has " + std::to_string(w.size()) + " words, expected 14";
  size_t digits = 0;
  while (digits < w[1].size() && std::isdigit(static_cast<unsigned char>(w[1][digits]))) ++digits;
  if (digits == 0) return "QSO number \"" + w[1] + "\" does not begin with a digit";
  qso.position = w[1].substr(digits);
  qso.operatorId = w[2];
  const std::string radio = upper(w[3]);
  if (radio != "LEFT" && radio != "RIGHT")
    return "radio \"" + w[3] + "\" is neither LEFT nor RIGHT";
  qso.radio = radio == "LEFT" ? 0 : 1;
  if (std::string reason = checkFields(w[4], w[6], w[7], qso); !reason.empty()) return reason;
  const std::string mode = upper(w[5]);
  if (mode != "CW" && mode != "PH") return "mode \"" + w[5] + "\" is neither CW nor PH";
  qso.mode = mode;
  takeExchanges(w, 8, qso);
  return {};
}

// A Cabrillo header line: a tag of letters, digits and "-", then ":".
bool splitHeader(const std::string& line, std::string& tag, std::string& value) {
  const size_t colon = line.find(':');
  if (colon == 0 || colon == std::string::npos) return false;
  for (size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (!std::isalnum(c) && c != '-') return false;
  }
  tag = upper(line.substr(0, colon));
  value = line.substr(colon + 1);
  const size_t first = value.find_first_not_of(" \t");
  value = first == std::string::npos ? "" : value.substr(first);
  return true;
}

}  // namespace

LogLine readLogLine(int number, std::string_view text) {
  LogLine entry;
  entry.number = number;
  std::string line = trimRight(std::string(text));
  if (line.empty()) return entry;
  if (line.rfind(";LOG_", 0) == 0) line = line.substr(5);
  LogQso& qso = entry.qso;
  qso.line = number;
  std::string reason;
  if (line.rfind("QSO:", 0) == 0 && line.size() > 4 && (line[4] == ' ' || line[4] == '\t')) {
    reason = parseCabrilloQso(line, qso);
  } else if (line.rfind("QSO:", 0) == 0) {
    reason = parseModuleQso(line, qso);
  } else if (splitHeader(line, entry.tag, entry.value)) {
    entry.kind = LogLine::Kind::Header;
    return entry;
  } else {
    reason = "neither a QSO line nor a Cabrillo header line";
  }
  if (reason.empty()) {
    entry.kind = LogLine::Kind::Qso;
  } else {
    entry.kind = LogLine::Kind::Malformed;
    entry.malformed = {number, reason, line, line.rfind("QSO:", 0) == 0};
  }
  return entry;
}

namespace {

std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.substr(0, byteOrderMark.size()) == byteOrderMark)
    text.remove_prefix(byteOrderMark.size());
  return text;
}

bool beginsQsoLine(std::string_view line) {
  if (line.substr(0, 5) == ";LOG_") line.remove_prefix(5);
  return line.substr(0, 4) == "QSO:";
}

}  // namespace

LogLineReader::LogLineReader(std::string_view text) : rest_(withoutByteOrderMark(text)) {}

bool LogLineReader::next(LogLine& line) {
  if (rest_.empty()) return false;
  const size_t end = rest_.find_first_of("\r\n");
  const std::string_view text = rest_.substr(0, end);
  if (end == std::string_view::npos) {
    rest_ = {};
  } else {
    const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crlf ? 2 : 1));
  }
  line = readLogLine(++number_, text);
  return true;
}

void ModeCounts::count(const LogQso& qso) {
  if (qso.mode == "CW")
    ++cw;
  else
    ++phone;
}

ModeCounts countModes(const LogFile& log) {
  ModeCounts modes;
  for (const LogQso& qso : log.qsos) modes.count(qso);
  return modes;
}

namespace {

// Counts the QSOs of each year and keeps the first QSO of each.
class YearTally {
 public:
  void count(const LogQso& qso) {
    Year& year = years_[qso.date.substr(0, 4)];
    if (year.qsos++ == 0) {
      year.date = qso.date;
      year.time = qso.time;
    }
  }
  // The first QSO of the year of most QSOs; of equal ones the earliest year.
  std::pair<std::string, std::string> yearQso() const {
    const Year* best = nullptr;
    for (const auto& [name, year] : years_)
      if (!best || year.qsos > best->qsos) best = &year;
    return best ? std::make_pair(best->date, best->time) : std::make_pair("", "");
  }

 private:
  struct Year {
    int qsos = 0;
    std::string date, time;
  };
  std::map<std::string, Year> years_;
};

}  // namespace

std::pair<std::string, std::string> yearQsoOf(const LogFile& log) {
  YearTally years;
  for (const LogQso& qso : log.qsos) years.count(qso);
  return years.yearQso();
}

LogOverview overviewOf(std::string_view text) {
  LogOverview overview;
  YearTally years;
  LogLineReader reader(text);
  LogLine line;
  while (reader.next(line)) {
    if (line.kind == LogLine::Kind::Qso) {
      overview.modes.count(line.qso);
      years.count(line.qso);
    }
    if (line.kind == LogLine::Kind::Qso ||
        (line.kind == LogLine::Kind::Malformed && line.malformed.qsoLine))
      ++overview.qsoLines;
    if (line.kind != LogLine::Kind::Header) continue;
    if (line.tag == "X-QSO")
      ++overview.xQsoLines;
    else
      overview.header.emplace_back(line.tag, line.value);
    if (line.tag == "CALLSIGN") overview.headerCall = line.value;
    if (line.tag == "CLAIMED-SCORE") overview.claimed = line.value;
    if (line.tag == "CONTEST") overview.contest = line.value;
  }
  std::tie(overview.firstDate, overview.firstTime) = years.yearQso();
  return overview;
}

namespace {

void addLine(LogFile& log, LogLine entry) {
  switch (entry.kind) {
    case LogLine::Kind::Blank:
      break;
    case LogLine::Kind::Header:
      if (entry.tag == "CALLSIGN") log.headerCall = entry.value;
      if (entry.tag == "X-QSO") log.xQsos.push_back({entry.number, "X-QSO: " + entry.value});
      log.header.emplace_back(std::move(entry.tag), std::move(entry.value));
      break;
    case LogLine::Kind::Qso:
      log.qsos.push_back(std::move(entry.qso));
      break;
    case LogLine::Kind::Malformed:
      log.malformed.push_back(std::move(entry.malformed));
      break;
  }
}

}  // namespace

LogFile parseLog(const std::string& path, const std::vector<std::string>& lines) {
  LogFile log;
  log.path = path;
  for (size_t i = 0; i < lines.size(); ++i)
    addLine(log, readLogLine(static_cast<int>(i) + 1,
                             i == 0 ? withoutByteOrderMark(lines[i]) : lines[i]));
  return log;
}

bool holdsQsoLines(const LogFile& log) {
  if (!log.qsos.empty()) return true;
  for (const MalformedLine& bad : log.malformed)
    if (bad.qsoLine) return true;
  return false;
}

std::string notALogReason(std::string_view text) {
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
    return "it holds binary data (a NUL byte at byte " + std::to_string(nul + 1) + ")";
  text = withoutByteOrderMark(text);
  bool blank = true;
  for (std::string_view rest = text; !rest.empty();) {
    const size_t end = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    blank = false;
    if (beginsQsoLine(line) || line.substr(0, 13) == "START-OF-LOG:") return {};
  }
  if (blank) return {};
  return "none of its lines begins with START-OF-LOG: or QSO: (another file format?)";
}

namespace {

[[noreturn]] void failToRead(const std::string& path) {
  const std::string reason = unreadableReason(path);
  throw UserError("cannot read log file " + path + ": " +
                  (reason.empty() ? "it could not be read" : reason));
}

void refuseNonLog(const std::string& path, std::string_view text) {
  if (const std::string reason = notALogReason(text); !reason.empty())
    throw UserError(path + " is not a Cabrillo log: " + reason);
}

}  // namespace

std::string readLogText(const std::string& path) {
  if (platform::current().isTooLargeToRead(path)) failToRead(path);
  auto text =
      withMemoryFor("read log file " + path, [&] { return platform::current().readText(path); });
  if (!text) failToRead(path);
  refuseNonLog(path, *text);
  if (text->compare(0, byteOrderMark.size(), byteOrderMark) == 0)
    text->erase(0, byteOrderMark.size());
  return std::move(*text);
}

LogFile readLog(const std::string& path) {
  const std::string text = readLogText(path);
  return withMemoryFor("hold the QSOs of log file " + path, [&] {
    LogFile log;
    log.path = path;
    LogLineReader reader(text);
    LogLine entry;
    while (reader.next(entry)) addLine(log, std::move(entry));
    return log;
  });
}

void requireQsoLines(const std::string& path, bool holdsQsos, const std::string& consequence) {
  if (!holdsQsos) throw UserError(path + " holds no QSO line; " + consequence);
}

}  // namespace orb::host
