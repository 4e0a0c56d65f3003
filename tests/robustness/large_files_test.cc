// Files in proportion to their size: a definition padded with millions of
// empty lines opens like the plain one, and the open holds at most about
// twice the file on the heap at any time (its lines are views into the one
// text read, nothing is kept per line).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "orb.h"
#include "robustness/heap_count.h"
#include "support/fake_platform.h"
#include "support/paths.h"
#include "support/temp_dir.h"

namespace orb {
namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LargeFiles, EmptyLinesOpenWithinTwiceTheFileSize) {
  if (!testing::heapPeakIsCounted()) GTEST_SKIP() << "the sanitizer's allocator counts no peak";
  struct Case {
    const char* name;
    std::string padding;  // after the bundled definition
  } cases[] = {
      {"4 million LF", std::string(size_t{4} << 20, '\n')},
      {"2 million CR LF",
       [] {
         std::string text;
         for (int i = 0; i < (1 << 21); ++i) text += "\r\n";
         return text;
       }()},
  };
  const std::string bundled = fileText(testing::dataFile("contests/ORB-CW.def"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScopedFakeModule fake;
    testing::TempDir dir;
    std::filesystem::copy_file(testing::dataFile("cty.dat"), dir.pathOf("cty.dat"));
    const std::string definition = dir.write("Contests/padded.def", bundled + c.padding);
    const size_t fileSize = std::filesystem::file_size(definition);

    const size_t before = testing::heapInUse();
    testing::markHeapPeak();
    orb_bool ok = 0;
    OPENCONTESTDATA(definition.c_str(), &ok);
    const size_t peak = testing::heapPeak() - before;
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(fake.platform.messages.empty()) << fake.platform.messages.front();
    int32_t bands = 0;
    NUMBANDS(&bands);
    EXPECT_GT(bands, 0);
    EXPECT_LE(peak, 2 * fileSize) << "peak heap of the open " << peak << " bytes, file " << fileSize
                                  << " bytes";
    CLOSECONTESTDATA();
  }
}

}  // namespace
}  // namespace orb
