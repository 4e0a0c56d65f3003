#include "text/call_sign.h"

#include <algorithm>

#include "text/ascii.h"

namespace orb::text {

bool isCallSignCharacter(char c) { return isLetter(c) || isDigit(c) || c == '/' || c == '-'; }

bool isCallSign(std::string_view word) {
  if (word.size() < 3 || word.size() > 10) return false;
  // Anything else (a control byte, punctuation, a byte of a UTF-8 text)
  // would reach prefixes, keys and the stored lines as part of a call.
  if (!std::all_of(word.begin(), word.end(), isCallSignCharacter)) return false;
  // Plain loops, each only when it can decide: this runs for every word of
  // every exchange. A "/" matters only to a word that ends in a digit.
  const bool endsInDigit = isDigit(word.back());
  const bool hasSlash = endsInDigit && std::find(word.begin(), word.end(), '/') != word.end();
  if (endsInDigit && !hasSlash) return false;
  bool letterBeforeDigit = false;
  for (size_t i = 0; i + 1 < word.size() && !letterBeforeDigit; ++i)
    letterBeforeDigit = isLetter(word[i]) && isDigit(word[i + 1]);
  return hasCallSignShape(word.size(), endsInDigit, hasSlash, letterBeforeDigit);
}

}  // namespace orb::text
