// Running out of memory inside an export is a failure the host sees: the
// out flag reads false, an open says so in one message and leaves nothing
// half loaded. The failure is faked at every allocation in turn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/contest_lifecycle.h"
#include "frame/module.h"
#include "orb.h"
#include "support/allocation_failure.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace orb::frame {
namespace {

using testing::ScopedAllocationFailure;
using testing::ScopedFakeModule;
using testing::TempDir;

// A contest that reaches every step of the open: sessions, bands, a
// multiplier source, a prefix source, categories and the tag file.
class OutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    module_.platform.executablePath = dir_.pathOf("host.exe");
    dir_.write("ZarvoAdifTags.txt", "KHz=FREQ\r\nRcvdCall=CALL\r\n");
    dir_.write("cty.dat",
               "Newland:14:27:EU:50.0:-8.0:0.0:QX:\r\n    QX,QY,=QX1ABC;\r\n"
               "Otherland:5:8:NA:40.0:70.0:5.0:QZ:\r\n    QZ;\r\n");
    dir_.write("areas.dat", "Area one:1:1:A1:0:0:0:QX1:\r\nArea two:1:1:A2:0:0:0:QZ2:\r\n");
    definition_ = dir_.write(
        "contests/orb-memory-test.def",
        "CONTEST_NAME=ORB memory test\r\nCONTEST_SHORTNAME=ORB-CW\r\n"
        "CONTEST_START=MAY,SAT,0,0000\r\nSESSION=0000,1,2300,2\r\n"
        "BAND=20,14000,14350,3,2,3\r\nBAND=40,7000,7300,3,2,3\r\n"
        "OP_CLASS=SINGLE-OP\r\nMODE_CLASS=CW\r\nRULES_URL_CW=http://example.org/rules\r\n"
        "PREFIXSOURCE=cty.dat\r\nMULTSOURCE=areas.dat\r\nINC_MULTGROUP=ALL_GROUPS\r\n"
        "MULT_TYPE=PER_TEST\r\nDLL_FILE=\\ORB.dll\r\n");
  }

  bool open() {
    orb_bool ok = 7;
    OPENCONTESTDATA(definition_.c_str(), &ok);
    return ok == 1;
  }

  std::vector<std::string>& messages() { return module_.platform.messages; }

  ScopedFakeModule module_;
  TempDir dir_;
  std::string definition_;
};

// Every list an open builds is absent, as after a close.
::testing::AssertionResult nothingLoaded(const Module& module) {
  const char* loaded = module.state.contestMenuItems ? "contest menu"
                       : module.state.categories     ? "categories"
                       : module.sessions.lists       ? "sessions"
                       : module.bands.list           ? "bands"
                       : module.multipliers.mults    ? "multiplier sources"
                       : module.multipliers.prefixes ? "prefix sources"
                       : module.adifTags.tags        ? "ADIF tags"
                                                     : nullptr;
  if (!loaded) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the " << loaded << " stayed loaded";
}

TEST_F(OutOfMemory, AnOpenThatRunsOutAtAnyAllocationIsReportedAndLeavesNothingLoaded) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(messages().empty());
  long nth = 1;
  for (;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth));
    messages().clear();
    orb_bool ok = 7;
    bool failed = false;
    {
      ScopedAllocationFailure failure(nth);
      OPENCONTESTDATA(definition_.c_str(), &ok);
      failed = failure.failed();
    }
    if (!failed) {
      // Past the open's last allocation: the open succeeds again.
      EXPECT_EQ(ok, 1);
      EXPECT_TRUE(messages().empty());
      break;
    }
    ASSERT_EQ(ok, 0);
    ASSERT_EQ(messages(), std::vector<std::string>{std::string(outOfMemoryOpenMessage)});
    ASSERT_TRUE(nothingLoaded(theModule()));
  }
  EXPECT_GT(nth, 1) << "the open allocated nothing";
  int32_t groups = 0, bands = 0;
  NUMMULTGROUPS(&groups);
  NUMBANDS(&bands);
  EXPECT_EQ(groups, 2);
  EXPECT_EQ(bands, 2);
}

TEST_F(OutOfMemory, EveryOutFlagOfSuccessReadsFalseWhenMemoryRunsOut) {
  const std::string log = dir_.write("a-log-file-with-a-long-name.log", "QSO:\r\n");
  struct Call {
    const char* name;
    std::function<void(orb_bool*)> call;
  };
  const Call calls[] = {
      {"OPENCONTESTDATA", [&](orb_bool* f) { OPENCONTESTDATA(definition_.c_str(), f); }},
      {"SETLOGFILENAME", [&](orb_bool* f) { SETLOGFILENAME(log.c_str(), f); }},
      {"SETRESTARTFILENAME", [&](orb_bool* f) { SETRESTARTFILENAME(log.c_str(), f); }},
      {"ISNEWSPOT", [](orb_bool* f) { ISNEWSPOT("SPOT:Remote,QX9ZZ-2,14025,QZ1ABC,1153Z", f); }},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.name);
    orb_bool flag = 7;
    ASSERT_TRUE(open());
    c.call(&flag);
    ASSERT_EQ(flag, 1) << "the call succeeds when memory suffices";
    flag = 7;
    ASSERT_TRUE(open());  // the same answer again: a fresh contest
    bool failed = false;
    {
      ScopedAllocationFailure failure(1);
      c.call(&flag);
      failed = failure.failed();
    }
    ASSERT_TRUE(failed) << "the call allocated nothing";
    EXPECT_EQ(flag, 0);
  }
}

}  // namespace
}  // namespace orb::frame
