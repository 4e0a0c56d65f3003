// The native platform's outputs, on Linux as on Windows: a replacement
// written in parts reaches its target whole at commit and not before, a
// drop leaves the earlier file, a failure names its step and the system's
// reason, and a path longer than the narrow file calls take is reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/platform.h"
#include "support/temp_dir.h"

namespace orb::platform {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

TEST(OutputFile, PartsReachTheTargetWholeAtCommitAndADropLeavesTheEarlierFile) {
  for (const bool commit : {true, false}) {
    SCOPED_TRACE(commit ? "commit" : "drop");
    TempDir dir;
    const std::string target = dir.write("out.adi", "earlier");
    {
      const std::unique_ptr<OutputFile> file = nativePlatform().startReplacement(target);
      ASSERT_TRUE(file->status());
      for (const char* part : {"<EOH>\r\n", "<CALL:5>DL1AB", "<EOR>\r\n"}) {
        ASSERT_TRUE(file->append(part));
        EXPECT_EQ(TempDir::read(target), "earlier");
      }
      if (commit) {
        ASSERT_TRUE(file->commit());
      } else {
        file->drop();
      }
    }
    EXPECT_EQ(TempDir::read(target), commit ? "<EOH>\r\n<CALL:5>DL1AB<EOR>\r\n" : "earlier");
    EXPECT_EQ(TempDir::namesIn(dir.path()), std::set<std::string>{"out.adi"});
  }
}

TEST(OutputFile, AFolderIsNeverReplacedAndTheFailureNamesIt) {
  TempDir dir;
  fs::create_directory(dir.pathOf("folder"));
  for (const bool direct : {false, true}) {
    SCOPED_TRACE(direct ? "output" : "replacement");
    Platform& platform = nativePlatform();
    const std::unique_ptr<OutputFile> file = direct
                                                 ? platform.startOutput(dir.pathOf("folder"))
                                                 : platform.startReplacement(dir.pathOf("folder"));
    const WriteResult opened = file->status();
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().step.find("folder"), std::string::npos) << opened.error().describe();
    EXPECT_FALSE(opened.error().systemText.empty());
    EXPECT_FALSE(file->append("x"));
    EXPECT_FALSE(file->commit());
    EXPECT_TRUE(fs::is_directory(dir.pathOf("folder")));
    EXPECT_EQ(TempDir::namesIn(dir.path()), std::set<std::string>{"folder"});
  }
}

TEST(OutputFile, APathLongerThanTheNarrowCallsTakeIsReplaced) {
  TempDir dir;
  // One name long enough that the full path passes 260 characters.
  const std::string name = std::string(240, 'a') + ".adi";
  const std::string target = dir.path() + std::string(1, fs::path::preferred_separator) + name;
  ASSERT_GT(target.size(), 260u);
  for (const char* content : {"first export", "a longer second export"}) {
    SCOPED_TRACE(content);
    ASSERT_TRUE(nativePlatform().replaceFileAtomically(target, content));
    const std::set<std::string> names = TempDir::namesIn(dir.path());
    ASSERT_EQ(names, std::set<std::string>{name});
    for (const auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_EQ(entry.file_size(), std::string(content).size());
  }
}

}  // namespace
}  // namespace orb::platform
