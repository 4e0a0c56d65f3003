// Pieces between separators, with empty pieces kept or skipped, and the
// decimal text of an integer.
#include "text/pieces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "text/decimal.h"

namespace orb::text {
namespace {

using Pieces = std::vector<std::string_view>;

// Kept, n separators give n + 1 pieces, so the empty text still has one; skipped, it has none.
TEST(Pieces, KeptOrSkipped) {
  struct Case {
    const char* text;
    Pieces kept;
    Pieces skipped;
  };
  const Case cases[] = {
      {"", {""}, {}},
      {"a", {"a"}, {"a"}},
      {",", {"", ""}, {}},
      {"a,,b,", {"a", "", "b", ""}, {"a", "b"}},
      {",,MAY,SAT,,0", {"", "", "MAY", "SAT", "", "0"}, {"MAY", "SAT", "0"}},
      {"0000,1,2300,2", {"0000", "1", "2300", "2"}, {"0000", "1", "2300", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(splitPieces(c.text, ',', EmptyPieces::Kept), c.kept);
    EXPECT_EQ(splitPieces(c.text, ',', EmptyPieces::Skipped), c.skipped);
  }
}

TEST(Pieces, TheCursorGivesThePiecesOneByOneAndThenNoMore) {
  PieceCursor cursor("KEY==value=", '=', EmptyPieces::Kept);
  // A value that is no piece of the text, so the first check shows that next() stored one.
  std::string_view piece = "unchanged";
  ASSERT_TRUE(cursor.next(piece));
  EXPECT_EQ(piece, "KEY");
  ASSERT_TRUE(cursor.next(piece));
  EXPECT_EQ(piece, "");
  ASSERT_TRUE(cursor.next(piece));
  EXPECT_EQ(piece, "value");
  ASSERT_TRUE(cursor.next(piece));
  EXPECT_EQ(piece, "");
  // Three separators give four pieces, the last one empty; after that the cursor stays at its end.
  EXPECT_FALSE(cursor.next(piece));
  EXPECT_FALSE(cursor.next(piece));
}

TEST(Pieces, ALimitKeepsTheFirstPiecesAndViewsIntoTheText) {
  const std::string line = "1,14025,CW,,QX1ABC 599 12,rest";
  // The limit counts pieces given out: the empty one after "CW" uses up a place only when kept.
  // What follows the limit is dropped, not joined to the last piece.
  const Pieces first = splitPieces(line, ',', EmptyPieces::Skipped, 4);
  EXPECT_EQ(first, (Pieces{"1", "14025", "CW", "QX1ABC 599 12"}));
  // The pieces point into line, which must outlive them.
  EXPECT_EQ(first[1].data(), line.data() + 2);
  EXPECT_EQ(splitPieces(line, ',', EmptyPieces::Kept, 4), (Pieces{"1", "14025", "CW", ""}));
  EXPECT_EQ(splitPieces(line, ',', EmptyPieces::Kept, 0), Pieces{});
}

TEST(DecimalText, IsTheIntegerInDecimal) {
  // The smallest int64_t has no positive counterpart, so negating it before taking digits would
  // overflow.
  const int64_t values[] = {0,
                            7,
                            -1,
                            14025,
                            2147483647,
                            std::numeric_limits<int64_t>::min(),
                            std::numeric_limits<int64_t>::max()};
  for (const int64_t value : values) {
    SCOPED_TRACE(value);
    // The view is copied within the expression, while the temporary DecimalText still lives.
    EXPECT_EQ(std::string(DecimalText(value).view()), std::to_string(value));
  }
}

}  // namespace
}  // namespace orb::text
