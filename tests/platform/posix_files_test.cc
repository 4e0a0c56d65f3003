// Reading on Linux: only regular files are opened, never waiting, and only
// up to the size limit; writing never waits on a pipe.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/posix/posix_platform.h"
#include "support/temp_dir.h"

namespace orb::platform {
namespace {

using testing::TempDir;

// Each path goes through the same five calls. Four of them must agree on whether it opens, while
// isTooLargeToRead holds only for the file one byte above the limit, so a pipe or a missing path
// is refused without counting as too large.
TEST(PosixFiles, OnlyRegularFilesOfAtMostTheLimitOpen) {
  TempDir dir;
  const std::string text = dir.write("text.def", "A=1\r\nB=2");
  // Nothing opens the other end of this pipe, so a plain blocking open for reading would hang the
  // test instead of failing it.
  ASSERT_EQ(mkfifo(dir.pathOf("pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.pathOf("folder"));
  ASSERT_EQ(symlink("text.def", dir.pathOf("link-to-text").c_str()), 0);
  ASSERT_EQ(symlink("pipe", dir.pathOf("link-to-pipe").c_str()), 0);
  const std::string atLimit = dir.write("at-limit.dat", "");
  // Resizing extends the empty file with zero bytes, so no content of that size has to be built
  // here.
  std::filesystem::resize_file(atLimit, maxReadableFileBytes);
  const std::string aboveLimit = dir.write("above-limit.dat", "");
  std::filesystem::resize_file(aboveLimit, maxReadableFileBytes + 1);

  struct Case {
    std::string path;
    bool opens;
    bool tooLarge;
  };
  const Case cases[] = {
      {text, true, false},
      {dir.pathOf("link-to-text"), true, false},
      {atLimit, true, false},
      {aboveLimit, false, true},
      {dir.pathOf("pipe"), false, false},
      {dir.pathOf("link-to-pipe"), false, false},
      {"/dev/zero", false, false},
      {"/dev/null", false, false},
      {dir.pathOf("folder"), false, false},
      {dir.pathOf("missing"), false, false},
      {"", false, false},
  };
  PosixPlatform platform;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(platform.canOpenForReading(c.path), c.opens);
    EXPECT_EQ(platform.isTooLargeToRead(c.path), c.tooLarge);
    EXPECT_EQ(platform.readLines(c.path).has_value(), c.opens);
    EXPECT_EQ(platform.readText(c.path).has_value(), c.opens);
    EXPECT_EQ(platform.fileWriteTime(c.path).has_value(), c.opens);
  }
  const auto lines = platform.readLines(text);
  ASSERT_TRUE(lines);
  EXPECT_EQ(std::vector<std::string>(lines->begin(), lines->end()),
            (std::vector<std::string>{"A=1", "B=2"}));
  EXPECT_EQ(platform.readText(text), "A=1\r\nB=2");
  // The file at the limit holds nothing but zero bytes, and a zero byte ends no line, so it comes
  // back as one line as long as the file.
  const auto large = platform.readLines(atLimit);
  ASSERT_TRUE(large);
  ASSERT_EQ(std::distance(large->begin(), large->end()), 1);
  EXPECT_EQ(large->begin()->size(), static_cast<size_t>(maxReadableFileBytes));
}

TEST(PosixFiles, AWriteNeverOpensAPipeADeviceOrAFolder) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.pathOf("pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.pathOf("folder"));
  PosixPlatform platform;
  // The pipe has no reader, so an open for writing that waited for one would never return.
  for (const std::string& path :
       {dir.pathOf("pipe"), std::string("/dev/null"), dir.pathOf("folder")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(platform.writeFile(path, "data"));
  }
  // The earlier text has 21 characters and the new one 3, so a write that did not cut the file
  // would leave a tail after "new".
  const std::string earlier = dir.write("earlier.txt", "a longer earlier text");
  EXPECT_TRUE(platform.writeFile(earlier, "new"));
  EXPECT_EQ(TempDir::read(earlier), "new");
  EXPECT_TRUE(platform.writeFile(dir.pathOf("fresh.txt"), "fresh"));
  EXPECT_EQ(TempDir::read(dir.pathOf("fresh.txt")), "fresh");
}

}  // namespace
}  // namespace orb::platform
