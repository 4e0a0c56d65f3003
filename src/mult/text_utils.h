// Stateless text and call-sign routines shared across the module, and the
// reading rules of the colon-separated source data files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orb::platform {
class Platform;
}

namespace orb::mult {

// ASCII letters and digits only: bytes above 127 are neither.
constexpr bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// "Without regard to case" everywhere in the module: the ASCII upper-cased
// texts compared byte by byte.
std::string toUpperAscii(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// <0, 0, >0 like memcmp over the upper-cased texts (shorter first on a tie).
int compareIgnoreCase(std::string_view a, std::string_view b);
struct LessIgnoreCase {
  bool operator()(std::string_view a, std::string_view b) const {
    return compareIgnoreCase(a, b) < 0;
  }
};

// The bounded copy behind every fixed-capacity field and host buffer: the
// source up to its first zero byte, at most `capacity` characters;
// capacity 0 or less gives the empty text.
std::string copyBounded(std::string_view source, int capacity);

// True when `path` exists and opens for reading as a file: a regular file
// no larger than the module reads (platform::maxReadableFileBytes).
bool canBeOpened(platform::Platform& platform, const std::string& path);
// The message for a file that cannot be opened: `missingMessage`, the
// caller's own text, unless the file is refused only for its size, which
// fileTooLargeMessage says instead.
std::string cannotOpenMessage(platform::Platform& platform, const std::string& path,
                              std::string missingMessage);
std::string fileTooLargeMessage(std::string_view path);

// The text without spaces, tabs, line feeds and carriage returns.
std::string removeBlanks(std::string_view text);
// At least one character, all digits.
bool isAllDigits(std::string_view text);
// 3 to 10 characters; contains "/" or does not end in a digit; some letter is
// immediately followed by a digit.
bool isCallSign(std::string_view word);
// The same rule on what a caller that walks the word anyway has seen of it.
inline bool hasCallSignShape(size_t size, bool endsInDigit, bool hasSlash, bool letterBeforeDigit) {
  return size >= 3 && size <= 10 && (hasSlash || !endsInDigit) && letterBeforeDigit;
}
// Drops the host's macro names enclosed in "<" and ">"; an unclosed "<"
// drops the rest of the text; an empty marker "<>" leaves nothing.
std::string removeMacroMarkers(std::string_view text);

// Source data files: a record holds, after blank removal, exactly eight ":"
// and ends in ":"; an alias line ends in "," or ";".
bool isSourceRecord(std::string_view line);
bool isAliasLine(std::string_view line);
// Field k (from 1) of a record, counted over the non-empty pieces between
// ":", cut to its first `capacity` characters; empty when there are fewer.
std::string recordField(std::string_view record, int k, int capacity);
// The last field of a record, of which the last `capacity` characters remain.
std::string lastRecordField(std::string_view record, int capacity);
// False when the file cannot be opened; otherwise whether some whole line
// of it is a record.
// The files are read in whole lines, whatever their length.
bool hasSourceRecord(platform::Platform& platform, const std::string& path);
// Whether some line of a file already held as lines is a record.
bool hasSourceRecordLine(const std::vector<std::string>& lines);
// The folder in which the source keys of a definition file are looked up:
// the parent of the folder holding it, followed by "\" (at most 260
// characters). `isSeparator` says which characters separate folders.
std::string sourceDirectoryOf(std::string_view definitionPath, bool (*isSeparator)(char));
// The same with the folder separators of `platform`.
std::string sourceDirectoryOf(std::string_view definitionPath, const platform::Platform& platform);

// Decimal integer with optional leading blanks and sign, stopping at the
// first non-digit; no digits read as 0. Saturates instead of overflowing.
int32_t readLeadingInt(std::string_view text);

}  // namespace orb::mult
