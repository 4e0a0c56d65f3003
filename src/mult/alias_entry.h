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

// 1 NA, 2 SA, 3 EU, 4 AS, 5 AF, 6 OC (without regard to case); 0 otherwise.
int32_t continentNumber(std::string_view code);

namespace alias_line {
enum CharKind : uint8_t { Other, Blank, Separator, Modifier };
inline constexpr std::array<uint8_t, 256> kinds = [] {
  std::array<uint8_t, 256> table{};
  // Spaces and control bytes, as isSourceBlank reads them.
  for (int c = 0; c <= ' '; ++c) table[c] = Blank;
  table[0x7F] = Blank;
  for (unsigned char c : {',', ';'}) table[c] = Separator;
  for (unsigned char c : {'(', '[', '<', '{', '~'}) table[c] = Modifier;
  return table;
}();
inline uint8_t kindOf(char c) { return kinds[static_cast<unsigned char>(c)]; }
}  // namespace alias_line

// The entry of a piece that holds no blanks and no separator.
AliasEntry readAliasEntry(std::string_view entry);

// Calls `add` with every entry of an alias line: the line is cut at "," and
// ";", each piece loses its blanks, and empty pieces are skipped. A piece
// without blanks, the usual one, is read in the same pass that finds its
// end.
template <class Add>
void forEachAliasEntry(std::string_view line, Add&& add) {
  using namespace alias_line;
  std::string unblanked;  // only for a piece with a blank after its start
  const size_t n = line.size();
  size_t i = 0;
  while (i < n) {
    while (i < n && kindOf(line[i]) == Blank) ++i;
    const size_t start = i;
    AliasEntry entry;
    if (i < n && line[i] == '=') {
      entry.exactCall = true;
      ++i;
    }
    const size_t aliasStart = i;
    uint8_t kind = Other;
    while (i < n && (kind = kindOf(line[i])) == Other) ++i;
    entry.alias = line.substr(aliasStart, i - aliasStart);
    size_t open = std::string_view::npos;  // the first "{" of the modifiers
    if (i < n && kind == Modifier) {
      for (; i < n && (kind = kindOf(line[i])) != Separator && kind != Blank; ++i)
        if (line[i] == '{' && open == std::string_view::npos) open = i;
    }
    if (i < n && kind == Blank) {
      // Blanks inside the piece: read it as it stands without them.
      while (i < n && kindOf(line[i]) != Separator) ++i;
      unblanked.clear();
      for (char c : line.substr(start, i - start))
        if (kindOf(c) != Blank) unblanked += c;
      if (!unblanked.empty()) add(readAliasEntry(unblanked));
      ++i;
      continue;
    }
    entry.text = line.substr(start, i - start);
    if (open != std::string_view::npos) {
      const size_t close = entry.text.find('}', open - start + 1);
      if (close != std::string_view::npos)
        entry.continent =
            continentNumber(entry.text.substr(open - start + 1, close - open + start - 1));
    }
    if (!entry.text.empty()) add(entry);
    ++i;  // past the separator
  }
}

}  // namespace orb::mult
