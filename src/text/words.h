// The host's texts taken apart: bounded copies, blanks removed, digits,
// macro markers and leading integers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orb::text {

// The bounded copy behind every fixed-capacity field and host buffer: the
// source up to its first zero byte, at most `capacity` characters;
// capacity 0 or less gives the empty text.
std::string copyBounded(std::string_view source, int capacity);

// Spaces, tabs, line feeds and carriage returns.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// The text without blanks.
std::string removeBlanks(std::string_view text);
// At least one character, all digits.
bool isAllDigits(std::string_view text);
// Drops the host's macro names enclosed in "<" and ">"; an unclosed "<"
// drops the rest of the text; an empty marker "<>" leaves nothing.
std::string removeMacroMarkers(std::string_view text);

// Decimal integer with optional leading blanks and sign, stopping at the
// first non-digit; no digits read as 0. Saturates instead of overflowing.
int32_t readLeadingInt(std::string_view text);

}  // namespace orb::text
