// A composed text holds exactly its pieces, whatever their lengths, in the
// inline storage and after moving to the heap.
#include "text/composed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orb::text {
namespace {

std::string upperCased(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return result;
}

// Pieces of every length up to 20 (each copy width and the lengths between
// them), cut from a text of distinct characters, among them the neighbours
// of the letters and bytes above 127, so that a byte put in the wrong place
// or wrongly upper-cased shows.
TEST(ComposedText, HoldsPiecesOfEveryLengthInPlaceAndOnTheHeap) {
  const std::string source = "abcdefghij`az{@AZ[\xE1\xFAklmnopqrstuvwxyz0123456789";
  for (size_t length = 0; length <= 20; ++length) {
    for (size_t offset : {size_t{0}, size_t{3}, size_t{9}}) {
      SCOPED_TRACE("length " + std::to_string(length) + " offset " + std::to_string(offset));
      const std::string_view piece = std::string_view(source).substr(offset, length);
      ComposedText<160> line;
      std::string expected;
      // Enough rounds to outgrow the inline storage when the piece is long.
      for (int round = 0; round < 12; ++round) {
        line.appendAll("<", piece, ':', UpperCased{piece}, ">");
        expected.append("<").append(piece).append(":").append(upperCased(piece)).append(">");
        ASSERT_EQ(line.view(), expected) << "round " << round;
      }
      line.append(piece).append('!').append(UpperCased{piece});
      expected.append(piece).append("!").append(upperCased(piece));
      EXPECT_EQ(line.view(), expected);
    }
  }
}

}  // namespace
}  // namespace orb::text
