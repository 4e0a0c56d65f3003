// The shape of a call sign, as the exchange readers and the prefix rules
// recognise one.
#pragma once

#include <cstddef>
#include <string_view>

namespace orb::text {

// 3 to 10 characters; contains "/" or does not end in a digit; some letter is
// immediately followed by a digit.
bool isCallSign(std::string_view word);
// The same rule on what a caller that walks the word anyway has seen of it.
inline bool hasCallSignShape(size_t size, bool endsInDigit, bool hasSlash, bool letterBeforeDigit) {
  return size >= 3 && size <= 10 && (hasSlash || !endsInDigit) && letterBeforeDigit;
}

}  // namespace orb::text
