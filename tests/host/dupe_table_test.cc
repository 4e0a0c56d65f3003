// orb-host's dupe table: keys without regard to case, the first use kept,
// every key found again however far the table has grown.
#include "logs/dupe_table.h"

#include <gtest/gtest.h>

#include <string>

namespace orb::host_test {
namespace {

using host::DupeTable;
using host::FirstUse;

// Enters `key` at `line` unless the table knows it; its first use either way.
FirstUse enter(DupeTable& table, const std::string& key, int32_t line) {
  const DupeTable::Probe probe = table.probe(key);
  if (const FirstUse* first = table.find(probe)) return *first;
  table.add(probe, FirstUse{1, line});
  return FirstUse{1, line};
}

TEST(HostDupeTable, AKeyIsADupeWithoutRegardToCaseAndKeepsItsFirstUse) {
  DupeTable table;
  const struct Case {
    const char* key;
    int32_t firstLine;  // the line the key counts from
  } cases[] = {
      {"K1ABC_20", 1}, {"k1abc_20", 1}, {"K1ABC_2", 3}, {"K1ABC_200", 4},
      {"K1ABC_20", 1}, {"", 6},         {"", 6},        {"K1ABC_15", 8},
  };
  int32_t line = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(enter(table, c.key, ++line).line, c.firstLine);
  }
  EXPECT_EQ(table.size(), 5u);
}

TEST(HostDupeTable, EveryKeyIsFoundAgainAfterTheTableHasGrown) {
  constexpr int keys = 20000;
  // Room made halfway for none, too few, all and more of the keys.
  for (size_t room : {0, 1000, keys, 3 * keys}) {
    SCOPED_TRACE(room);
    DupeTable table;
    for (int i = 0; i < keys; ++i) {
      if (i == keys / 2) table.reserve(room, 8);
      enter(table, "CALL" + std::to_string(i) + "_40", i);
    }
    ASSERT_EQ(table.size(), static_cast<size_t>(keys));
    for (int i = 0; i < keys; ++i) {
      const FirstUse* first = table.find(table.probe("call" + std::to_string(i) + "_40"));
      ASSERT_NE(first, nullptr) << i;
      EXPECT_EQ(first->line, i);
    }
    EXPECT_EQ(table.find(table.probe("CALL" + std::to_string(keys) + "_40")), nullptr);
  }
}

}  // namespace
}  // namespace orb::host_test
