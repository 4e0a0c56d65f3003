/*
 * Checks how multiplier sources named in a contest definition are loaded, filtered and grouped,
 * and how a load fails. Each fixture test writes source files and a definition into a temporary
 * directory, loads them into one MultiplierData, and reads the result back through the group
 * functions, the status list and the accumulator. In a definition the order of lines matters:
 * include, exclude and mark lines act on the source named before them, while MULT_TYPE holds for
 * the whole file. A load replaces what an earlier one left, and a failed load leaves neither
 * multipliers nor accumulator.
 */
#include "mult/mult_sources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mult/mult_accumulator.h"
#include "mult/mult_interface.h"
#include "mult/multiplier_data.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace orb::mult {
namespace {

using orb::testing::FakePlatform;
using orb::testing::TempDir;

class MultSourcesTest : public ::testing::Test {
 protected:
  // Every call writes the same path, so a test that loads repeatedly replaces its earlier
  // definition. Source names in it are looked up in the directory above Contests, where the tests
  // put their .dat files.
  std::string definition(std::string_view content) const {
    return dir.write("Contests/x.def", content);
  }
  // The data member is kept between calls, which lets a test see what a second load does to the
  // results of the first. The flag starts as false, so success has to be reported by the loader.
  bool load(const std::string& definitionPath) {
    bool ok = false;
    loadMultSources(data, platform, definitionPath, 1, ok);
    return ok;
  }
  // Group names, each followed by its multipliers: "Area1[QA QB] DX[DX]".
  std::string layout() const {
    // One string shows groups, members and their order together, so a missing, extra or misplaced
    // multiplier fails the same comparison.
    std::string text;
    for (int32_t g = 0; g < multGroupCount(data); ++g) {
      if (g) text += " ";
      text += *multGroupName(data, g) + "[";
      for (int32_t m = 0; m < groupMultCount(data, g); ++m)
        text += (m ? " " : "") + *groupMultName(data, g, m);
      text += "]";
    }
    return text;
  }

  TempDir dir;
  FakePlatform platform;
  MultiplierData data;
};

// The records are uneven on purpose: "Area 1" and "area1" must meet in one group, QA has a
// latitude that is no number, and the last line is no record yet does not make the file invalid.
constexpr std::string_view areas =
    "North Land:  4: 7: Area 1: 50.5: -8.25: 0: QB:\n"
    "South Land: 5: 8: area1: x: 1.: 0: QA:\n"
    "Eastland:   6: 9: Area2: -12: +3.5: 0: QX:\n"
    "Westland:   6: 9: Area2:  1: 2: 0: QY:\n"
    "Farland:   6: 9: Area3:  1: 2: 0: QZ:\n"
    "not a record\n";

// A definition without sources is a success with empty lists, unlike a failed load, after which
// data.mults is null.
TEST_F(MultSourcesTest, DefinitionWithoutSourcesLoadsEmpty) {
  ASSERT_TRUE(load(definition("CONTEST_NAME=x\nMULT_TYPE=PER_TEST\n")));
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(multGroupCount(data), 0);
  ASSERT_NE(data.mults, nullptr);
  EXPECT_TRUE(data.mults->loadedMults.empty());
  EXPECT_TRUE(data.mults->statusMults.empty());
  EXPECT_EQ(moduleMultType(data), MultType::None);         // no source carries the type
  EXPECT_TRUE(markMultWorked(data, 0, "QX1", false, 20));  // the accumulator exists
}

// Area2 is never included for areas.dat, so QX and QY are absent. The mark turns QA into QADX. The
// outside source is recorded, but its QO joins no group even though ALL_GROUPS follows it.
TEST_F(MultSourcesTest, IncludeExcludeMarkAndDuplicateRules) {
  dir.write("areas.dat", areas);
  dir.write("more.dat", "Again: 1: 1: Area3: 0: 0: 0: QZ:\nOther: 1: 1: Area3: 0: 0: 0: QW:\n");
  dir.write("outside.dat", "Out: 1: 1: Area9: 0: 0: 0: QO:\n");
  ASSERT_TRUE(
      load(definition("EXC_PRIMARYMULT=QB\n"  // before any source: ignored
                      "MULTSOURCE=areas.dat\n"
                      "INC_MULTGROUP=AREA1\n"
                      "INC_MULTGROUP=Area3\n"
                      "MARK_PRIMARYMULT_ASDX=qa\n"
                      "EXC_PRIMARYMULT=QZ\n"
                      "MARK_PRIMARYMULT_ASDX=QZ\n"  // excluded wins over the mark
                      "INSIDE_MULTSOURCE=more.dat  \r\n"
                      "inc_multgroup=all_groups\n"
                      "OUTSIDE_MULTSOURCE=outside.dat\n"
                      "INC_MULTGROUP=ALL_GROUPS\n")));
  EXPECT_TRUE(platform.messages.empty());
  // "Area 1" and "area1" form one group named as QADX (first by name)
  // writes it; QZ of more.dat is loaded since areas.dat excluded its own.
  EXPECT_EQ(layout(), "area1[QADX QB] Area3[QW QZ]");
  ASSERT_NE(data.mults, nullptr);
  ASSERT_EQ(data.mults->sources.size(), 3u);
  EXPECT_EQ(data.mults->sources[2].kind, MultSourceKind::Outside);
  std::vector<std::string> names;
  for (const auto& mult : data.mults->loadedMults) names.push_back(mult->name);
  // The order is by name and not by file: areas.dat lists QB before QA.
  EXPECT_EQ(names, (std::vector<std::string>{"QADX", "QB", "QW", "QZ"}));
  ASSERT_EQ(data.mults->statusMults.size(), 4u);
  EXPECT_EQ(data.mults->statusMults[0].name, "QADX");
  // The status list has a status of its own for each multiplier, so a change there does not reach
  // the loaded one.
  EXPECT_NE(&data.mults->statusMults[0].status, &data.mults->loadedMults[0]->status);
}

TEST_F(MultSourcesTest, RecordFieldsGiveTheLocation) {
  dir.write("areas.dat", areas);
  ASSERT_TRUE(load(definition("MULTSOURCE=areas.dat\nINC_MULTGROUP=ALL_GROUPS\n")));
  // Blanks inside names are dropped. Each multiplier keeps the region as its own record spells it,
  // "Area1" for QB and "area1" for QA, though both share a group. The latitude "x" reads as 0.
  struct Case {
    const char* name;
    const char* longName;
    int32_t cq, itu;
    const char* region;
    float latitude, longitude;
  } cases[] = {
      {"QB", "NorthLand", 4, 7, "Area1", 50.5f, -8.25f},
      {"QA", "SouthLand", 5, 8, "area1", 0.0f, 1.0f},
      {"QX", "Eastland", 6, 9, "Area2", -12.0f, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PrimaryMult* mult = data.mults->findStatusMult(c.name);
    ASSERT_NE(mult, nullptr);
    EXPECT_EQ(mult->location.longName, c.longName);
    EXPECT_EQ(mult->location.cqZone, c.cq);
    EXPECT_EQ(mult->location.ituZone, c.itu);
    EXPECT_EQ(mult->location.region, c.region);
    EXPECT_FLOAT_EQ(mult->location.latitude, c.latitude);
    EXPECT_FLOAT_EQ(mult->location.longitude, c.longitude);
  }
  // The lookup ignores case and gives null for an unknown name; QX was found in the table above,
  // so it can be dereferenced here.
  EXPECT_EQ(data.mults->findStatusMult("qx")->name, "QX");
  EXPECT_EQ(data.mults->findStatusMult("QXQXQXQ"), nullptr);
}

// Groups must be asked for. An include that matches nothing and no include at all both load
// successfully and give no groups.
TEST_F(MultSourcesTest, SourceWithoutIncludedGroupsLoadsNothing) {
  dir.write("areas.dat", areas);
  ASSERT_TRUE(load(definition("MULTSOURCE=areas.dat\nINC_MULTGROUP=Area7\n")));
  EXPECT_EQ(layout(), "");
  ASSERT_TRUE(load(definition("MULTSOURCE=areas.dat\n")));
  EXPECT_EQ(layout(), "");
}

TEST_F(MultSourcesTest, MapToDxContributesTheOneMultiplierDx) {
  dir.write("areas.dat", areas);
  dir.write("dx.dat", "Dx: 1: 1: Other: 0: 0: 0: DX:\nQQ: 1: 1: Area2: 0: 0: 0: QX:\n");
  ASSERT_TRUE(
      load(definition("MULTSOURCE=areas.dat\nINC_MULTGROUP=Area2\n"
                      "MAP_INCLUDED_MULTS_TO_DX=yes\n"
                      "MULTSOURCE=dx.dat\nINC_MULTGROUP=ALL_GROUPS\n"
                      "MULT_TYPE=PER_TEST\n")));
  // areas.dat gives DX alone (its QX and QY are mapped away), so QX of
  // dx.dat is new while its DX is a duplicate of the one areas.dat added.
  EXPECT_EQ(layout(), "Area2[QX] DX[DX]");
  // The long name tells which DX was kept: the record in dx.dat would give "Dx", while both have
  // zone 1. The type reaches it although MULT_TYPE stands after the sources.
  const PrimaryMult* dx = data.mults->findStatusMult("DX");
  ASSERT_NE(dx, nullptr);
  EXPECT_EQ(dx->location.longName, "AllDX");
  EXPECT_EQ(dx->location.cqZone, 1);
  EXPECT_EQ(dx->type, MultType::PerTest);
}

// The type is checked twice, for the module and in the status of a loaded multiplier, since both
// must follow the definition. Keyword and value ignore case, but a trailing blank makes the value
// unknown, which gives None.
TEST_F(MultSourcesTest, MultTypeIsAValueOfTheWholeFile) {
  dir.write("areas.dat", areas);
  struct Case {
    const char* line;
    MultType type;
  } cases[] = {
      {"MULT_TYPE=PER_MODE", MultType::PerMode},
      {"mult_type=per_mode", MultType::PerMode},
      {"MULT_TYPE=PER_MODE ", MultType::None},  // the value is not trimmed
      {"MULT_TYPE=PER_BANDMODE", MultType::PerBandMode},
      {"MULT_TYPE=EXTRACT_ONLY", MultType::ExtractOnly},
      {"MULT_TYPE=PER_TEST", MultType::PerTest},
      {"MULT_TYPE=PER_BAND", MultType::PerBand},
      {"MULT_TYPE=SOMETIMES", MultType::None},
      {"CONTEST_NAME=x", MultType::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(
        load(definition(std::string(c.line) + "\nMULTSOURCE=areas.dat\nINC_MULTGROUP=Area2\n")));
    EXPECT_EQ(moduleMultType(data), c.type);
    const PrimaryMult* mult = data.mults->findStatusMult("QX");
    ASSERT_NE(mult, nullptr);
    EXPECT_EQ(mult->status.type, c.type);
  }
  ASSERT_TRUE(load(definition("MULT_TYPE=PER_MODE\nSTATE_ABBREVIATION=abcd\n")));
  EXPECT_EQ(moduleMultType(data), MultType::None);  // no source
  // The abbreviation is cut to three characters and is kept even when the definition names no
  // source.
  EXPECT_EQ(data.mults->stateAbbreviation, "abc");
}

// The include after the empty source must not fall back to areas.dat: Area1 stays out of the
// layout, and only one source is recorded.
TEST_F(MultSourcesTest, EmptySourceValueNamesNoFile) {
  dir.write("areas.dat", areas);
  ASSERT_TRUE(
      load(definition("MULTSOURCE=areas.dat\nINC_MULTGROUP=Area2\n"
                      "MULTSOURCE=\nINC_MULTGROUP=Area1\n"
                      "OUTSIDE_MULTSOURCE=\n")));
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(data.mults->sources.size(), 1u);
  EXPECT_EQ(layout(), "Area2[QX QY]");
}

// Missing files are looked for first, over all sources. If one is missing, no file is checked for
// validity, so empty.dat goes unnamed in that case. Otherwise every invalid file gets its message.
// A folder counts as missing, and an absent definition fails without a message.
TEST_F(MultSourcesTest, FailuresShowTheirMessagesAndLeaveNoData) {
  const std::string folder = dir.path() + "\\";
  dir.write("areas.dat", areas);
  dir.write("empty.dat", "");
  dir.write("words.dat", "QX,QY;\nno record\n");
  std::filesystem::create_directories(dir.pathOf("adir"));
  struct Case {
    const char* name;
    const char* definitionText;  // null: no definition file
    std::vector<std::string> messages;
  } cases[] = {
      {"no definition file", nullptr, {}},
      {"missing files of every kind, invalid not checked",
       "MULTSOURCE=gone.dat\nINSIDE_MULTSOURCE=empty.dat\nOUTSIDE_MULTSOURCE=far.dat\n",
       {"Multiplier source file is missing:" + folder + "gone.dat",
        "Multiplier source file is missing:" + folder + "far.dat"}},
      {"invalid files",
       "MULTSOURCE=areas.dat\nMULTSOURCE=empty.dat\nOUTSIDE_MULTSOURCE=words.dat\n",
       {"Multiplier source file is invalid:" + folder + "empty.dat",
        "Multiplier source file is invalid:" + folder + "words.dat"}},
      {"a folder", "MULTSOURCE=adir\n", {"Multiplier source file is missing:" + folder + "adir"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A good load and a worked multiplier come first, so the null pointers below prove that the
    // failure cleared existing data. The messages are cleared because all cases share one
    // platform.
    ASSERT_TRUE(load(definition("MULTSOURCE=areas.dat\nINC_MULTGROUP=ALL_GROUPS\n")));
    ASSERT_TRUE(markMultWorked(data, 0, "QX1", false, 20));
    platform.messages.clear();
    const std::string path =
        c.definitionText ? definition(c.definitionText) : dir.pathOf("Contests/none.def");
    EXPECT_FALSE(load(path));
    EXPECT_EQ(platform.messages, c.messages);
    EXPECT_EQ(data.mults, nullptr);
    EXPECT_EQ(data.accumulator, nullptr);
    EXPECT_EQ(multGroupCount(data), 0);
    EXPECT_EQ(multCount(data), 0);
    // Without an accumulator, marking reports false and the counts above are 0, so these functions
    // can be called after a failed load.
    EXPECT_FALSE(markMultWorked(data, 0, "QX1", false, 20));
  }
}

// Releasing the sources drops the groups but not the count of worked multipliers; only the next
// load starts that count again.
TEST_F(MultSourcesTest, ReleaseKeepsTheAccumulator) {
  dir.write("areas.dat", areas);
  ASSERT_TRUE(load(definition("MULTSOURCE=areas.dat\nINC_MULTGROUP=ALL_GROUPS\n")));
  markMultWorked(data, 0, "QX1", false, 20);
  releaseMultSources(data);
  EXPECT_EQ(multGroupCount(data), 0);
  EXPECT_EQ(multCount(data), 1);
  ASSERT_TRUE(load(definition("MULTSOURCE=areas.dat\nINC_MULTGROUP=ALL_GROUPS\n")));
  EXPECT_EQ(multCount(data), 0);  // a new open starts a new accumulator
}

// Reading stops at the first character that does not fit, so "7.5.3" gives 7.5. A digit must come
// before the point: "1." is 1, but ".5" is 0, as is a sign alone.
TEST(ReadLeadingDecimal, SignDigitsAndFraction) {
  struct Case {
    const char* text;
    float value;
  } cases[] = {{"50.5", 50.5f}, {"-8.25", -8.25f}, {"+3.5", 3.5f}, {"12abc", 12.0f},
               {"1.", 1.0f},    {".5", 0.0f},      {"x", 0.0f},    {"", 0.0f},
               {"-", 0.0f},     {"7.5.3", 7.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FLOAT_EQ(readLeadingDecimal(c.text), c.value);
  }
}

}  // namespace
}  // namespace orb::mult
