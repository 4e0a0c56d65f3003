// Menu, web addresses and the ADIF export, loaded from libORB.so by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "abi_support.h"

using orb::testing::GuardedBuffer;

namespace {

// The folder is shared by the tests of this file, so each test passes its own file name.
std::string writeFile(const std::string& name, const std::string& content) {
  const auto folder = std::filesystem::temp_directory_path() / "orb-abi-forms" / "Contests";
  std::filesystem::create_directories(folder);
  const auto path = folder / name;
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

TEST(AbiForms, MenuAndWebAddressesThroughBoundedBuffers) {
  const std::string path =
      writeFile("forms.def",
                "CONTEST_NAME=ABI contest\r\nRULES_URL_SSB=http://rules.example/ssb\r\n"
                "TIPS_URL_CW=" +
                    std::string(120, 't') + "\r\n");
  orb_bool ok = 0;
  ORB(OPENCONTESTDATA)(path.c_str(), &ok);
  // The later checks need an open contest, so a failure stops the test here.
  ASSERT_EQ(ok, 1);

  int32_t count = -1;
  ORB(NUMCONTESTMENUITEMS)(&count);
  EXPECT_EQ(count, 3);
  struct Case {
    int32_t index, capacity;
    std::string expected;
  };
  // Three items make 2 the last index and 3 the first one past the end, which gives an empty text.
  // Six bytes keep "About " with its space, and capacity 0 gives nothing even for a valid index.
  for (const Case& c :
       {Case{2, 40, "About ABI contest"}, Case{2, 6, "About "}, Case{0, 0, ""}, Case{3, 10, ""}}) {
    // Puts both values into one number for the failure message: index 2 with capacity 6 shows as
    // 206.
    SCOPED_TRACE(c.index * 100 + c.capacity);
    GuardedBuffer buffer(c.capacity);
    ORB(MENUITEMATINDEX)(c.index, buffer.data(), buffer.capacity());
    EXPECT_EQ(buffer.text(), c.expected);
    EXPECT_TRUE(buffer.zeroFilledAfterText());
    EXPECT_TRUE(buffer.guardsIntact());
  }

  GuardedBuffer rules(100), tips(100);
  // The last argument does not limit the text: with 0 the whole address arrives, and with 5 the
  // tips address of 120 characters is cut at 100. A caller therefore needs 100 bytes whatever it
  // passes. The lower-case "ssb" and the mixed-case "Tips" still find their keys.
  ORB(GETURL)("rules", "ssb", rules.data(), 0);
  EXPECT_EQ(rules.text(), "http://rules.example/ssb");
  EXPECT_TRUE(rules.zeroFilledAfterText());
  ORB(GETURL)("Tips", "CW", tips.data(), 5);
  EXPECT_EQ(tips.text(), std::string(100, 't'));
  EXPECT_TRUE(rules.guardsIntact());
  EXPECT_TRUE(tips.guardsIntact());

  // One byte each is the least that can show an empty text, and the guards catch any longer write.
  GuardedBuffer outs[5] = {GuardedBuffer(1), GuardedBuffer(1), GuardedBuffer(1), GuardedBuffer(1),
                           GuardedBuffer(1)};
  // Starts at 9 so that the 0 expected below must come from the export.
  int32_t result = 9;
  ORB(PROCESSMENUITEM)
  ("ORB Tools", outs[0].data(), outs[1].data(), outs[2].data(), outs[3].data(), outs[4].data(),
   &result);
  EXPECT_EQ(result, 0);
  for (const GuardedBuffer& out : outs) {
    EXPECT_EQ(out.text(), "");
    EXPECT_TRUE(out.zeroFilledAfterText());
    EXPECT_TRUE(out.guardsIntact());
  }
  ORB(SETCENTEREDFORMSINFO)(1, 0, 800, 0, 600);
  ORB(CLOSECONTESTDATA)();
  ORB(NUMCONTESTMENUITEMS)(&count);
  EXPECT_EQ(count, 0);
}

TEST(AbiForms, AdifExportWithoutAWindowWritesNothing) {
  orb_bool supported = 0;
  ORB(DLLSUPPORTSADIF)(&supported);
  EXPECT_EQ(supported, 1);
  const std::string log = writeFile("abi.log",
                                    "QSO:1A OP LEFT 14025 CW 2001-05-26 1234 A 599 1 "
                                    " B 599 2 \r\n");
  orb_bool exists = 0;
  // The log was written just above, so the export has to report that the file exists.
  ORB(SETLOGFILENAME)(log.c_str(), &exists);
  EXPECT_EQ(exists, 1);
  // Linux has no dialog to show: the export is cancelled and the log kept.
  ORB(PROCESSADIFEXPORT)();
  std::ifstream in(log, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as the declaration
  // of a function.
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Compares the start of the log only, enough to notice a file that was emptied or overwritten
  // from the beginning.
  EXPECT_EQ(content.substr(0, 6), "QSO:1A");
}

}  // namespace
