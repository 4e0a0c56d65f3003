/*
 * Collects the cursor's pieces until the limit or the end; the views last only as long as the
 * caller's text.
 */
#include "text/pieces.h"

namespace orb::text {

std::vector<std::string_view> splitPieces(std::string_view text, char separator, EmptyPieces empty,
                                          size_t limit) {
  std::vector<std::string_view> pieces;
  PieceCursor cursor(text, separator, empty);
  std::string_view piece;
  while (pieces.size() < limit && cursor.next(piece)) pieces.push_back(piece);
  return pieces;
}

}  // namespace orb::text
