// The multiplier exports, loaded from libORB.so by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "abi_support.h"

using orb::testing::GuardedBuffer;

namespace {

// The stream is a temporary, so it is flushed and closed at the end of its own statement and the
// library can read the whole file right after. The folders are created first because an ofstream
// does not create them.
std::string writeFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

TEST(AbiMult, GroupsStatusMarkingAndCounts) {
  const auto folder = std::filesystem::temp_directory_path() / "orb-abi-mult";
  writeFile(folder / "areas.dat",
            "North: 1: 1: Area1: 0: 0: 0: QX1:\r\nEast: 1: 1: Area2: 0: 0: 0: QB:\r\n");
  const std::string definition =
      writeFile(folder / "Contests" / "mult.def",
                "CONTEST_SHORTNAME=ORB-CW\r\nMULTSOURCE=areas.dat\r\nINC_MULTGROUP=ALL_GROUPS\r\n"
                "MULT_TYPE=PER_TEST\r\n");
  orb_bool ok = 0;
  ORB(OPENCONTESTDATA)(definition.c_str(), &ok);
  ASSERT_EQ(ok, 1);

  int32_t groups = -1;
  ORB(NUMMULTGROUPS)(&groups);
  EXPECT_EQ(groups, 2);
  struct Case {
    int32_t index, capacity;
    std::string text;
  };
  // A short capacity cuts the name, so "Area2" in 3 characters reads "Are". An index outside the
  // two groups fills the capacity with question marks.
  for (const Case& c : {Case{0, 20, "Area1"}, Case{1, 3, "Are"}, Case{2, 20, "???"},
                        Case{-1, 2, "??"}, Case{0, 0, ""}}) {
    // The trace folds both inputs into one number: index 1 with capacity 3 shows as 103.
    SCOPED_TRACE(c.index * 100 + c.capacity);
    GuardedBuffer buffer(c.capacity);
    ORB(MULTGROUPNAMEATINDEX)(c.index, buffer.data(), buffer.capacity());
    EXPECT_EQ(buffer.text(), c.text);
    EXPECT_TRUE(buffer.zeroFilledAfterText());
    EXPECT_TRUE(buffer.guardsIntact());
  }
  GuardedBuffer name(2);
  ORB(PRIMARYMULTNAMEATINDEXTHISGROUP)(0, 0, name.data(), name.capacity());
  EXPECT_EQ(name.text(), "QX");
  EXPECT_TRUE(name.guardsIntact());

  uint8_t status = 9, needs = 9;
  ORB(PRIMARYMULTSTATUS)("QX1", "CW", &status);
  ORB(MULTBANDNEEDSONMODE)("QX1", "PH", &needs);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(needs, 255);
  // This has to be asked before the marking below, which would make QX1 an already worked
  // multiplier.
  orb_bool isNew = 0;
  ORB(STRHASNEWMULT)("QX1ABC 599 001", "CW", 20, &isNew);
  EXPECT_EQ(isNew, 1);

  // Three markings give a count of two, since QX2ABC and qx2zz share one multiplier whatever their
  // letter case.
  ORB(MARKMULTWORKED)("QX1ABC 599 001", "CW", 20);
  ORB(MARKMULTFROMCSV)("0,20,CW,x,QX2ABC");
  ORB(MARKMULTFROMCSV)("0,40,PH,x,qx2zz");
  // onBand starts at 7 because 0 is the expected answer, which an unwritten variable could
  // otherwise fake.
  int32_t count = 0, onMode = 0, onBand = 7;
  ORB(GETMULTCOUNT)(&count);
  ORB(GETMULTCOUNTONMODE)("PH", &onMode);
  ORB(GETMULTCOUNTONBANDMODE)(20, "CW", &onBand);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(onMode, 2);
  EXPECT_EQ(onBand, 0);

  const std::string out = (folder / "mults.txt").string();
  ORB(WRITEMULTDATATOFILE)(out.c_str());
  std::ifstream in(out, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hello\r\n");
  ORB(CLOSECONTESTDATA)();
}

}  // namespace
