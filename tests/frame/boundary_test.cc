// The copy rule of host buffers and the null-safe outs.
#include "frame/boundary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "text/invariant.h"

namespace orb::frame {
namespace {

using namespace std::string_view_literals;

// The explicit length keeps zero bytes in the result, where a plain C string would end at the
// first one.
std::string bytes(const char* data, size_t n) { return std::string(data, n); }

TEST(HostBuffer, AssignCopiesAtMostCapacityAndZeroFillsToCapacity) {
  struct Case {
    std::string_view text;
    int32_t capacity;
    std::string expected;  // the first capacity + 2 bytes afterwards
  };
  // The capacity does not count the terminator: capacity 3 writes four bytes. "QX" with capacity 5
  // writes two letters and four zeros, so the filler survives from byte 6. Capacity 0 still writes
  // one zero.
  const Case cases[] = {
      {"QX1ABC"sv, 3, std::string("QX1\0#", 5)},    {"QX"sv, 5, std::string("QX\0\0\0\0#", 7)},
      {"QX1ABC"sv, 0, std::string("\0#", 2)},       {""sv, 2, std::string("\0\0\0#", 4)},
      {"AB\0CD"sv, 4, std::string("AB\0\0\0#", 6)},  // stops at the text's zero byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    HostBuffer(buffer, c.capacity).assign(c.text);
    EXPECT_EQ(bytes(buffer, c.expected.size()), c.expected);
  }
}

TEST(HostBuffer, NegativeCapacityAndNullBufferWriteNothing) {
  char buffer[4] = {'#', '#', '#', '#'};
  HostBuffer(buffer, -1).assign("QX");
  EXPECT_EQ(bytes(buffer, 4), "####");
  HostBuffer(nullptr, 10).assign("QX");  // must not crash
}

TEST(Outs, NullPointersAreSkippedAndBooleansAreOneByte) {
  writeInt(nullptr, 5);
  writeBool(nullptr, true);
  // Starting at 7 shows that true is stored as exactly 1, while boolIn accepts any nonzero value,
  // such as 2.
  orb_bool flag = 7;
  writeBool(&flag, true);
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(boolIn(2));
  EXPECT_FALSE(boolIn(0));
  EXPECT_EQ(textIn(nullptr), "");
}

// An export that runs out of memory says so itself; the guard drops the
// exception in every build and the host carries on.
TEST(Guard, OutOfMemoryIsDroppedInEveryBuild) {
  bool after = false;
  guarded([] { throw std::bad_alloc(); });
  guarded([&] { after = true; });
  EXPECT_TRUE(after);
}

// Stands for an export: the guard names the function it guards.
void QXEXPORT(void (*body)()) {
  guarded([&] { body(); });
}

void outOfRangeSubstr() { (void)std::string("QX").substr(5); }
void brokenInvariant() { ORB_INVARIANT(2 + 2 == 5); }
void throwsNoStandardType() { throw 7; }

#ifdef ORB_ABORT_ON_EXCEPTION
// Any other exception that reaches an export is a logic error of the
// module: the sanitizer and fuzz builds stop there, naming the export and
// the error.
TEST(GuardDeathTest, AnyOtherExceptionAbortsNamingTheExportAndTheError) {
  struct Case {
    void (*body)();
    const char* message;  // a regular expression over standard error
  };
  const Case cases[] = {
      {outOfRangeSubstr, "ORB: exception left QXEXPORT: basic_string::substr"},
      {brokenInvariant,
       "ORB: exception left QXEXPORT: .*boundary_test\\.cc:[0-9]+: invariant broken: 2 \\+ 2 == 5"},
      {throwsNoStandardType, "ORB: exception left QXEXPORT: an exception of no standard type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_DEATH(QXEXPORT(c.body), c.message);
  }
}
#else
// A release build keeps the host running whatever the body throws.
TEST(Guard, NoExceptionLeavesAnExportBody) {
  for (void (*body)() : {outOfRangeSubstr, brokenInvariant, throwsNoStandardType}) {
    bool after = false;
    QXEXPORT(body);
    guarded([&] { after = true; });
    EXPECT_TRUE(after);
  }
}
#endif

}  // namespace
}  // namespace orb::frame
