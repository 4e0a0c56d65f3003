// The shape of a call sign, as the exchange readers and the prefix rules
// recognise one.
#pragma once

#include <cstddef>
#include <string_view>

namespace orb::text {

// Only ASCII letters, digits, "/" and "-"; 3 to 10 characters; contains "/"
// or does not end in a digit; some letter is immediately followed by a digit.
bool isCallSign(std::string_view word);
// A byte a call sign may hold: an ASCII letter or digit, "/" or "-".
bool isCallSignCharacter(char c);
// The same rule on what a caller that walks the word anyway has seen of it,
// once it has found every byte to be one a call sign may hold.
inline bool hasCallSignShape(size_t size, bool endsInDigit, bool hasSlash, bool letterBeforeDigit) {
  return size >= 3 && size <= 10 && (hasSlash || !endsInDigit) && letterBeforeDigit;
}

}  // namespace orb::text
