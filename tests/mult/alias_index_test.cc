// The alias index answers the longest alias that begins a call, whatever
// lengths of aliases share the call's first characters.
#include "mult/alias_index.h"

#include <gtest/gtest.h>

#include <string>

namespace orb::mult {
namespace {

TEST(AliasIndex, LongestBeginningWinsAcrossLengths) {
  AliasIndex index;
  const std::pair<const char*, int32_t> aliases[] = {
      {"Q", 1}, {"QX1ABCDEF", 2}, {"qy", 3}, {"QY7", 4}, {"K", 5}, {"KH6", 6}, {"KH6ABC", 7}};
  for (const auto& [alias, value] : aliases) *index.findOrInsert(alias, AliasKind::Prefix) = value;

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

namespace orb::mult {
namespace {

// Exact calls and prefixes stay found while the table grows step by step
// and when room is made for more at once.
TEST(AliasIndex, EntriesSurviveEveryGrowth) {
  AliasIndex index;
  auto call = [](int i) { return "Q" + std::to_string(i % 10) + "A" + std::to_string(i) + "Z"; };
  auto prefix = [](int i) { return "Q" + std::to_string(i % 10) + "B" + std::to_string(i); };
  for (int i = 0; i < 3000; ++i) {
    *index.findOrInsert(call(i), AliasKind::ExactCall) = i;
    *index.findOrInsert(prefix(i), AliasKind::Prefix) = 10000 + i;
    if (i == 1500) index.reserve(20000);
  }
  EXPECT_EQ(index.exactCallCount(), 3000u);
  EXPECT_EQ(index.prefixCount(), 3000u);
  for (int i = 0; i < 3000; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(index.valueOfCall(call(i)), i);
    ASSERT_EQ(index.valueOfCall(call(i) + "Y"), AliasIndex::none);  // no prefix begins it
    ASSERT_EQ(index.valueOfCall(prefix(i) + "ZZ"), 10000 + i);
  }
}

}  // namespace
}  // namespace orb::mult
