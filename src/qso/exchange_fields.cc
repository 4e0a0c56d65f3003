#include "qso/exchange_fields.h"

#include <algorithm>

#include "mult/text_utils.h"
#include "qso/words.h"

namespace orb::qso {

namespace {

std::string bounded(std::string_view text, int capacity) {
  return mult::copyBounded(text, capacity);
}

// Three digits read from right to left form a number from 111 to 995.
bool isReportDigits(std::string_view digits) {
  if (digits.size() != 3 || !mult::isAllDigits(digits)) return false;
  const int backwards = (digits[2] - '0') * 100 + (digits[1] - '0') * 10 + (digits[0] - '0');
  return backwards >= 111 && backwards <= 995;
}

bool isSerialWord(std::string_view word) { return word.size() <= 5 && mult::isAllDigits(word); }

// Both look at a text whose macro markers are already removed.
std::string_view callOfUnmarked(std::string_view unmarked) {
  return lastWordWhere(unmarked, mult::isCallSign);
}
std::string_view serialOfUnmarked(std::string_view unmarked) {
  const std::string_view candidate = lastWordWhere(unmarked, isSerialWord);
  return candidate == "000" ? std::string_view() : candidate;
}

bool hasSerialMacro(std::string_view text) { return text.find('^') != std::string_view::npos; }

// The text without macro markers; a text without "<" and ">" is its own
// result and is not copied.
std::string_view unmarked(std::string_view text, std::string& storage) {
  const bool marked =
      std::any_of(text.begin(), text.end(), [](char c) { return c == '<' || c == '>'; });
  if (!marked) return text;
  storage = mult::removeMacroMarkers(text);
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

ExchangeWords::ExchangeWords(std::string_view text) {
  const std::string_view words = unmarked(text, unmarked_);
  call_ = callOfUnmarked(words);
  serial_ = serialOfUnmarked(words).substr(0, 5);
  hasSerial_ = hasSerialMacro(text) || !serial_.empty();
}

}  // namespace orb::qso
