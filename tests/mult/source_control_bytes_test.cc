// Control bytes in a source file are read as blanks: a file with a NUL
// after each ";" (as some downloads leave it) or other stray control bytes
// loads the same aliases, records and multipliers as the clean file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mult/mult_interface.h"
#include "mult/mult_sources.h"
#include "mult/multiplier_data.h"
#include "mult/prefix_tables.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace orb::mult {
namespace {

std::string bundledCountryFile() {
  std::ifstream in(ORB_DATA_DIR "/cty.dat", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `text` with `inserted` after every character `after`.
std::string withAfterEach(std::string_view text, char after, std::string_view inserted) {
  std::string result;
  for (char c : text) {
    result += c;
    if (c == after) result += inserted;
  }
  return result;
}

struct Loaded {
  PrefixTables tables;
  bool hasRecord = false;
};

void load(Loaded& loaded, std::string_view text) {
  loaded.hasRecord = loaded.tables.addSourceText(text);
  loaded.tables.finish();
}

// The country and continent of a call, as one text.
std::string placeOf(const PrefixTables& tables, std::string_view call) {
  const CallPlace place = tables.placeOfCall(call);
  return place.country ? place.country->name + "/" + std::to_string(place.continent) : "<none>";
}

TEST(SourceControlBytes, ReadAsBlanksInACountryFile) {
  const std::string clean = bundledCountryFile();
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"a NUL after each \";\"", withAfterEach(clean, ';', std::string(1, '\0'))},
      {"a NUL and a DEL after each record's last \":\"",
       withAfterEach(clean, ':', std::string("\0\x7F", 2))},
      {"a control byte before each entry", withAfterEach(clean, ',', "\x01")},
      {"an escape inside the entries", withAfterEach(clean, '=', "\x1B")},
  };
  Loaded expected;
  load(expected, clean);
  ASSERT_GT(expected.tables.aliases.size(), 6900u);
  // Calls decided by a prefix, a modified prefix, an exact call and a
  // portable exact call of the file, and one no alias begins.
  const char* calls[] = {"DL1ABC",  "G4X",   "G4XEE", "W4I",  "KO4V", "LU1ZAB",
                         "3D2AG/P", "3D2AG", "VK9XY", "JA1A", "QX1A"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.text, clean);
    Loaded read;
    load(read, c.text);
    EXPECT_TRUE(read.hasRecord);
    EXPECT_EQ(read.tables.primaryPrefixes.size(), expected.tables.primaryPrefixes.size());
    EXPECT_EQ(read.tables.aliases.prefixCount(), expected.tables.aliases.prefixCount());
    EXPECT_EQ(read.tables.aliases.exactCallCount(), expected.tables.aliases.exactCallCount());
    EXPECT_EQ(read.tables.ownContinentEntries, expected.tables.ownContinentEntries);
    for (const char* call : calls)
      EXPECT_EQ(placeOf(read.tables, call), placeOf(expected.tables, call)) << call;
  }
}

TEST(SourceControlBytes, ReadAsBlanksInAMultiplierFile) {
  testing::TempDir dir;
  testing::FakePlatform platform;
  const std::string nul(1, '\0');
  dir.write("areas.dat", "North Land: 4: 7: Area1: 50.5: -8.25: 0: QB:" + nul +
                             "\r\nSouth\x01Land: 5: 8: Area1: 1: 1: 0: Q\x7F"
                             "A:\r\n");
  const std::string definition = dir.write(
      "Contests/x.def", "MULT_TYPE=PER_TEST\nMULTSOURCE=areas.dat\nINC_MULTGROUP=ALL_GROUPS\n");
  MultiplierData data;
  bool ok = false;
  loadMultSources(data, platform, definition, 1, ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(platform.messages.empty());
  ASSERT_EQ(multGroupCount(data), 1);
  ASSERT_EQ(groupMultCount(data, 0), 2);
  EXPECT_EQ(*groupMultName(data, 0, 0), "QA");
  EXPECT_EQ(*groupMultName(data, 0, 1), "QB");
}

}  // namespace
}  // namespace orb::mult
