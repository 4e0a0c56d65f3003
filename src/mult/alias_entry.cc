/*
 * Splits one blank-free alias entry into exact-call mark, alias and continent; forEachAliasEntry
 * calls it for pieces whose blanks it had to remove.
 */
#include "mult/alias_entry.h"

#include "text/ascii.h"

namespace orb::mult {

int32_t continentNumber(std::string_view code) {
  static constexpr std::string_view codes[] = {"NA", "SA", "EU", "AS", "AF", "OC"};
  for (int32_t i = 0; i < 6; ++i)
    if (text::equalsIgnoreCase(code, codes[i])) return i + 1;
  return 0;
}

AliasEntry readAliasEntry(std::string_view entry) {
  AliasEntry result;
  // Taken before "=" is cut off; both views borrow the caller's characters and must not outlive
  // them.
  result.text = entry;
  if (!entry.empty() && entry.front() == '=') {
    result.exactCall = true;
    entry.remove_prefix(1);
  }
  size_t modifiers = 0;
  while (modifiers < entry.size() && alias_line::kindOf(entry[modifiers]) != alias_line::Modifier)
    ++modifiers;
  result.alias = entry.substr(0, modifiers);
  if (modifiers == entry.size()) return result;
  const std::string_view rest = entry.substr(modifiers);
  const size_t open = rest.find('{');
  if (open == std::string_view::npos) return result;
  // For "=K1ABC(5){NA}", rest is "(5){NA}", open 3 and close 6, so "NA" gives 1; without a "}" the
  // continent stays 0.
  const size_t close = rest.find('}', open + 1);
  if (close != std::string_view::npos)
    result.continent = continentNumber(rest.substr(open + 1, close - open - 1));
  return result;
}

}  // namespace orb::mult
