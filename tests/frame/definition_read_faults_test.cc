// Opening a contest whose definition file opens but cannot be read, at
// every step of the open that reads it: the step that meets the fault keeps
// what an earlier open left and says so, every other step loads the new
// contest, and the open fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "band/band_data.h"
#include "frame/module.h"
#include "orb.h"
#include "support/fake_platform.h"
#include "support/paths.h"
#include "support/temp_dir.h"

namespace orb::frame {
namespace {

using testing::ScopedFakeModule;
using testing::TempDir;

// What the steps of an open leave behind, one field per step.
struct Loaded {
  std::string contestName;           // identity
  std::string bands;                 // band plan: the band names, or "" when absent
  bool mults = false;                // multiplier sources present
  bool prefixes = false;             // prefix sources present
  std::string rulesAddress;          // web addresses
  std::string callDataFile;          // call-data file name
  std::vector<std::string> opClass;  // category lists
  std::string dllFile;               // host-folder file names

  bool operator==(const Loaded&) const = default;
};

void PrintTo(const Loaded& l, std::ostream* os) {
  *os << "{name " << l.contestName << ", bands [" << l.bands << "], mults " << l.mults
      << ", prefixes " << l.prefixes << ", rules " << l.rulesAddress << ", call data "
      << l.callDataFile << ", op classes " << ::testing::PrintToString(l.opClass) << ", dll "
      << l.dllFile << "}";
}

class DefinitionReadFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    module_.platform.executablePath = testing::joinPath(dir_.path(), "host.exe");
    dir_.write("land.dat", "Newland: 14: 27: EU: 50.0: -8.0: 0.0: QX:\r\n    QX,QY;\r\n");
    first_ = dir_.write("Contests/first.def", contest("First", "20,14000,14350,3,2,3"));
    second_ = dir_.write("Contests/second.def", contest("Second", "40,7000,7200,3,2,3"));
  }

  std::string contest(const std::string& name, const std::string& band) const {
    const std::string separator(testing::folderSeparator);
    return "CONTEST_NAME=" + name + "\r\nCONTEST_START=MAY,SAT,0,1200\r\nBAND=" + band +
           "\r\nMULTSOURCE=land.dat\r\nPREFIXSOURCE=land.dat\r\nRULES_URL_CW=http://" + name +
           "/rules\r\nCALLDATA_FILE=" + name + ".dat\r\nOP_CLASS=" + name +
           "-OP\r\nDLL_FILE=" + separator + name + ".dll\r\n";
  }

  bool open(const std::string& path) {
    orb_bool ok = 9;
    OPENCONTESTDATA(path.c_str(), &ok);
    return ok == 1;
  }

  Loaded loaded() const {
    const Module& m = theModule();
    Loaded l;
    l.contestName = m.state.contestName;
    for (int32_t i = 0; i < band::numBands(m.bands); ++i)
      l.bands += (i ? " " : "") + band::bandNameAt(m.bands, i);
    l.mults = m.multipliers.mults != nullptr;
    l.prefixes = m.multipliers.prefixes != nullptr;
    l.rulesAddress = m.state.webAddresses[RulesCw];
    l.callDataFile = m.state.callDataFileName;
    if (m.state.categories) l.opClass = (*m.state.categories)[OperatorClasses];
    l.dllFile = m.state.dllFileName;
    return l;
  }

  Loaded contestLoaded(const std::string& name, const std::string& band) const {
    return Loaded{name,
                  band,
                  true,
                  true,
                  "http://" + name + "/rules",
                  name + ".dat",
                  {name + "-OP"},
                  testing::joinPath(dir_.path(), name + ".dll")};
  }

  std::vector<std::string>& messages() { return module_.platform.messages; }

  ScopedFakeModule module_;
  TempDir dir_;
  std::string first_, second_;
};

TEST_F(DefinitionReadFaults, BothContestsLoadWithoutFaults) {
  ASSERT_TRUE(open(first_));
  EXPECT_EQ(loaded(), contestLoaded("First", "20"));
  ASSERT_TRUE(open(second_));
  EXPECT_EQ(loaded(), contestLoaded("Second", "40"));
  EXPECT_TRUE(messages().empty());
  // Every step of the open reads the file anew.
  EXPECT_EQ(module_.platform.readsOf(second_), 8);
}

TEST_F(DefinitionReadFaults, TheStepMeetingTheFaultKeepsWhatWasThere) {
  const std::string cannotOpen = "Can not open definition file " + second_;
  const Loaded firstContest = contestLoaded("First", "20");
  struct Case {
    int read;  // which read of the definition fails
    const char* step;
    std::vector<std::string> messages;
    void (*keep)(Loaded& expected, const Loaded& before);
  };
  const Case cases[] = {
      {1,
       "identity",
       {cannotOpen},
       [](Loaded& e, const Loaded& b) { e.contestName = b.contestName; }},
      {2,
       "band plan",
       {"Band definition file: " + second_ + " is invalid"},
       [](Loaded& e, const Loaded&) { e.bands = ""; }},
      {3, "multiplier sources", {cannotOpen}, [](Loaded& e, const Loaded&) { e.mults = false; }},
      {4, "prefix sources", {cannotOpen}, [](Loaded& e, const Loaded&) { e.prefixes = false; }},
      {5,
       "web addresses",
       {cannotOpen},
       [](Loaded& e, const Loaded& b) { e.rulesAddress = b.rulesAddress; }},
      {6,
       "call-data file",
       {cannotOpen},
       [](Loaded& e, const Loaded& b) { e.callDataFile = b.callDataFile; }},
      {7, "categories", {cannotOpen}, [](Loaded& e, const Loaded& b) { e.opClass = b.opClass; }},
      {8,
       "host-folder names",
       {cannotOpen},
       [](Loaded& e, const Loaded& b) { e.dllFile = b.dllFile; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ScopedFakeModule module;  // a fresh module and fault for each case
    module.platform.executablePath = module_.platform.executablePath;
    ASSERT_TRUE(open(first_));
    ASSERT_EQ(loaded(), firstContest);
    module.platform.failReadOf(second_, c.read);

    const bool ok = open(second_);
    Loaded expected = contestLoaded("Second", "40");
    c.keep(expected, firstContest);
    EXPECT_EQ(loaded(), expected);
    EXPECT_FALSE(ok);  // later steps that read the file do not hide the fault
    EXPECT_EQ(module.platform.messages, c.messages);
    EXPECT_EQ(module.platform.readsOf(second_), 8);
  }
}

TEST_F(DefinitionReadFaults, AFileThatOpensButNeverReadsIsTreatedAsMissing) {
  ASSERT_TRUE(open(first_));
  module_.platform.failReadOf(second_);
  EXPECT_FALSE(open(second_));
  const std::string cannotOpen = "Can not open definition file " + second_;
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            cannotOpen, "Band definition file: " + second_ + " is invalid",
                            cannotOpen, cannotOpen, cannotOpen, cannotOpen}));
  Loaded expected = contestLoaded("First", "");
  expected.mults = expected.prefixes = false;  // their loaders fail and drop the old data
  EXPECT_EQ(loaded(), expected);
}

}  // namespace
}  // namespace orb::frame
