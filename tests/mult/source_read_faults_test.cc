// Prefix and multiplier sources whose files open but cannot be read: the
// load fails, names the file and keeps nothing of it or of an earlier load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mult/mult_sources.h"
#include "mult/multiplier_data.h"
#include "mult/prefix_sources.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace orb::mult {
namespace {

using orb::testing::FakePlatform;
using orb::testing::TempDir;

constexpr std::string_view land = "Newland: 14: 27: EU: 50.0: -8.0: 0.0: QX:\r\n    QX,QY;\r\n";

// The two loaders side by side: the definition key that names a source, the
// word of their messages and the data they build.
struct Loader {
  const char* name;
  const char* key;
  const char* invalidMessage;
  bool (*load)(MultiplierData&, FakePlatform&, const std::string&);
  bool (*present)(const MultiplierData&);
};

const Loader loaders[] = {
    {"prefix sources", "PREFIXSOURCE", "Prefix source file is invalid:",
     [](MultiplierData& data, FakePlatform& platform, const std::string& definition) {
       bool ok = false;
       loadPrefixSources(data, platform, definition, ok);
       return ok;
     },
     [](const MultiplierData& data) { return data.prefixes != nullptr; }},
    {"multiplier sources", "MULTSOURCE", "Multiplier source file is invalid:",
     [](MultiplierData& data, FakePlatform& platform, const std::string& definition) {
       bool ok = false;
       loadMultSources(data, platform, definition, 1, ok);
       return ok;
     },
     [](const MultiplierData& data) { return data.mults != nullptr; }},
};

TEST(SourceReadFaults, ASourceThatOpensButCannotBeReadFailsTheLoad) {
  for (const Loader& loader : loaders) {
    SCOPED_TRACE(loader.name);
    TempDir dir;
    FakePlatform platform;
    MultiplierData data;
    dir.write("good.dat", land);
    dir.write("bad.dat", land);
    // The files as the loaders name them: the source folder ends in "\".
    const std::string good = dir.path() + "\\good.dat", bad = dir.path() + "\\bad.dat";
    const std::string definition = dir.write(
        "Contests/x.def", std::string(loader.key) + "=good.dat\r\n" + loader.key + "=bad.dat\r\n");
    ASSERT_TRUE(loader.load(data, platform, definition));
    ASSERT_TRUE(loader.present(data));
    ASSERT_TRUE(platform.messages.empty());

    platform.failReadOf(bad);
    EXPECT_FALSE(loader.load(data, platform, definition));
    EXPECT_FALSE(loader.present(data));  // the earlier load is gone too
    EXPECT_EQ(platform.messages, std::vector<std::string>{loader.invalidMessage + bad});
    EXPECT_EQ(platform.readsOf(good), 2);  // the readable file was read, and not reported
  }
}

TEST(SourceReadFaults, ADefinitionThatOpensButCannotBeReadFailsTheLoad) {
  for (const Loader& loader : loaders) {
    SCOPED_TRACE(loader.name);
    TempDir dir;
    FakePlatform platform;
    MultiplierData data;
    dir.write("good.dat", land);
    const std::string definition =
        dir.write("Contests/x.def", std::string(loader.key) + "=good.dat\r\n");
    ASSERT_TRUE(loader.load(data, platform, definition));
    ASSERT_TRUE(loader.present(data));

    platform.failReadOf(definition, 2);  // the second load's read
    EXPECT_FALSE(loader.load(data, platform, definition));
    EXPECT_FALSE(loader.present(data));
    EXPECT_TRUE(loader.load(data, platform, definition));  // the third reads again
    EXPECT_TRUE(loader.present(data));
  }
}

}  // namespace
}  // namespace orb::mult
