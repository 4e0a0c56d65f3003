#include "logs/logged_reports.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "text/ascii.h"

namespace orb::host {

namespace {

struct Word {
  size_t at = 0, size = 0;
};

std::vector<Word> wordsOf(const std::string& line) {
  std::vector<Word> words;
  for (size_t i = 0; i < line.size();) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    const size_t end = line.find(' ', i);
    const size_t stop = end == std::string::npos ? line.size() : end;
    words.push_back({i, stop - i});
    i = stop;
  }
  return words;
}

constexpr const char* moduleReport = "599";
constexpr size_t sentCallWord = 7;
// The widest call the module's line and the Cabrillo column take.
constexpr size_t longestCall = 12;

// The call the QSO was sent with, when the module holds `moduleCall` as its
// base call: "EA8/DL2ORB" for "DL2ORB". Empty when the module's call is the
// logged one or none of its pieces, or the logged one is no plain call text.
std::string portableFormOf(const std::string& logged, const std::string& moduleCall) {
  if (logged.size() > longestCall || logged.find('/') == std::string::npos ||
      text::equalsIgnoreCase(logged, moduleCall))
    return "";
  for (char c : logged)
    if (!text::isLetter(c) && !text::isDigit(c) && c != '/' && c != '-') return "";
  for (size_t from = 0; from <= logged.size();) {
    const size_t slash = std::min(logged.find('/', from), logged.size());
    if (text::equalsIgnoreCase(std::string_view(logged).substr(from, slash - from), moduleCall))
      return text::toUpperAscii(logged);
    from = slash + 1;
  }
  return "";
}

}  // namespace

std::string withLoggedFields(const std::string& moduleLine, const LogQso& qso) {
  const std::vector<Word> words = wordsOf(moduleLine);
  auto text = [&](size_t index) { return moduleLine.substr(words[index].at, words[index].size); };
  // QSO:id op radio kHz mode date time | call 599 [serial] | call 599 [serial]
  if (words.size() < sentCallWord + 4 || text(sentCallWord + 1) != moduleReport) return moduleLine;
  const size_t last = words.size() - 1;
  size_t received = 0;  // the received report's word
  if (text(last) == moduleReport && text::equalsIgnoreCase(text(last - 1), qso.receivedCall))
    received = last;
  else if (text(last - 1) == moduleReport &&
           text::equalsIgnoreCase(text(last - 2), qso.receivedCall))
    received = last - 1;
  if (received <= sentCallWord + 2) return moduleLine;
  std::string line = moduleLine;
  // The later word first, so that the earlier one's place still holds.
  line.replace(words[received].at, words[received].size, qso.receivedRst);
  line.replace(words[sentCallWord + 1].at, words[sentCallWord + 1].size, qso.sentRst);
  const std::string portable = portableFormOf(qso.sentCall, text(sentCallWord));
  if (!portable.empty()) line.replace(words[sentCallWord].at, words[sentCallWord].size, portable);
  return line;
}

}  // namespace orb::host
