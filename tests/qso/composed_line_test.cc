// A composed line holds exactly its pieces, whatever their lengths, in the
// inline storage and after moving to the heap.
#include "qso/composed_line.h"

#include <gtest/gtest.h>

#include <string>

namespace orb::qso {
namespace {

// Pieces of every length up to 20 (each copy width and the lengths between
// them), cut from a text of distinct characters so that a byte put in the
// wrong place shows.
TEST(ComposedLine, HoldsPiecesOfEveryLengthInPlaceAndOnTheHeap) {
  const std::string source = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (size_t length = 0; length <= 20; ++length) {
    for (size_t offset : {size_t{0}, size_t{3}}) {
      SCOPED_TRACE("length " + std::to_string(length) + " offset " + std::to_string(offset));
      const std::string_view piece = std::string_view(source).substr(offset, length);
      ComposedLine line;
      std::string expected;
      // Enough rounds to outgrow the inline storage when the piece is long.
      for (int round = 0; round < 12; ++round) {
        line.appendAll("<", piece, ':', piece, ">");
        expected.append("<").append(piece).append(":").append(piece).append(">");
        ASSERT_EQ(line.view(), expected) << "round " << round;
      }
      line.append(piece).append('!');
      expected.append(piece).append("!");
      EXPECT_EQ(line.view(), expected);
      line.toUpper();
      for (char& c : expected)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      EXPECT_EQ(line.view(), expected);
    }
  }
}

}  // namespace
}  // namespace orb::qso
