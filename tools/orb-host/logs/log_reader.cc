#include "logs/log_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <tuple>

#include "base/options.h"
#include "files/host_files.h"
#include "platform/platform.h"
#include "text/ascii.h"

namespace orb::host {

namespace {

// The words of a line between separators, as views into the line. A QSO
// line has at most 14; the words past `capacity` are counted, not kept.
// Its places are left unset until a split fills them: zeroing them for
// every line of a long log cost more than the split.
struct Words {
  static constexpr size_t capacity = 16;
  struct Place {
    size_t first, size;
  };
  std::string_view line;
  Place word[capacity];
  size_t count = 0;
  std::string_view operator[](size_t i) const { return line.substr(word[i].first, word[i].size); }
};

// Bit i of the result: byte i of `bytes` (read in memory order) is `c`.
template <char c>
unsigned bytesEqual(uint64_t bytes) {
  constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Full, ones = 0x0101010101010101ull;
  const uint64_t t = bytes ^ (ones * static_cast<unsigned char>(c));
  // The high bit of each byte of t that is 0, exactly (no carry between bytes).
  const uint64_t zero = ~(((t & low7) + low7) | t | low7);
  // Every byte's high bit gathered into the top byte, byte i as bit i.
  return static_cast<unsigned>(((zero >> 7) * 0x0102040810204080ull) >> 56);
}

// The words of `text` between the separators `a` and `b`, found 64 bytes at a
// time from a mask of the bytes in words: a branch per byte would be guessed
// wrong where every word begins and ends.
template <char a, char b>
void splitWords(std::string_view text, Words& words) {
  static_assert(std::endian::native == std::endian::little, "bytes read in memory order");
  words.line = text;
  words.count = 0;
  const auto add = [&](size_t first, size_t end) {
    if (words.count < Words::capacity) words.word[words.count] = {first, end - first};
    ++words.count;
  };
  size_t first = 0;     // where the word that runs into the next block begins
  bool inWord = false;  // the block before ended inside a word
  for (size_t base = 0; base < text.size(); base += 64) {
    const size_t n = std::min<size_t>(64, text.size() - base);
    uint64_t separators = 0;  // bit i: byte base + i is a separator
    for (size_t at = 0; at < n; at += 8) {
      uint64_t bytes = 0;
      std::memcpy(&bytes, text.data() + base + at, std::min<size_t>(8, n - at));
      separators |= static_cast<uint64_t>(bytesEqual<a>(bytes) | bytesEqual<b>(bytes)) << at;
    }
    const uint64_t inText = n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
    const uint64_t word = ~separators & inText;  // bit i: byte base + i is in a word
    // A bit that differs from the one before it: a word begins or ends
    // there (past the text's end every bit is 0).
    for (uint64_t changes = word ^ (word << 1 | (inWord ? 1 : 0)); changes != 0;
         changes &= changes - 1) {
      const int bit = std::countr_zero(changes);
      if (word >> bit & 1)
        first = base + bit;
      else
        add(first, base + bit);
    }
    inWord = n == 64 && word >> 63;
  }
  if (inWord) add(first, text.size());
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
// std::isspace of the "C" locale.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!text::isDigit(c)) return false;
  return true;
}

// Letters compared in capitals, the way the reader takes modes and radios.
bool isWord(std::string_view text, std::string_view capitals) {
  return text::equalsIgnoreCase(text, capitals);
}

std::string_view trimRight(std::string_view text) {
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool isDate(std::string_view text) {
  return text.size() == 10 && text[4] == '-' && text[7] == '-' && allDigits(text.substr(0, 4)) &&
         allDigits(text.substr(5, 2)) && allDigits(text.substr(8, 2));
}

// Frequencies above this many kHz are no radio amateur's HF log.
constexpr int64_t maxKhz = 2000000;

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The checks both layouts share; the reason for refusing the fields, or "".
std::string checkFields(std::string_view freq, std::string_view date, std::string_view time,
                        LogQso& qso) {
  if (!allDigits(freq) || freq.size() > 7)
    return "frequency " + quoted(freq) + " is not a number of kHz";
  qso.khz = 0;
  for (char c : freq) qso.khz = qso.khz * 10 + (c - '0');
  if (qso.khz <= 0 || qso.khz > maxKhz) return "frequency " + quoted(freq) + " is out of range";
  if (!isDate(date)) return "date " + quoted(date) + " is not yyyy-mm-dd";
  if (time.size() != 4 || !allDigits(time)) return "time " + quoted(time) + " is not hhmm";
  qso.date.assign(date);
  qso.time.assign(time);
  return {};
}

// The module's name for a Cabrillo mode, or "" for a mode this contest has not.
std::string_view moduleMode(std::string_view mode) {
  if (isWord(mode, "CW")) return "CW";
  for (std::string_view phone : {"PH", "SSB", "USB", "LSB", "FM", "AM"})
    if (isWord(mode, phone)) return "PH";
  return {};
}

// Both halves of the exchange, call, report and exchange each, from six
// words starting at `first`.
void takeExchanges(const Words& w, size_t first, LogQso& qso) {
  qso.sentCall.assign(w[first]);
  qso.sentRst.assign(w[first + 1]);
  qso.sentExchange.assign(w[first + 2]);
  qso.receivedCall.assign(w[first + 3]);
  qso.receivedRst.assign(w[first + 4]);
  qso.receivedExchange.assign(w[first + 5]);
}

// What of a QSO line is kept: every field, or only what a log's overview
// needs (its mode, date and time), the line checked all the same.
enum class Fields { all, overview };

// "QSO: freq mo date time call rst exch call rst exch [t]"
std::string parseCabrilloQso(std::string_view line, LogQso& qso, Words& w, Fields fields) {
  splitWords<' ', '\t'>(line.substr(4), w);
  if (w.count != 10 && w.count != 11)
    return "QSO line has " + std::to_string(w.count) + (w.count == 1 ? " field" : " fields") +
           ", expected frequency, mode, date, time and two calls with report and serial";
  if (std::string reason = checkFields(w[0], w[2], w[3], qso); !reason.empty()) return reason;
  const std::string_view mode = moduleMode(w[1]);
  if (mode.empty()) return "mode " + quoted(w[1]) + " is neither CW nor phone";
  qso.mode.assign(mode);
  if (w.count == 11 && w[10] != "0" && w[10] != "1")
    return "transmitter " + quoted(w[10]) + " is neither 0 nor 1";
  if (fields == Fields::overview) return {};
  takeExchanges(w, 4, qso);
  if (w.count == 11) {
    qso.radio = w[10] == "1" ? 1 : 0;
    qso.transmitter.assign(w[10]);
  }
  return {};
}

// "QSO:<id><position> <op> LEFT|RIGHT <khz> CW|PH <date> <time> <call> 599 <nr>  <call> 599 <nr>"
std::string parseModuleQso(std::string_view line, LogQso& qso, Words& w, Fields fields) {
  splitWords<' ', ':'>(line, w);
  if (w.count != 14)
    return "module QSO line has " + std::to_string(w.count) + (w.count == 1 ? " word" : " words") +
           ", expected 14";
  size_t digits = 0;
  while (digits < w[1].size() && text::isDigit(w[1][digits])) ++digits;
  if (digits == 0) return "QSO number " + quoted(w[1]) + " does not begin with a digit";
  const bool left = isWord(w[3], "LEFT");
  if (!left && !isWord(w[3], "RIGHT"))
    return "radio " + quoted(w[3]) + " is neither LEFT nor RIGHT";
  if (std::string reason = checkFields(w[4], w[6], w[7], qso); !reason.empty()) return reason;
  const bool cw = isWord(w[5], "CW");
  if (!cw && !isWord(w[5], "PH")) return "mode " + quoted(w[5]) + " is neither CW nor PH";
  qso.mode.assign(cw ? "CW" : "PH");
  if (fields == Fields::overview) return {};
  qso.position.assign(w[1].substr(digits));
  qso.operatorId.assign(w[2]);
  qso.radio = left ? 0 : 1;
  takeExchanges(w, 8, qso);
  return {};
}

// A Cabrillo header line: a tag of letters, digits and "-", then ":".
bool splitHeader(std::string_view line, std::string& tag, std::string& value) {
  const size_t colon = line.find(':');
  if (colon == 0 || colon == std::string_view::npos) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = line[i];
    if (!text::isLetter(c) && !text::isDigit(c) && c != '-') return false;
  }
  tag.clear();
  for (size_t i = 0; i < colon; ++i) tag += text::upperAscii(line[i]);
  std::string_view rest = line.substr(colon + 1);
  const size_t first = rest.find_first_not_of(" \t");
  value.assign(first == std::string_view::npos ? std::string_view() : rest.substr(first));
  return true;
}

// A QSO line's fields from another line are not carried over.
void clearQso(LogQso& qso, int line) {
  qso.line = line;
  qso.khz = 0;
  qso.radio = 0;
  for (std::string* text :
       {&qso.mode, &qso.date, &qso.time, &qso.sentCall, &qso.sentRst, &qso.sentExchange,
        &qso.receivedCall, &qso.receivedRst, &qso.receivedExchange, &qso.operatorId, &qso.position,
        &qso.transmitter})
    text->clear();
}

bool beginsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

void readLine(int number, std::string_view text, LogLine& entry, Fields fields) {
  entry.number = number;
  entry.kind = LogLine::Kind::Blank;
  std::string_view line = trimRight(text);
  if (line.empty()) return;
  if (beginsWith(line, ";LOG_")) line.remove_prefix(5);
  LogQso& qso = entry.qso;
  std::string reason;
  Words words;
  const bool qsoLine = beginsWith(line, "QSO:");
  if (qsoLine && line.size() > 4 && isBlank(line[4])) {
    clearQso(qso, number);
    reason = parseCabrilloQso(line, qso, words, fields);
  } else if (qsoLine) {
    clearQso(qso, number);
    reason = parseModuleQso(line, qso, words, fields);
  } else if (splitHeader(line, entry.tag, entry.value)) {
    entry.kind = LogLine::Kind::Header;
    return;
  } else {
    reason = "neither a QSO line nor a Cabrillo header line";
  }
  if (reason.empty()) {
    entry.kind = LogLine::Kind::Qso;
  } else {
    entry.kind = LogLine::Kind::Malformed;
    entry.malformed = {number, std::move(reason), std::string(line), qsoLine};
  }
}

}  // namespace

void readLogLine(int number, std::string_view text, LogLine& entry) {
  readLine(number, text, entry, Fields::all);
}

LogLine readLogLine(int number, std::string_view text) {
  LogLine entry;
  readLogLine(number, text, entry);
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

LogLineReader::LogLineReader(std::string_view text)
    : text_(withoutByteOrderMark(text)), nextLf_(text_.find('\n')) {}

bool LogLineReader::next(LogLine& line) {
  std::string_view text;
  if (!nextText(text)) return false;
  readLogLine(number_, text, line);
  return true;
}

bool LogLineReader::nextText(std::string_view& line) {
  if (at_ >= text_.size()) return false;
  // The next LF is looked for once for all the lines before it, so a log
  // of CR line ends is read in one pass too.
  if (nextLf_ != std::string_view::npos && nextLf_ < at_) nextLf_ = text_.find('\n', at_);
  const size_t limit = nextLf_ == std::string_view::npos ? text_.size() : nextLf_;
  const void* cr = std::memchr(text_.data() + at_, '\r', limit - at_);
  const size_t end = cr ? static_cast<size_t>(static_cast<const char*>(cr) - text_.data()) : limit;
  line = text_.substr(at_, end - at_);
  if (end == text_.size()) {
    at_ = end;
  } else {
    const bool crlf = text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n';
    at_ = end + (crlf ? 2 : 1);
  }
  ++number_;
  return true;
}

void ModeCounts::count(const LogQso& qso) {
  if (qso.mode == "CW")
    ++cw;
  else
    ++phone;
}

namespace {

// Counts the QSOs of each year and keeps the first QSO of each.
class YearTally {
 public:
  void count(const LogQso& qso) {
    // A QSO's date is checked to begin with four digits.
    int name = 0;
    for (size_t i = 0; i < 4 && i < qso.date.size(); ++i) name = name * 10 + (qso.date[i] - '0');
    // Most QSOs share the year of the one before.
    if (!last_ || lastName_ != name) {
      last_ = &years_[name];
      lastName_ = name;
    }
    if (last_->qsos++ == 0) {
      last_->date = qso.date;
      last_->time = qso.time;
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
  std::map<int, Year> years_;  // std::map keeps its elements in place
  Year* last_ = nullptr;
  int lastName_ = 0;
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
  for (std::string_view lineText; reader.nextText(lineText);) {
    readLine(reader.number(), lineText, line, Fields::overview);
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
