#include "logs/logged_reports.h"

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

}  // namespace

std::string withLoggedReports(const std::string& moduleLine, const LogQso& qso) {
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
  return line;
}

}  // namespace orb::host
