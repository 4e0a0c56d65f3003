/*
 * Builds a small contest as text in memory and hands it out as two tables, one of files to be
 * written to disk and one of sample texts. The definitions are joined at static initialisation
 * from one shared block of keys, so they differ just in mode and multiplier type. The file table
 * holds views into those strings and into literals, not copies. Its first call must therefore come
 * after static initialisation, when the definition strings exist.
 */
#include "harness/fixture_contest.h"

#include <string>

namespace orb::fuzz {

namespace {

// The last line ends in CR LF like the others, because definition() appends MULT_TYPE straight
// after it. Keys such as SESSION, OP_CLASS and BAND repeat, one line per value. QZ, the value of
// EXC_PRIMARYMULT, occurs in both prefixFile and multFile.
constexpr std::string_view commonKeys =
    "CONTEST_SPONSOR=ORB Contest Club\r\n"
    "LOGS_SUBDIRECTORY=ORB\r\n"
    "CONTEST_START=MAY,SAT,1,1200\r\n"
    "SESSION=1200,1,1200,2\r\n"
    "SESSION=1200,1,1800,1,HALF\r\n"
    "CALLDATA_FILE=orb.cdf\r\n"
    "DLL_FILE=\\ORB.dll\r\n"
    "SPONSOR_LOGO_FILE=\\orb_logo.bmp\r\n"
    "RULES_URL_CW=http://example.org/orb/rules-cw\r\n"
    "RULES_URL_SSB=http://example.org/orb/rules-ssb\r\n"
    "RECORDS_URL_CW=http://example.org/orb/records\r\n"
    "RECORDS_URL_SSB=NOT_AVAILABLE\r\n"
    "TIPS_URL_CW=http://example.org/orb/tips\r\n"
    "OP_CLASS=SINGLE-OP\r\n"
    "OP_CLASS=MULTI-OP\r\n"
    "BAND_CLASS=ALL\r\n"
    "POWER_CLASS=HIGH\r\n"
    "POWER_CLASS=LOW\r\n"
    "POWER_MULT_HP=1\r\n"
    "BAND=160,1800,2000,3,2,3\r\n"
    "BAND=80,3500,3800,3,2,3\r\n"
    "BAND=40,7000,7200,3,2,3\r\n"
    "BAND=20,14000,14350,3,2,3\r\n"
    "BAND=15,21000,21450,3,2,3\r\n"
    "BAND=10,28000,29700,3,2,3\r\n"
    "PREFIXSOURCE=prefixes.dat\r\n"
    "MULTSOURCE=mults.dat\r\n"
    "INC_MULTGROUP=ALL_GROUPS\r\n"
    "EXC_PRIMARYMULT=QZ\r\n";

// Puts the mode in three places and the multiplier type on the last line: ("CW", "PER_BAND") gives
// a name ending in "CW", the short name ORB-CW, MODE_CLASS=CW and finally MULT_TYPE=PER_BAND. The
// views are turned into strings so that they can be joined with +.
std::string definition(std::string_view mode, std::string_view multType) {
  return "CONTEST_NAME=ORB Prefix Contest " + std::string(mode) +
         "\r\n"
         "CONTEST_SHORTNAME=ORB-" +
         std::string(mode) + "\r\nMODE_CLASS=" + std::string(mode) + "\r\n" +
         std::string(commonKeys) + "MULT_TYPE=" + std::string(multType) + "\r\n";
}

// These must stay namespace-scope objects, since the file table keeps views of them. Modes
// alternate down the list; definitions of the same mode share name and short name and differ in
// MULT_TYPE alone.
const std::string cwDefinition = definition("CW", "PER_BAND");
const std::string ssbDefinition = definition("SSB", "PER_BAND");
const std::string perTestDefinition = definition("CW", "PER_TEST");
const std::string perModeDefinition = definition("SSB", "PER_MODE");
const std::string perBandModeDefinition = definition("CW", "PER_BANDMODE");
const std::string extractOnlyDefinition = definition("SSB", "EXTRACT_ONLY");

// Each entry is a header line of eight fields closed by colons, then indented prefixes separated
// by commas up to a semicolon. Farland's list runs over two lines, and Newland's holds both an "="
// entry and one with bracketed numbers.
constexpr std::string_view prefixFile =
    "Newland:                  14:  27:  EU:   50.00:    -8.00:     0.0:  QX:\r\n"
    "    QX,QY,=QX1ABC,QZ(14)[27];\r\n"
    "Farland:                   5:   8:  NA:   40.00:    75.00:     5.0:  Q1:\r\n"
    "    Q1,Q2,Q3,\r\n"
    "    =Q1XYZ/7;\r\n"
    "Southland:                11:  15:  SA:  -20.00:    50.00:     3.0:  Q9:\r\n"
    "    Q9,Q8;\r\n"
    "Eastland:                 24:  44:  AS:   35.00:  -120.00:    -8.0:  Q5:\r\n"
    "    Q5,Q6;\r\n";

// Has the same eight fields without padding or prefix lists. The two sources overlap just in part:
// Zedland and AllDX are missing from prefixFile, where QZ is listed under Newland, and Southland
// and Eastland are missing here.
constexpr std::string_view multFile =
    "Newland:14:27:EU:50.0:-8.0:0.0:QX:\r\n"
    "Farland:5:8:NA:40.0:75.0:5.0:Q1:\r\n"
    "Zedland:5:8:NA:41.0:76.0:5.0:QZ:\r\n"
    "AllDX:1:1:DX:0:0:0:DX:\r\n";

// The dots in "SentNo.", "RcvdRST." and "RcvdNo." belong to the names on the left; "SentRST" has
// none.
constexpr std::string_view tagFile =
    "KHz=FREQ\r\nMode=MODE\r\nDate=QSO_DATE\r\nUTC=TIME_ON\r\nSentCall=STATION_CALLSIGN\r\n"
    "SentRST=RST_SENT\r\nSentNo.=STX\r\nRcvdCall=CALL\r\nRcvdRST.=RST_RCVD\r\nRcvdNo.=SRX\r\n";

}  // namespace

const std::vector<FixtureFile>& fixtureContest() {
  static const std::vector<FixtureFile> files{
      {"contests/orb_cw.def", cwDefinition},
      {"contests/orb_ssb.def", ssbDefinition},
      {"contests/orb_per_test.def", perTestDefinition},
      {"contests/orb_per_mode.def", perModeDefinition},
      {"contests/orb_per_bandmode.def", perBandModeDefinition},
      {"contests/orb_extract_only.def", extractOnlyDefinition},
      {"prefixes.dat", prefixFile},
      {"mults.dat", multFile},
      {"ZarvoAdifTags.txt", tagFile},
      {"ORB.dll", "a stand-in for the module file\r\n"}};
  return files;
}

const std::vector<std::string_view>& fixtureWords() {
  // Spaces inside the QSO lines, including the trailing one, are part of the text. QX1ABC and
  // Q1XYZ/7 are also "=" entries in prefixFile.
  static const std::vector<std::string_view> words{
      "QX1ABC",
      "Q1XYZ/7",
      "QX5/AB1CD",
      "Q9ZZZ",
      "Q5AA",
      "599",
      "5NN 001",
      "QX1ABC 599 001",
      "Q1XYZ 59 12",
      "CW",
      "SSB",
      "PH",
      "RTTY",
      "20",
      "40",
      "160",
      "Records",
      "Tips",
      "Rules",
      "About",
      "Prepare Statistics",
      "ORB Tools",
      "ORB-CW",
      "ORB-SSB",
      "SPOT:Remote,Q9ZZZ-2,14025,Q1ABC,1234Z",
      "SPOT:Local,QX1ABC,7010,Q5AA,0001Z",
      "QSO:12A OP1 LEFT 14000 CW 2025-05-03 1234 QX1ABC 599 123  Q1XYZ 599 45 ",
      "QSO:2 QX1ABC RIGHT 7010 PH 2025-05-03 0102 QX1ABC 59 7  Q9ZZZ 59 8 ",
      "0,20,CW,x,QX1ABC",
      "0,40,PH,x,599",
      "1200,1,1200,2,FULL",
      "1800,1,0600,2,HALF",
      "05/03/2025",
      "MAY,SAT,1,1200",
      "PER_BAND",
      "NA",
      "EU",
      "PER_TEST",
      "PER_MODE",
      "PER_BANDMODE",
  };
  return words;
}

}  // namespace orb::fuzz
