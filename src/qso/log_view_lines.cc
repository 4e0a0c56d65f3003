/*
 * Rewrites a QSO line of the log view as a Cabrillo line or a restart line. Both conversions look
 * for "QSO:" first, then cut the line into numbered words and pick theirs by position, with keep
 * limiting the calls, reports and serials. The Cabrillo line is laid out in columns by the two
 * padding helpers. The restart line is joined by commas, and building it also updates the caller's
 * radio parameters.
 */
#include "qso/log_view_lines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "qso/words.h"
#include "text/ascii.h"
#include "text/words.h"

namespace orb::qso {

namespace {

// Word numbers of a QSO line cut at blanks and ":".
enum QsoWord {
  // Words 0 to 2 are not used here. The numbers run on from 3, so WordCount is 14 and sizes the
  // array of qsoWords. A time written as 12:00 would count as two words and shift all later ones.
  RadioWord = 3,
  FrequencyWord,
  ModeWord,
  DateWord,
  TimeWord,
  SentCallWord,
  SentReportWord,
  SentSerialWord,
  ReceivedCallWord,
  ReceivedReportWord,
  ReceivedSerialWord,
  WordCount
};

// Words 0..13 of the line; a word the line lacks is empty.
std::array<std::string_view, WordCount> qsoWords(std::string_view line) {
  std::array<std::string_view, WordCount> words{};
  WordCursor<isLogLineSeparator> cursor(line);
  for (auto& word : words)
    if (!cursor.next(word)) break;
  return words;
}

std::string_view keep(std::string_view word, size_t length) { return word.substr(0, length); }

// Callers cut the word first, so only a word that is exactly 5NN after the cut, in any case,
// becomes 599.
std::string_view report(std::string_view word) {
  return text::equalsIgnoreCase(word, "5NN") ? std::string_view("599") : word;
}

// A text wider than the column is appended whole and pushes the later columns right: a
// seven-character frequency in its column of 5 moves them by two.
void rightAligned(std::string& line, std::string_view text, size_t width) {
  if (text.size() < width) line.append(width - text.size(), ' ');
  line.append(text);
}

void padded(std::string& line, std::string_view text, size_t width) {
  line.append(text);
  if (text.size() < width) line.append(width - text.size(), ' ');
}

// The product is formed in 64 bits because 2147484 kHz already exceeds the 32-bit range in Hz; it
// is then held at 2147483647.
int32_t hzOfKhz(int32_t khz) {
  const int64_t hz = int64_t{khz} * 1000;
  return static_cast<int32_t>(std::clamp<int64_t>(hz, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::string cabrilloLine(std::string_view qsoLine) {
  std::string line;
  if (qsoLine.find("QSO:") == std::string_view::npos) return line;
  const auto words = qsoWords(qsoLine);
  line.reserve(80);
  line.append("QSO: ");
  // A missing word leaves its blanks (the padding of an empty text), except
  // the received report, which stands for 599.
  rightAligned(line, keep(words[FrequencyWord], 7), 5);
  line.append(" ").append(words[ModeWord]);
  line.append(" ").append(words[DateWord]);
  line.append(" ").append(words[TimeWord]);
  line.append(" ");
  padded(line, keep(words[SentCallWord], 12), 10);
  line.append(" ");
  rightAligned(line, report(keep(words[SentReportWord], 5)), 3);
  line.append(" ");
  rightAligned(line, keep(words[SentSerialWord], 5), 4);
  line.append(" ");
  padded(line, keep(words[ReceivedCallWord], 10), 10);
  line.append(" ");
  const std::string_view receivedReport = words[ReceivedReportWord].empty()
                                              ? std::string_view("599")
                                              : report(keep(words[ReceivedReportWord], 4));
  rightAligned(line, receivedReport, 3);
  line.append(" ");
  rightAligned(line, keep(words[ReceivedSerialWord], 5), 5);
  line.append(" ");
  return line;
}

std::string restartLine(std::string_view qsoLine, RadioParams& radio) {
  std::string line;
  if (qsoLine.find("QSO:") == std::string_view::npos) return line;
  const auto words = qsoWords(qsoLine);
  // Any word other than LEFT, a missing one included, selects radio 1.
  const int32_t radioIndex = text::equalsIgnoreCase(words[RadioWord], "LEFT") ? 0 : 1;
  const int32_t frequencyKhz = text::readLeadingInt(words[FrequencyWord]);
  const std::string band = std::to_string(bandOfKhz(frequencyKhz));
  const std::string_view call = keep(words[ReceivedCallWord], 12);

  line.reserve(64);
  line.append(words[RadioWord]).append(",");
  line.append(band).append(",");
  line.append(words[ModeWord]).append(",");
  // On band 20, W1AW with report 599 and serial 002 adds "W1AW_20,W1AW 599 002".
  line.append(call).append("_").append(band).append(",");
  line.append(call).append(" ");
  // Unlike in cabrilloLine, 5NN stays as written and a missing report stays empty.
  line.append(keep(words[ReceivedReportWord], 3)).append(" ");
  line.append(keep(words[ReceivedSerialWord], 5));

  setRadioLogParams(radio, radioIndex, keep(words[ModeWord], 2), hzOfKhz(frequencyKhz));
  return line;
}

}  // namespace orb::qso
