// The file name of each log checking report, in process: the call with
// every character but letters, digits and "-" made "-", a name Windows
// keeps for a device given a "-", and a name taken once only.
#include <gtest/gtest.h>

#include "check/crosscheck.h"
#include "check/crosscheck_output.h"

namespace orb::host {
namespace {

TEST(CrosscheckNames, EachCheckedLogGetsAFileNameOfItsOwnInTheFolder) {
  struct Case {
    const char* call;
    bool checked;
    const char* name;  // "" for a log that was not checked
  };
  const Case cases[] = {
      {"DL1AAA", true, "DL1AAA.lcr.txt"},
      {"DL1AAA/P", true, "DL1AAA-P.lcr.txt"},
      {"DL1AAA-P", true, "DL1AAA-P-2.lcr.txt"},  // the name is taken
      {"DL1AAA?P", true, "DL1AAA-P-3.lcr.txt"},
      {"F5BBB", false, ""},
      {"../../etc/passwd", true, "------etc-passwd.lcr.txt"},
      {"..\\W1ABC", true, "---W1ABC.lcr.txt"},
      {"K1\xE2\x80\xAE"
       "ABC",
       true, "K1---ABC.lcr.txt"},
      {"CON", true, "CON-.lcr.txt"},
      {"LPT1", true, "LPT1-.lcr.txt"},
      {"COM10", true, "COM10.lcr.txt"},  // no device
      {"CON-", true, "CON--2.lcr.txt"},
  };
  CheckResult result;
  for (const Case& c : cases) {
    CheckedLogFacts facts;
    facts.call = c.call;
    facts.checked = c.checked;
    result.facts.push_back(facts);
  }
  const std::vector<std::string> names = reportNames(result);
  ASSERT_EQ(names.size(), std::size(cases));
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], cases[i].name) << cases[i].call;
}

}  // namespace
}  // namespace orb::host
