// ASCII letters, digits and case: "without regard to case" everywhere in the
// module means the ASCII upper-cased texts compared byte by byte. Bytes above
// 127 are neither letters nor digits.
#pragma once

#include <string>
#include <string_view>

namespace orb::text {

constexpr bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string toUpperAscii(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// <0, 0, >0 like memcmp over the upper-cased texts (shorter first on a tie).
int compareIgnoreCase(std::string_view a, std::string_view b);
struct LessIgnoreCase {
  bool operator()(std::string_view a, std::string_view b) const {
    return compareIgnoreCase(a, b) < 0;
  }
};

}  // namespace orb::text
