#include "mult/contest_prefix.h"

#include <algorithm>

#include "mult/call_location.h"
#include "text/ascii.h"
#include "text/call_sign.h"

namespace orb::mult {

namespace {

// Longest call sign looked for in a text, and the field that holds it.
constexpr int callFieldCapacity = 12;

std::string_view cutFirst(std::string_view text, int capacity) {
  if (capacity <= 0) return {};
  return text.substr(0, std::min(text.size(), static_cast<size_t>(capacity)));
}

// Non-empty pieces of `text` between `separator`s; a plain byte loop, as
// these texts are a few characters long.
template <typename Visit>
void forEachPiece(std::string_view text, char separator, Visit visit) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != separator) ++end;
    if (end > start && !visit(text.substr(start, end - start))) return;
    start = end + 1;
  }
}

bool isSpaceOrHyphen(char c) { return c == ' ' || c == '-'; }

// The prefix functions below take an account to fill in, or null when
// only the prefix is wanted (every QSO's multiplier): one code path for
// the answer and for its explanation.
std::string prefixOfPlainCall(std::string_view call, int capacity, ContestPrefixAccount* why) {
  size_t end = call.size();
  while (end > 0 && text::isLetter(call[end - 1])) --end;
  std::string_view prefix = call.substr(0, end);
  if (why) {
    why->rule = PrefixRule::PlainCall;
    why->taken = std::string(prefix);
    why->droppedLetters = call.size() - end;
    why->cut = capacity > 0 && prefix.size() > static_cast<size_t>(capacity);
  }
  if (capacity <= 0) return {};
  if (prefix.size() > static_cast<size_t>(capacity))
    prefix = prefix.substr(prefix.size() - capacity);
  return std::string(prefix);
}

std::string prefixOfPortableCall(std::string_view call, int capacity, ContestPrefixAccount* why) {
  std::string_view parts[2];
  int count = 0;
  bool more = false;
  forEachPiece(call, '/', [&](std::string_view part) {
    if (count == 2) {
      more = true;
      return false;
    }
    parts[count++] = part;
    return count < 2 || why;  // a third part is looked for only to be named
  });
  if (why) {
    why->rule = PrefixRule::NoSecondPart;
    why->first = std::string(parts[0]);
    why->second = std::string(parts[1]);
    why->partsAfterSecond = more;
  }
  if (count < 2) return {};
  const std::string_view first = parts[0];
  const std::string_view second = parts[1];
  std::string p;
  if (text::isCallSign(second)) {
    p = std::string(cutFirst(first, callFieldCapacity));
    if (why) why->rule = PrefixRule::PrefixBeforeSlash;
  } else if (isSingleDigit(second)) {
    const std::string_view home = cutFirst(first, callFieldCapacity);
    p = replaceLastDigit(home, second[0]);
    if (why) {
      why->rule = PrefixRule::DigitAfterSlash;
      why->callArea = isAllLetters(home)       ? CallAreaChange::Unchanged
                      : p.size() > home.size() ? CallAreaChange::PutInFront
                                               : CallAreaChange::Replaced;
    }
  } else {
    p = std::string(second);
    if (why) {
      why->rule = PrefixRule::PartAfterSlash;
      why->operatingSuffix = isOperatingSuffix(second);
    }
  }
  std::string prefix(cutFirst(p, capacity));
  const bool zero = isAllLetters(p) && prefix.size() < static_cast<size_t>(std::max(capacity, 0));
  if (zero) prefix.push_back('0');
  if (why) {
    why->cut = p.size() > prefix.size() - zero;
    why->zeroAppended = zero;
    why->taken = std::move(p);
  }
  return prefix;
}

}  // namespace

bool isSingleDigit(std::string_view text) { return text.size() == 1 && text::isDigit(text[0]); }

bool isAllLetters(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), text::isLetter);
}

std::string replaceLastDigit(std::string_view text, char replacement) {
  std::string result(text);
  if (isAllLetters(text)) return result;
  for (size_t i = result.size(); i-- > 0;) {
    if (text::isDigit(result[i])) {
      result[i] = replacement;
      return result;
    }
  }
  return replacement + result;
}

CallSignKind callSignKind(std::string_view text) {
  if (!text::isCallSign(text)) return NotACall;
  return text.find('/') == std::string_view::npos ? PlainCall : PortableCall;
}

bool hasCallSignWord(std::string_view text) {
  bool found = false;
  forEachPiece(text, ' ', [&](std::string_view word) {
    found = text::isCallSign(word);
    return !found;
  });
  return found;
}

namespace {
// The call findCallForPrefix gives, as a view into `text`.
std::string_view callForPrefix(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && isSpaceOrHyphen(text[end - 1])) --end;
  size_t start = end;
  while (start > 0 && !isSpaceOrHyphen(text[start - 1])) --start;
  const std::string_view last = text.substr(start, end - start);
  if (text::isCallSign(last)) return last;

  // The one separator that ended the last word is passed over; the words
  // before it keep their hyphens.
  const std::string_view before = text.substr(0, start > 0 ? start - 1 : 0);
  std::string_view found;
  forEachPiece(before, ' ', [&](std::string_view word) {
    if (text::isCallSign(word)) found = word;
    return true;
  });
  return found;
}

// Whether `word`, a piece of `text`, is one of its space-separated words.
bool isSpaceWord(std::string_view text, std::string_view word) {
  const size_t start = static_cast<size_t>(word.data() - text.data());
  const size_t end = start + word.size();
  return (start == 0 || text[start - 1] == ' ') && (end == text.size() || text[end] == ' ');
}
}  // namespace

std::string findCallForPrefix(std::string_view text, int capacity) {
  return std::string(cutFirst(callForPrefix(text), capacity));
}

namespace {
std::string prefixOfCall(std::string_view call, CallSignKind kind, int capacity,
                         ContestPrefixAccount* why) {
  switch (kind) {
    case PlainCall:
      return prefixOfPlainCall(call, capacity, why);
    case PortableCall:
      return prefixOfPortableCall(call, capacity, why);
    case NotACall:
      break;
  }
  return {};
}

std::string prefixOfText(std::string_view text, int capacity, ContestPrefixAccount* why) {
  const std::string_view call = callForPrefix(text);
  if (call.empty()) return {};
  const std::string_view field = cutFirst(call, callFieldCapacity);
  if (why) {
    why->call = std::string(field);
    why->rule = PrefixRule::CutFromOtherWord;
  }
  // A call that is a whole word shows that the text has a call-sign word;
  // one cut from a hyphenated word does not.
  if (!isSpaceWord(text, call) && !hasCallSignWord(text)) return {};
  return prefixOfCall(field, callSignKind(field), capacity, why);
}
}  // namespace

std::string contestPrefixOfCall(std::string_view call, int capacity) {
  return contestPrefixOfCall(call, callSignKind(call), capacity);
}

std::string contestPrefixOfCall(std::string_view call, CallSignKind kind, int capacity) {
  return prefixOfCall(call, kind, capacity, nullptr);
}

std::string contestPrefixOfText(std::string_view text, int capacity) {
  return prefixOfText(text, capacity, nullptr);
}

ContestPrefixAccount explainContestPrefix(std::string_view text, int capacity) {
  ContestPrefixAccount account;
  account.prefix = prefixOfText(text, capacity, &account);
  return account;
}

}  // namespace orb::mult
