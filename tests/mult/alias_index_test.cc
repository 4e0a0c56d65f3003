// The alias index answers the longest alias that begins a call, whatever
// lengths of aliases share the call's first characters.
#include "mult/alias_index.h"

#include <gtest/gtest.h>

namespace orb::mult {
namespace {

TEST(AliasIndex, LongestBeginningWinsAcrossLengths) {
  AliasIndex index;
  const std::pair<const char*, int32_t> aliases[] = {
      {"Q", 1}, {"QX1ABCDEF", 2}, {"qy", 3}, {"QY7", 4}, {"K", 5}, {"KH6", 6}, {"KH6ABC", 7}};
  for (const auto& [alias, value] : aliases) *index.findOrInsert(alias, AliasKind::prefix) = value;

  struct Case {
    const char* call;
    int32_t expected;
  };
  const Case cases[] = {
      {"QX1ABCDEF", 2}, {"qx1abcdefg", 2}, {"QX1ABCDE", 1}, {"QX2", 1},    {"QYZ", 3},
      {"QY7A", 4},      {"QY", 3},         {"Q", 1},        {"KH6ABC", 7}, {"KH6ABD", 6},
      {"KH6AB", 6},     {"KH7", 5},        {"W1AW", -1},    {"", -1},      {"K", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(index.valueOfCall(c.call), c.expected);
  }
  EXPECT_EQ(AliasIndex().valueOfCall("QX1"), AliasIndex::none);
}

}  // namespace
}  // namespace orb::mult
