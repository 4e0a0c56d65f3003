// The frame's exports, loaded from libORB.so by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "abi_support.h"

using orb::testing::GuardedBuffer;

namespace {

// Binary mode keeps the \r\n line ends exactly as the caller gives them.
std::string writeDefinition(const std::string& name, const std::string& content) {
  const auto folder = std::filesystem::temp_directory_path() / "orb-abi-frame" / "Contests";
  std::filesystem::create_directories(folder);
  const auto path = folder / name;
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

TEST(AbiExports, EveryBuiltExportResolvesByName) {
  const auto built = orb_abi::exportNames(ORB_EXPORTS_BUILT);
  const auto all = orb_abi::exportNames(ORB_EXPORTS_ALL);
  // With an empty list the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(built.empty());
  for (const std::string& name : built) {
    SCOPED_TRACE(name);
    EXPECT_NE(orb_abi::resolve(name.c_str()), nullptr);
    // A name that resolves but is missing from the full list is reported as well.
    EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << "not a known export";
  }
}

TEST(AbiExports, TheLibraryBuildsTheWholeInterface) {
  auto built = orb_abi::exportNames(ORB_EXPORTS_BUILT);
  auto all = orb_abi::exportNames(ORB_EXPORTS_ALL);
  // Vectors compare position by position, so both lists are sorted first; only their content
  // counts, not the order in which they are written.
  std::sort(built.begin(), built.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(built, all);
  // Equal lists alone would not notice a name dropped from both. The fixed count does, and it has
  // to be changed along with the interface.
  EXPECT_EQ(all.size(), 135u);
  for (const std::string& name : all) {
    SCOPED_TRACE(name);
    EXPECT_NE(orb_abi::resolve(name.c_str()), nullptr);
  }
}

TEST(AbiFrame, OpenReportsCategoriesThroughBoundedBuffers) {
  const std::string path =
      writeDefinition("abi.def",
                      "CONTEST_NAME=ABI test contest\r\nCONTEST_SHORTNAME=ORB-CW\r\n"
                      "OP_CLASS=SINGLE-OP\r\nOP_CLASS=MULTI-OP\r\nCALLDATA_FILE=calls.txt\r\n");
  // Starts at 7, neither true nor false, so the 1 must have been written by the call.
  orb_bool ok = 7;
  ORB(OPENCONTESTDATA)(path.c_str(), &ok);
  EXPECT_EQ(ok, 1);

  int32_t count = -1;
  ORB(NUMOPCLASSES)(&count);
  EXPECT_EQ(count, 2);

  struct Case {
    int32_t index;
    int32_t capacity;
    std::string expected;
  };
  // Two classes leave 0 and 1 as valid indexes; 2 and -1 give an empty text. "SINGLE-OP" has 9
  // characters, so capacity 9 holds it exactly with no terminator, while 5 cuts the other class to
  // "MULTI".
  for (const Case& c : {Case{0, 20, "SINGLE-OP"}, Case{1, 5, "MULTI"}, Case{1, 0, ""},
                        Case{2, 10, ""}, Case{-1, 10, ""}, Case{0, 9, "SINGLE-OP"}}) {
    SCOPED_TRACE(c.index * 100 + c.capacity);
    GuardedBuffer buffer(c.capacity);
    ORB(OPCLASSATINDEX)(c.index, buffer.data(), buffer.capacity());
    EXPECT_EQ(buffer.text(), c.expected);
    EXPECT_TRUE(buffer.zeroFilledAfterText());
    EXPECT_TRUE(buffer.guardsIntact());
  }

  GuardedBuffer fixed(260);
  // This export takes no capacity, so the caller has to supply a buffer large enough; the test
  // gives it 260 bytes.
  ORB(GETCALLDATAFILENAME)(fixed.data());
  EXPECT_EQ(fixed.text(), "calls.txt");
  EXPECT_TRUE(fixed.guardsIntact());

  GuardedBuffer mode(1);
  ORB(MODEATINDEX)(0, mode.data(), mode.capacity());
  EXPECT_EQ(mode.text(), "C");
  EXPECT_TRUE(mode.guardsIntact());
  ORB(CLOSECONTESTDATA)();
  // The second close finds nothing open and must do no harm.
  ORB(CLOSECONTESTDATA)();
}

TEST(AbiFrame, NegativeCapacityAndNullPointersAreHarmless) {
  GuardedBuffer untouched(4, '#');
  // A negative capacity must not be taken for a huge unsigned size; the '#' fill shows that
  // nothing was written.
  ORB(LOGITEMATINDEX)(0, untouched.data(), -1);
  EXPECT_EQ(untouched.text().substr(0, 5), "#####");
  EXPECT_TRUE(untouched.guardsIntact());

  ORB(OPENCONTESTDATA)(nullptr, nullptr);
  ORB(SETOPERATORID)(nullptr);
  ORB(NUMOPCLASSES)(nullptr);
  ORB(LOGITEMATINDEX)(0, nullptr, 10);
  // Both start at values other than the expected 1 and 0, so each output must really be set.
  int16_t major = 0, minor = 9;
  ORB(VERSIONNO)(&major, &minor);
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 0);
}

TEST(AbiFrame, InertExportsWriteWithinTheirCapacities) {
  GuardedBuffer first(1), second(3);
  // Here the capacities follow the order of the buffers. The same answer, "N/A", is cut to "N" in
  // one byte and fits exactly in three.
  ORB(GETNEARESTCTYLINE)(0, 0, first.data(), second.data(), 1, 3);
  EXPECT_EQ(first.text(), "N");
  EXPECT_EQ(second.text(), "N/A");
  EXPECT_TRUE(first.guardsIntact());
  EXPECT_TRUE(second.guardsIntact());

  GuardedBuffer map(260);
  // Starts at 1 so that the expected 0 proves a write, as does `first_change` below.
  orb_bool requested = 1;
  ORB(GETDOCKMAPREQUEST)(map.data(), &requested);
  EXPECT_EQ(map.text(), "");
  EXPECT_EQ(requested, 0);
  EXPECT_TRUE(map.guardsIntact());

  orb_bool first_change = 1;
  // This export is looked up by its decorated name, which contains '@' and so cannot be a C++
  // identifier; decltype takes just the signature from the declaration.
  auto isFirst = orb_abi::function<decltype(ORB_ISFIRSTCOUNTYCHANGE)>("@ISFIRSTCOUNTYCHANGE$QPCPO");
  // ASSERT, not EXPECT: the next line calls through this pointer, which would crash if it were
  // null.
  ASSERT_NE(isFirst, nullptr);
  isFirst("x", &first_change);
  EXPECT_EQ(first_change, 0);
}

}  // namespace
