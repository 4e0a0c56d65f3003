// One entry of an alias line of a country file. An alias line lists the
// aliases of the country of the record above it, separated by "," and ";".
// An entry "=CALL" is one exact call sign; any other entry is a prefix.
// Everything from the first of "(", "[", "<", "{", "~" on is modifiers:
// "(nn)" CQ zone, "[nn]" ITU zone, "<lat/long>", "{XX}" continent and
// "~offset~". Only the continent is read; the others are passed over.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orb::mult {

struct AliasEntry {
  std::string_view text;   // the whole entry as read, "=" and modifiers included
  std::string_view alias;  // without "=" and without modifiers; may be empty
  bool exactCall = false;
  int32_t continent = 0;  // from "{XX}" (1 to 6), 0 when the entry names none
};

// Reads one entry that holds no blanks.
AliasEntry readAliasEntry(std::string_view entry);

namespace alias_line {
enum CharKind : uint8_t { Other, Blank, Separator, Modifier };
inline constexpr std::array<uint8_t, 256> kinds = [] {
  std::array<uint8_t, 256> table{};
  for (unsigned char c : {' ', '\t', '\r', '\n'}) table[c] = Blank;
  for (unsigned char c : {',', ';'}) table[c] = Separator;
  for (unsigned char c : {'(', '[', '<', '{', '~'}) table[c] = Modifier;
  return table;
}();
inline uint8_t kindOf(char c) { return kinds[static_cast<unsigned char>(c)]; }
}  // namespace alias_line

// Calls `add` with every entry of an alias line: the line is cut at "," and
// ";", each piece loses its blanks, and empty pieces are skipped.
template <class Add>
void forEachAliasEntry(std::string_view line, Add&& add) {
  using namespace alias_line;
  std::string unblanked;  // only for a piece with a blank after its start
  const size_t n = line.size();
  size_t i = 0;
  while (i < n) {
    while (i < n && kindOf(line[i]) == Blank) ++i;
    const size_t start = i;
    bool blanks = false;
    uint8_t kind = Other;
    for (; i < n && (kind = kindOf(line[i])) != Separator; ++i) blanks |= kind == Blank;
    std::string_view piece = line.substr(start, i - start);
    if (blanks) {
      unblanked.clear();
      for (char c : piece)
        if (kindOf(c) != Blank) unblanked += c;
      piece = unblanked;
    }
    if (!piece.empty()) add(readAliasEntry(piece));
    ++i;  // past the separator
  }
}

}  // namespace orb::mult
