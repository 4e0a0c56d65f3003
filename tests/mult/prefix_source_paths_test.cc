// Where a PREFIXSOURCE line's file is looked for: a name from the root is
// used as it stands, any other in the folder above the definition's.
#include <gtest/gtest.h>

#include "mult/prefix_sources.h"
#include "mult/prefix_tables.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace orb::mult {
namespace {

using orb::testing::FakePlatform;
using orb::testing::TempDir;

constexpr std::string_view newland =
    "Newland:  14:  27:  EU:  50.0:  -8.0:  0.0:  QX:\r\n"
    "    QX,QY;\r\n";

struct Loaded {
  bool ok = false;
  std::vector<std::string> messages;
  std::string countryOfQx1;
};

Loaded loadWith(const TempDir& contest, const std::string& prefixSource) {
  FakePlatform platform;
  MultiplierData data;
  Loaded loaded;
  const std::string definition =
      contest.write("Contests/x.def", "CONTEST_NAME=x\r\nPREFIXSOURCE=" + prefixSource + "\r\n");
  loadPrefixSources(data, platform, definition, loaded.ok);
  loaded.messages = platform.messages;
  loaded.countryOfQx1 = primaryPrefixOfCall(data, "QX1ABC").value_or("<none>");
  return loaded;
}

TEST(PrefixSourcePaths, ANameFromTheRootIsUsedAsItStands) {
  TempDir contest, elsewhere;
  const std::string file = elsewhere.write("country files/newland.dat", newland);
  contest.write("beside.dat", newland);
  const std::string sourceFolder = contest.path() + "\\";

  // The file elsewhere by its full name, and the one beside the contest
  // by a name of its own.
  for (const std::string& name : {file, std::string("beside.dat")}) {
    SCOPED_TRACE(name);
    const Loaded loaded = loadWith(contest, name);
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.messages, std::vector<std::string>{});
    EXPECT_EQ(loaded.countryOfQx1, "QX");
  }

  // Missing files name the path looked for.
  struct Case {
    std::string value, lookedFor;
  };
  const Case cases[] = {
      {"/nowhere/cty.dat", "/nowhere/cty.dat"},
      {"\\\\server\\share\\cty.dat", "\\\\server\\share\\cty.dat"},
      {"Q:\\nowhere\\cty.dat", "Q:\\nowhere\\cty.dat"},
      {"Q:/nowhere/cty.dat", "Q:/nowhere/cty.dat"},
      {"nowhere/cty.dat", sourceFolder + "nowhere/cty.dat"},
      {"Q:cty.dat", sourceFolder + "Q:cty.dat"},  // a drive's own folder: no root
      {"1:\\cty.dat", sourceFolder + "1:\\cty.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const Loaded loaded = loadWith(contest, c.value);
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.messages,
              std::vector<std::string>{"Prefix source file is missing:" + c.lookedFor});
  }
}

}  // namespace
}  // namespace orb::mult
