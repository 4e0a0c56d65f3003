/*
 * Reads "=" lines in three ways that differ at a second "=": from "a=b=c" the key search returns
 * "b=c", the other two "b".
 */
#include "text/definition_lines.h"

#include "text/ascii.h"
#include "text/pieces.h"

namespace orb::text {

std::string valueOfKey(const Lines& lines, std::string_view key) {
  for (std::string_view line : lines) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    if (equalsIgnoreCase(line.substr(0, equals), key)) return std::string(line.substr(equals + 1));
  }
  return {};
}

bool beginsWith(std::string_view line, std::string_view start) {
  // substr stops at the line's end, so a line shorter than `start` compares unequal.
  return line.substr(0, start.size()) == start;
}

std::string lineStartValue(std::string_view line) {
  PieceCursor pieces(line, '=', EmptyPieces::Skipped);
  std::string_view piece;
  // A leading "=" gives no piece: "=a=b" yields "b".
  if (pieces.next(piece) && pieces.next(piece)) return std::string(piece);
  return {};
}

KeyValue splitKeyValue(std::string_view line) {
  if (line.find('=') == std::string_view::npos) return {};
  PieceCursor pieces(line, '=', EmptyPieces::Kept);
  KeyValue entry;
  entry.hasEquals = true;
  pieces.next(entry.key);
  // The "=" found above guarantees this piece; "key=" leaves it empty.
  pieces.next(entry.value);
  return entry;
}

}  // namespace orb::text
