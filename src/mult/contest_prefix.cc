#include "mult/contest_prefix.h"

#include <algorithm>
#include <vector>

#include "mult/text_utils.h"

namespace orb::mult {

namespace {

// Longest call sign looked for in a text, and the field that holds it.
constexpr int callFieldCapacity = 12;

std::string_view cutFirst(std::string_view text, int capacity) {
  if (capacity <= 0) return {};
  return text.substr(0, std::min(text.size(), static_cast<size_t>(capacity)));
}

// Non-empty pieces of `text` between any of `separators`.
template <typename Visit>
void forEachPiece(std::string_view text, std::string_view separators, Visit visit) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start && !visit(text.substr(start, end - start))) return;
    start = end + 1;
  }
}

bool isSpaceOrHyphen(char c) { return c == ' ' || c == '-'; }

std::string prefixOfPlainCall(std::string_view call, int capacity) {
  size_t end = call.size();
  while (end > 0 && isLetter(call[end - 1])) --end;
  std::string_view prefix = call.substr(0, end);
  if (capacity <= 0) return {};
  if (prefix.size() > static_cast<size_t>(capacity)) prefix = prefix.substr(prefix.size() - capacity);
  return std::string(prefix);
}

std::string prefixOfPortableCall(std::string_view call, int capacity) {
  std::string_view parts[2];
  int count = 0;
  forEachPiece(call, "/", [&](std::string_view part) {
    parts[count++] = part;
    return count < 2;
  });
  if (count < 2) return {};
  const std::string_view first = parts[0];
  const std::string_view second = parts[1];
  std::string p;
  if (isCallSign(second))
    p = std::string(cutFirst(first, callFieldCapacity));
  else if (isSingleDigit(second))
    p = replaceLastDigit(cutFirst(first, callFieldCapacity), second[0]);
  else
    p = std::string(second);
  std::string prefix(cutFirst(p, capacity));
  if (isAllLetters(p) && prefix.size() < static_cast<size_t>(std::max(capacity, 0)))
    prefix.push_back('0');
  return prefix;
}

}  // namespace

bool isSingleDigit(std::string_view text) { return text.size() == 1 && isDigit(text[0]); }

bool isAllLetters(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), isLetter);
}

std::string replaceLastDigit(std::string_view text, char replacement) {
  std::string result(text);
  if (isAllLetters(text)) return result;
  for (size_t i = result.size(); i-- > 0;) {
    if (isDigit(result[i])) {
      result[i] = replacement;
      return result;
    }
  }
  return replacement + result;
}

CallSignKind callSignKind(std::string_view text) {
  if (!isCallSign(text)) return NotACall;
  return text.find('/') == std::string_view::npos ? PlainCall : PortableCall;
}

bool hasCallSignWord(std::string_view text) {
  bool found = false;
  forEachPiece(text, " ", [&](std::string_view word) {
    found = isCallSign(word);
    return !found;
  });
  return found;
}

std::string findCallForPrefix(std::string_view text, int capacity) {
  size_t end = text.size();
  while (end > 0 && isSpaceOrHyphen(text[end - 1])) --end;
  size_t start = end;
  while (start > 0 && !isSpaceOrHyphen(text[start - 1])) --start;
  const std::string_view last = text.substr(start, end - start);
  if (isCallSign(last)) return std::string(cutFirst(last, capacity));

  // The one separator that ended the last word is passed over; the words
  // before it keep their hyphens.
  const std::string_view before = text.substr(0, start > 0 ? start - 1 : 0);
  std::vector<std::string_view> words;
  forEachPiece(before, " ", [&](std::string_view word) {
    words.push_back(word);
    return true;
  });
  for (auto word = words.rbegin(); word != words.rend(); ++word)
    if (isCallSign(*word)) return std::string(cutFirst(*word, capacity));
  return {};
}

std::string contestPrefixOfCall(std::string_view call, int capacity) {
  switch (callSignKind(call)) {
    case PlainCall:
      return prefixOfPlainCall(call, capacity);
    case PortableCall:
      return prefixOfPortableCall(call, capacity);
    case NotACall:
      break;
  }
  return {};
}

std::string contestPrefixOfText(std::string_view text, int capacity) {
  if (!hasCallSignWord(text)) return {};
  return contestPrefixOfCall(findCallForPrefix(text, callFieldCapacity), capacity);
}

}  // namespace orb::mult
