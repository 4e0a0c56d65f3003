// The frame's exports through ORB.dll: names, __stdcall calls, buffers and
// the message boxes of a failed open.
#include <cstring>

#include "harness.h"

WIN_TEST(VersionAndTablesAnswerThroughStdcallPointers) {
  // `minor` starts at 7 because 0 is the expected answer, and a call that wrote nothing must not
  // pass.
  int16_t major = 0, minor = 7;
  ORB(VERSIONNO)(&major, &minor);
  CHECK(major == 1 && minor == 0);

  char buffer[8];
  // Three characters and the terminator fill buffer[0] to buffer[3]. The '#' still in buffer[4]
  // shows that nothing was written past them.
  std::memset(buffer, '#', sizeof buffer);
  ORB(LOGITEMATINDEX)(8, buffer, 3);
  CHECK_TEXT(std::string(buffer), "His");
  CHECK(buffer[4] == '#');

  int32_t count = 0;
  ORB(NUMFIXFULLLOGITEMS)(&count);
  CHECK(count == 12);

  // Starts at 1, so the check also fails when the export isn't found and the call is skipped.
  orb_bool first = 1;
  auto isFirst = orbwin::function<decltype(ORB_ISFIRSTCOUNTYCHANGE)>("@ISFIRSTCOUNTYCHANGE$QPCPO");
  if (isFirst) isFirst("x", &first);
  CHECK(first == 0);
}

// The definition's folder doesn't exist either. The total of six shows that no message comes
// besides the five and the one counted here.
WIN_TEST(OpeningAMissingDefinitionShowsItsMessages) {
  const std::string path = orbwin::tempFolder() + "\\missing\\nothing.def";
  orb_bool ok = 1;
  orbwin::MessageBoxAnswerer answerer;
  ORB(OPENCONTESTDATA)(path.c_str(), &ok);
  const std::vector<std::string> texts = answerer.stop();
  int definitionMessages = 0, bandMessages = 0;
  for (const std::string& text : texts) {
    if (text == "Can not open definition file " + path) ++definitionMessages;
    if (text == "Band definition file: " + path + " is invalid") ++bandMessages;
  }
  CHECK(definitionMessages == 5);
  CHECK(bandMessages == 1);
  CHECK(texts.size() == 6);
  CHECK(ok == 0);
  // The contest is closed even though the open failed.
  ORB(CLOSECONTESTDATA)();
}

WIN_TEST(OpenReadsTheDefinitionFile) {
  const std::string path =
      orbwin::writeFile("frame.def",
                        "CONTEST_NAME=Wine contest\r\nCONTEST_SHORTNAME=ORB-SSB\r\n"
                        "BAND=20,14000,14350,3,2,3\r\n"
                        "MODE_CLASS=SSB\r\nCALLDATA_FILE=calls.dat\r\n");
  orb_bool ok = 0;
  orbwin::MessageBoxAnswerer answerer;
  ORB(OPENCONTESTDATA)(path.c_str(), &ok);
  answerer.stop();
  CHECK(ok == 1);
  // Room for the 3 characters asked for and a terminator; the other buffers here also leave a
  // place for it.
  char mode[4] = {};
  ORB(MODEATINDEX)(0, mode, 3);
  CHECK_TEXT(std::string(mode), "PH");
  char entry[16] = {};
  ORB(MODECLASSATINDEX)(0, entry, 15);
  CHECK_TEXT(std::string(entry), "SSB");
  char fileName[261] = {};
  ORB(GETCALLDATAFILENAME)(fileName);
  CHECK_TEXT(std::string(fileName), "calls.dat");
  ORB(CLOSECONTESTDATA)();
}
