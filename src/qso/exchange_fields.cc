#include "qso/exchange_fields.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "qso/words.h"
#include "text/ascii.h"
#include "text/call_sign.h"
#include "text/words.h"

namespace orb::qso {

namespace {

std::string bounded(std::string_view text, int capacity) {
  return text::copyBounded(text, capacity);
}

// Three digits read from right to left form a number from 111 to 995.
bool isReportDigits(std::string_view digits) {
  if (digits.size() != 3 || !text::isAllDigits(digits)) return false;
  const int backwards = (digits[2] - '0') * 100 + (digits[1] - '0') * 10 + (digits[0] - '0');
  return backwards >= 111 && backwards <= 995;
}

bool isSerialWord(std::string_view word) {
  return !word.empty() && word.size() <= 5 && std::all_of(word.begin(), word.end(), text::isDigit);
}

// Both look at a text whose macro markers are already removed.
std::string_view callOfUnmarked(std::string_view unmarked) {
  return lastWordWhere(unmarked, text::isCallSign);
}
std::string_view serialOfUnmarked(std::string_view unmarked) {
  const std::string_view candidate = lastWordWhere(unmarked, isSerialWord);
  return candidate == "000" ? std::string_view() : candidate;
}

// The kinds of character the word walk tells apart, one table lookup each.
// A byte no call sign holds (text::isCallSignCharacter) is OtherKind.
enum : uint8_t { DigitKind = 1, LetterKind = 2, SlashKind = 4, BlankKind = 8, OtherKind = 16 };
static_assert(LetterKind >> 1 == DigitKind);
constexpr std::array<uint8_t, 256> wordCharKinds = [] {
  std::array<uint8_t, 256> kinds{};
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    kinds[c] = text::isDigit(ch)    ? DigitKind
               : text::isLetter(ch) ? LetterKind
               : ch == '/'          ? SlashKind
               : isSpace(ch)        ? BlankKind
               : ch == '-'          ? 0
                                    : OtherKind;
  }
  return kinds;
}();

bool hasSerialMacro(std::string_view text) { return text.find('^') != std::string_view::npos; }

// What a text holds of "<" or ">" and of "-", read eight characters at a
// time. "<" and ">" differ only in bit 0x02, so a character c is one of
// them when c | 0x02 is ">".
struct TextMarks {
  bool markers = false;
  bool hyphen = false;
};
TextMarks marksOf(std::string_view text) {
  TextMarks marks;
  if (text.size() < 8) {
    for (const char c : text) {
      marks.markers = marks.markers || (c | 0x02) == '>';
      marks.hyphen = marks.hyphen || c == '-';
    }
    return marks;
  }
  constexpr uint64_t ones = 0x0101010101010101u;
  const auto hasZeroByte = [](uint64_t x) { return (x - ones) & ~x & (ones * 0x80); };
  uint64_t markers = 0, hyphens = 0;
  const auto read = [&](size_t at) {
    uint64_t chunk;
    std::memcpy(&chunk, text.data() + at, sizeof chunk);
    markers |= hasZeroByte((chunk | ones * 0x02) ^ (ones * '>'));
    hyphens |= hasZeroByte(chunk ^ (ones * '-'));
  };
  for (size_t at = 0; at + 8 < text.size(); at += 8) read(at);
  read(text.size() - 8);  // the last eight, overlapping the chunks before
  marks.markers = markers != 0;
  marks.hyphen = hyphens != 0;
  return marks;
}

bool hasMarkerCharacter(std::string_view text) { return marksOf(text).markers; }

// The text without macro markers; a text without "<" and ">" is its own
// result and is not copied.
std::string_view unmarked(std::string_view text, std::string& storage) {
  if (!hasMarkerCharacter(text)) return text;
  storage = text::removeMacroMarkers(text);
  return storage;
}

}  // namespace

std::string findCall(std::string_view text, int capacity) {
  std::string storage;
  return bounded(callOfUnmarked(unmarked(text, storage)), capacity);
}

std::string findRst(std::string_view text, int capacity) {
  std::string_view report = lastWordWhere(text, [](std::string_view word) {
    return word.size() == 4 && word[3] == 'R' && isReportDigits(word.substr(0, 3));
  });
  if (!report.empty())
    report = report.substr(0, 3);
  else
    report = lastWordWhere(text, isReportDigits);
  return bounded(report.empty() ? std::string_view("599") : report, capacity);
}

std::string findSerial(std::string_view text, int capacity) {
  std::string storage;
  return bounded(serialOfUnmarked(unmarked(text, storage)), capacity);
}

bool hasSerial(std::string_view text) {
  return hasSerialMacro(text) || !findSerial(text, 5).empty();
}

ExchangeWords::ExchangeWords(std::string_view text, Wanted wanted) : text_(text) {
  const TextMarks marks = marksOf(text);
  marked_ = marks.markers;
  hyphenated_ = marks.hyphen;
  const std::string_view words = marked_ ? (unmarked_ = text::removeMacroMarkers(text)) : text;
  // One walk from the last word back until both are decided; each is the
  // last word of its kind, as the single extractors find it. Each word is
  // read once, its shape taken as it is passed over. A serial word is all
  // digits and hence never a call sign, so it is not tested as one.
  bool callFound = wanted == SerialOnly, serialFound = false;
  size_t end = words.size();
  while (end > 0 && !(callFound && serialFound)) {
    while (end > 0 && isSpace(words[end - 1])) --end;
    if (end == 0) break;
    size_t start = end;
    unsigned seen = 0, notDigit = 0, letterBeforeDigit = 0, next = 0;
    for (; start > 0; --start) {
      const unsigned kind = wordCharKinds[static_cast<unsigned char>(words[start - 1])];
      if (kind & BlankKind) break;
      seen |= kind;
      notDigit |= kind ^ DigitKind;
      letterBeforeDigit |= (kind >> 1) & next;  // a letter, and a digit after it
      next = kind & DigitKind;
    }
    const bool allDigits = notDigit == 0;
    const bool hasSlash = (seen & SlashKind) != 0;
    const std::string_view word = words.substr(start, end - start);
    if (allDigits && word.size() <= 5) {  // a serial word
      if (!serialFound) serial_ = word == "000" ? std::string_view() : word;
      serialFound = true;
    } else if (!callFound && (seen & OtherKind) == 0 &&
               text::hasCallSignShape(word.size(), text::isDigit(word.back()), hasSlash,
                                      letterBeforeDigit != 0)) {
      call_ = word;
      callIsPortable_ = hasSlash;
      callFound = true;
    }
    end = start;
  }
}

bool ExchangeWords::hasSerial() const { return !serial_.empty() || hasSerialMacro(text_); }

}  // namespace orb::qso
