// Opening a contest definition: the frame's keys, line starts, categories,
// file names from the host folder, and files of every shape.
#include <gtest/gtest.h>

#include <string>

#include "frame/module.h"
#include "orb.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace orb::frame {
namespace {

using testing::ScopedFakeModule;
using testing::TempDir;
using namespace std::string_literals;

// Tests open definitions through the exported functions and then look at the module state directly
// or through other exports. The module lasts for one test, so several opens within a test build on
// the same state.
class ContestDefinition : public ::testing::Test {
 protected:
  // Writes the definition as Contests/test.def and opens it.
  bool open(const std::string& content) {
    path_ = dir_.write("Contests/test.def", content);
    // 9 is neither true nor false as the export writes them, so an open that never sets the flag
    // counts as failed.
    orb_bool ok = 9;
    OPENCONTESTDATA(path_.c_str(), &ok);
    return ok == 1;
  }
  ModuleState& state() { return theModule().state; }
  // The exports that return a text by index share one signature, so a function pointer lets this
  // helper serve them all. The capacity must stay below 128 to leave room for the terminator.
  std::string entry(void(ORB_CALL* get)(int32_t, char*, int32_t), int32_t index,
                    int32_t capacity = 100) {
    char buffer[128] = {};
    get(index, buffer, capacity);
    return buffer;
  }

  ScopedFakeModule module_;
  TempDir dir_;
  std::string path_;
};

TEST_F(ContestDefinition, IdentityKeysAreReadByKeyWithoutRegardToCase) {
  ASSERT_TRUE(
      open("contest_name=ORB Prefix Contest\r\nCONTEST_SHORTNAME=ORB-CW\r\nCONTEST_SPONSOR=Club\r\n"
           "LOGS_SUBDIRECTORY=logs\\orb\r\nCONTEST_START=MAY,SAT,0,0000\r\nCLUB_FILE=clubs.txt\r\n"
           "CALLDATA_FILE=calls.dat\r\n"));
  EXPECT_EQ(state().contestName, "ORB Prefix Contest");
  EXPECT_EQ(state().shortName, "ORB-CW");
  EXPECT_EQ(state().sponsor, "Club");
  EXPECT_EQ(state().logsSubdirectory, "logs\\orb");
  EXPECT_EQ(state().contestStartText, "MAY,SAT,0,0000");
  char callData[261] = {};
  // This export takes no capacity, so the caller has to bring a buffer that is large enough.
  GETCALLDATAFILENAME(callData);
  EXPECT_EQ(std::string(callData), "calls.dat");
}

TEST_F(ContestDefinition, ValuesAreCutToTheirCapacitiesAndNotTrimmed) {
  ASSERT_TRUE(open("CONTEST_NAME=" + std::string(150, 'N') + "\nCONTEST_SHORTNAME= ORB-SSB \n" +
                   "CONTEST_START=" + std::string(30, '1') + "\n"));
  // Overlong values are cut without an error: 150 characters become 100 for the name, and 30
  // become 20 for the start text. Blanks around a value belong to it.
  EXPECT_EQ(state().contestName, std::string(100, 'N'));
  EXPECT_EQ(state().shortName, " ORB-SSB ");
  EXPECT_EQ(state().contestStartText, std::string(20, '1'));
}

TEST_F(ContestDefinition, ModeFollowsTheShortName) {
  struct Case {
    const char* definition;
    const char* mode;
  };
  // CW needs "ORB-CW" in exact case, and text in front of it does not matter. Everything else
  // gives PH, including a definition with no short name.
  const Case cases[] = {
      {"CONTEST_NAME=x\n", "PH"},
      {"CONTEST_SHORTNAME=XORB-CW\n", "CW"},
      {"CONTEST_SHORTNAME=orb-cw\n", "PH"},
      {"CONTEST_SHORTNAME=ORB-SSB\n", "PH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.definition);
    ASSERT_TRUE(open(c.definition));
    EXPECT_EQ(entry(MODEATINDEX, 0), c.mode);
    // The index plays no part: 5 gives the same mode as 0.
    EXPECT_EQ(entry(MODEATINDEX, 5), c.mode);
  }
}

TEST_F(ContestDefinition, WebAddressesSkipNotAvailableAndTakeTheFirstLine) {
  ASSERT_TRUE(
      open("RULES_URL_CW=http://rules/cw\nRULES_URL_SSB=NOT_AVAILABLE\n"
           "RECORDS_URL_CW=http://x/NOT_AVAILABLE/y\nRECORDS_URL_SSB=http://first\n"
           "RECORDS_URL_SSB=http://second\ntips_url_cw=http://lower\nTIPS_URL_SSB=" +
           std::string(120, 'u') + "\n"));
  // NOT_AVAILABLE anywhere in the value leaves the address empty, as in the RECORDS_URL_CW line.
  // Of two lines with the same key the first counts.
  const auto& web = state().webAddresses;
  EXPECT_EQ(web[RulesCw], "http://rules/cw");
  EXPECT_EQ(web[RulesSsb], "");
  EXPECT_EQ(web[RecordsCw], "");
  EXPECT_EQ(web[RecordsSsb], "http://first");
  EXPECT_EQ(web[TipsCw], "");  // line starts are matched in exact case
  EXPECT_EQ(web[TipsSsb], std::string(100, 'u'));
}

TEST_F(ContestDefinition, CategoryLinesAreMatchedInExactCaseAndCutAtEquals) {
  // Of the five operator lines three count: the empty value and the lower-case key are skipped,
  // and "MULTI=TWO" is kept as "MULTI". POWER_MULT_HP does not start with POWER_CLASS, so it adds
  // no power class.
  ASSERT_TRUE(
      open("OP_CLASS=SINGLE\nOP_CLASS=\nOP_CLASS=MULTI=TWO\nop_class=lower\nOP_CLASS=CHECKLOG\n"
           "MODE_CLASS=CW\nBAND_CLASS=ALL\nBAND_CLASS=20\nPOWER_CLASS=QRP\nPOWER_MULT_HP=1\n"));
  int32_t count = -1;
  NUMOPCLASSES(&count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(entry(OPCLASSATINDEX, 0), "SINGLE");
  EXPECT_EQ(entry(OPCLASSATINDEX, 1), "MULTI");
  EXPECT_EQ(entry(OPCLASSATINDEX, 2), "CHECKLOG");
  // An index past the end or below 0 gives empty text, so a caller cannot tell it from an error;
  // the count is the guide.
  EXPECT_EQ(entry(OPCLASSATINDEX, 3), "");
  EXPECT_EQ(entry(OPCLASSATINDEX, -1), "");
  NUMBANDCLASSES(&count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(entry(BANDCLASSATINDEX, 1), "20");
  NUMPOWERCLASSES(&count);
  EXPECT_EQ(count, 1);
  NUMMODECLASSES(&count);
  EXPECT_EQ(count, 1);
  NUMOVERLAYCLASSES(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(entry(OPCLASSATINDEX, 0, 3), "SIN");
}

TEST_F(ContestDefinition, OpenSetsPositionAndOperatorIdFromTheOwnCall) {
  // The own call must be in place before the open, because the open copies it into the operator
  // id. It also replaces the position B and the id set below.
  state().station.ownCall = "QX1ABC";
  SETOPERATORPOSITION("B");
  SETOPERATORID("somebody");
  ASSERT_TRUE(open("CONTEST_NAME=x\n"));
  EXPECT_EQ(state().station.operatorPosition, "A");
  EXPECT_EQ(state().station.operatorId, "QX1ABC");
}

TEST_F(ContestDefinition, FileNamesFollowTheHostFolder) {
  module_.platform.executablePath = "C:\\Logger\\host.exe";
  // The host folder is kept without its final separator and the value is appended as it stands.
  // "\ORB.dll" brings its own backslash, whereas "logo.bmp" runs straight on from "Logger". The
  // tag file name gets its separator from the code.
  ASSERT_TRUE(open("DLL_FILE=\\ORB.dll\nSPONSOR_LOGO_FILE=logo.bmp\n"));
  EXPECT_EQ(state().dllFileName, "C:\\Logger\\ORB.dll");
  EXPECT_EQ(state().sponsorLogoFileName, "C:\\Loggerlogo.bmp");
  EXPECT_EQ(state().adifTagFileName, "C:\\Logger\\ZarvoAdifTags.txt");

  // A path without a folder is used whole as if it were the folder. This definition has no
  // DLL_FILE line, so the DLL name becomes that folder with nothing after it, and the name from
  // the first open is gone.
  module_.platform.executablePath = "host.exe";
  ASSERT_TRUE(open("CONTEST_NAME=x\n"));
  EXPECT_EQ(state().dllFileName, "host.exe");
  EXPECT_EQ(state().adifTagFileName, "host.exe\\ZarvoAdifTags.txt");
}

TEST_F(ContestDefinition, MenuIsBuiltAndCentringSwitchedOff) {
  // Set to true first, so that the false checked below must come from the open.
  theModule().windows.centerForms = true;
  ASSERT_TRUE(open("CONTEST_NAME=ORB Contest\n"));
  ASSERT_TRUE(state().contestMenuItems.has_value());
  EXPECT_EQ(*state().contestMenuItems,
            (std::vector<std::string>{"ORB Tools", "Prepare Statistics", "About ORB Contest"}));
  EXPECT_FALSE(theModule().windows.centerForms);
}

TEST_F(ContestDefinition, FilesOfEveryShapeLoadWithoutHarm) {
  const std::string longLine(200000, 'x');
  // CR, LF and CR LF all end a line, and a last line without an end still counts. The suffix s on
  // the fourth text keeps the bytes after the zero byte, which a plain literal would lose when
  // made into a string.
  const std::string definitions[] = {
      "CONTEST_NAME=a\rOP_CLASS=ONE\rOP_CLASS=TWO",          // CR, no final end
      "CONTEST_NAME=a\n\n\nOP_CLASS=ONE\n\nOP_CLASS=TWO\n",  // empty lines
      "CONTEST_NAME=a\r\nno equals here\r\nOP_CLASS=ONE\r\nOP_CLASS=TWO\r\n",
      "CONTEST_NAME=a\0b\nOP_CLASS=ONE\nOP_CLASS=T\0WO\n"s,  // NUL bytes
      "CONTEST_NAME=a\n" + longLine + "\nOP_CLASS=ONE\nOP_CLASS=TWO=" + longLine + "\n",
  };
  for (const std::string& definition : definitions) {
    // The label is cut to 30 characters because one definition holds lines of 200000.
    SCOPED_TRACE(definition.substr(0, 30));
    ASSERT_TRUE(open(definition));
    // Just the first character is compared, since the rows differ in what may follow it.
    EXPECT_EQ(state().contestName.substr(0, 1), "a");
    int32_t count = 0;
    NUMOPCLASSES(&count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(entry(OPCLASSATINDEX, 0), "ONE");
  }
}

TEST_F(ContestDefinition, ClosingReleasesListsAndKeepsTexts) {
  ASSERT_TRUE(open("CONTEST_NAME=kept\nOP_CLASS=ONE\n"));
  CLOSECONTESTDATA();
  // Closing twice must leave the same state as closing once.
  CLOSECONTESTDATA();
  int32_t count = -1;
  NUMOPCLASSES(&count);
  // With its lists released, the count export reports 0 instead of failing.
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(state().contestMenuItems.has_value());
  EXPECT_EQ(state().contestName, "kept");
}

TEST_F(ContestDefinition, AMissingDefinitionShowsTheMessageFromEachFrameStep) {
  // Set by hand to show that the failed identity step leaves the old name alone.
  state().contestName = "before";
  const std::string path = dir_.pathOf("Contests/missing.def");
  // The first open passes a null result pointer, which must not stop the later steps from running
  // and reporting.
  OPENCONTESTDATA(path.c_str(), nullptr);
  orb_bool ok = 1;
  OPENCONTESTDATA(path.c_str(), &ok);
  EXPECT_EQ(ok, 0);  // as the prefix-source step stored it
  const std::string definitionMessage = "Can not open definition file " + path;
  const std::vector<std::string> once = {
      definitionMessage, "Band definition file: " + path + " is invalid",
      definitionMessage, definitionMessage,
      definitionMessage, definitionMessage};
  // Six messages for each of the two opens make twelve. The contents are compared for the first
  // open, and the second is covered by this count.
  ASSERT_EQ(module_.platform.messages.size(), 2 * once.size());
  EXPECT_EQ(std::vector<std::string>(module_.platform.messages.begin(),
                                     module_.platform.messages.begin() + once.size()),
            once);
  EXPECT_EQ(state().contestName, "before");
  int32_t count = -1;
  NUMOPCLASSES(&count);
  EXPECT_EQ(count, 0);  // no category lists were built
}

}  // namespace
}  // namespace orb::frame
