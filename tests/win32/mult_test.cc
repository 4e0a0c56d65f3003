// The multiplier exports through ORB.dll: the real country file behind the
// own call, the multiplier lists, marking and counts.
#include <cstring>

#include "harness.h"

namespace {
// The host keeps definitions in Contests\ below the folder of the sources.
void makeContestsFolder() {
  // The call fails if the folder already exists, and that result is ignored on purpose, because
  // both tests below call this helper.
  CreateDirectoryA((orbwin::tempFolder() + "\\Contests").c_str(), nullptr);
}
}  // namespace

WIN_TEST(MultiplierExportsAnswerThroughStdcallPointers) {
  makeContestsFolder();
  orbwin::writeFile("areas.dat",
                    "North: 1: 1: Area1: 0: 0: 0: QX1:\r\nEast: 1: 1: Area2: 0: 0: 0: QB:\r\n");
  const std::string path = orbwin::writeFile(
      "Contests\\mult.def",
      "CONTEST_SHORTNAME=ORB-SSB\r\nMULTSOURCE=areas.dat\r\nINC_MULTGROUP=ALL_GROUPS\r\n"
      "MULT_TYPE=PER_MODE\r\n");
  orb_bool ok = 0;
  // The answerer has to be alive before the contest opens: a message box would otherwise hold this
  // thread inside the export, with nobody to press OK.
  orbwin::MessageBoxAnswerer answerer;
  ORB(OPENCONTESTDATA)(path.c_str(), &ok);
  CHECK(ok == 1);

  int32_t groups = 0;
  ORB(NUMMULTGROUPS)(&groups);
  CHECK(groups == 2);
  char buffer[8];
  // The '#' fill shows how far the export writes. With length 4, "Area" takes bytes 0 to 3 and the
  // terminator byte 4, so byte 5 must still be '#'. The length therefore leaves out the
  // terminator.
  std::memset(buffer, '#', sizeof buffer);
  ORB(MULTGROUPNAMEATINDEX)(1, buffer, 4);
  CHECK_TEXT(std::string(buffer), "Area");
  CHECK(buffer[5] == '#');
  ORB(MULTGROUPNAMEATINDEX)(5, buffer, 7);
  CHECK_TEXT(std::string(buffer), "???");

  orb_bool isNew = 0;
  // This has to come before the marks below, while QX1 is still unworked.
  ORB(STRHASNEWMULT)("599 QX1ABC", "PH", 40, &isNew);
  CHECK(isNew == 1);
  ORB(MARKMULTWORKED)("QX1ABC 59 001", "PH", 40);
  // This exchange holds no call. Three marks are made but a count of 2 is expected, and the text
  // looked for at the end is the refusal.
  ORB(MARKMULTWORKED)("59 001", "PH", 40);
  ORB(MARKMULTFROMCSV)("1,20,CW,x,QX3ABC/4");
  int32_t count = 0, onBand = 0;
  ORB(GETMULTCOUNT)(&count);
  ORB(GETMULTCOUNTONBANDMODE)(20, "CW", &onBand);
  CHECK(count == 2);
  CHECK(onBand == -1);
  uint8_t needs = 0;
  ORB(MULTBANDNEEDSONMODE)("qx1", "CW", &needs);
  CHECK(needs == 255);

  const std::string out = orbwin::tempFolder() + "\\mults.txt";
  ORB(WRITEMULTDATATOFILE)(out.c_str());
  CHECK_TEXT(orbwin::readFile(out), "hello\r\n");
  ORB(CLOSECONTESTDATA)();
  const std::vector<std::string> texts = answerer.stop();
  // The texts are searched, not counted, so other boxes shown along the way do not fail the test.
  bool aborted = false;
  for (const std::string& text : texts)
    if (text == "No valid mult found in exchange -- logging aborted") aborted = true;
  CHECK(aborted);
}

WIN_TEST(CountryFileNamedByTheDefinitionGivesTheOwnCountry) {
  // A small file in the AD1C format, CR LF ends.
  makeContestsFolder();
  // In this format "=" marks a full call and not a prefix, with (4) and [7] overriding its zones.
  // DL1USA is thus listed under the United States although DL is a German prefix.
  orbwin::writeFile("cty.dat",
                    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\r\n"
                    "    DA,DB,DC,DD,DE,DF,DG,DH,DI,DJ,DK,DL,DM,DN,DO,DP,DQ,DR,Y2,Y3,Y4;\r\n"
                    "United States:            05:  08:  NA:   37.60:    91.87:     5.0:  K:\r\n"
                    "    AA,AB,AC,K,N,W,=DL1USA(4)[7];\r\n");
  const std::string path = orbwin::writeFile(
      "Contests\\cty.def", "CONTEST_SHORTNAME=ORB-CW\r\nPREFIXSOURCE=cty.dat\r\n");
  orb_bool ok = 0;
  orbwin::MessageBoxAnswerer answerer;
  ORB(OPENCONTESTDATA)(path.c_str(), &ok);
  CHECK(ok == 1);
  ORB(UPDATESENTCALL)("DL1USA");
  // Lower case is deliberate: dk5ab must still match the alias DK.
  ORB(UPDATESENTCALL)("dk5ab");
  ORB(UPDATESENTCALL)("QX1ABC");
  ORB(CLOSECONTESTDATA)();
  const std::vector<std::string> texts = answerer.stop();
  // An exact count is needed: 3 would mean that the country file was not used at all, 0 that an
  // unknown call passed.
  int notFound = 0;
  for (const std::string& text : texts)
    if (text == "DEBUG:User's Primary prefix not found") ++notFound;
  CHECK(notFound == 1);  // only QX1ABC has no alias
}
