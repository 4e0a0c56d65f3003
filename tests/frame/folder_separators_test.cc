// "/" and "\" both separate folders, on Windows as elsewhere: a definition
// or a host program named with "/" finds the files beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/module.h"
#include "orb.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace orb::frame {
namespace {

using testing::ScopedFakeModule;
using testing::TempDir;

// Both kinds of separator are rewritten, so a path that already mixes them comes out uniform:
// "/tmp/a\b" with '\\' gives "\tmp\a\b".
std::string withSeparator(std::string path, char separator) {
  for (char& c : path)
    if (c == '/' || c == '\\') c = separator;
  return path;
}

TEST(FolderSeparators, EitherSeparatorFindsTheSourceAndHostFiles) {
  TempDir dir;
  dir.write("cty.dat", "Newland:14:27:EU:50.0:-8.0:0.0:QX:\r\n    QX,QY;\r\n");
  dir.write("areas.dat", "Area one:1:1:A1:0:0:0:QX1:\r\n");
  dir.write("ZarvoAdifTags.txt", "RcvdCall=CALL\r\n");
  dir.write("contests/orb.def",
            "CONTEST_NAME=ORB\r\nCONTEST_START=MAY,SAT,0,0000\r\nBAND=20,14000,14350,3,2,3\r\n"
            "PREFIXSOURCE=cty.dat\r\nMULTSOURCE=areas.dat\r\nINC_MULTGROUP=ALL_GROUPS\r\n"
            "DLL_FILE=\\ORB.dll\r\n");
  const std::string definition = dir.path() + "/contests/orb.def";
  const std::string host = dir.path() + "/host.exe";
  struct Case {
    const char* what;
    std::string definition, host, folder;
  };
  // The third case joins a "\" folder to a "/" tail, so the last separator is not of the same kind
  // as those before it. A search for "\" alone would cut "\tmp\d/contests/orb.def" after "\tmp\"
  // and look for the files in the wrong folder.
  const Case cases[] = {
      {"all \"/\"", withSeparator(definition, '/'), withSeparator(host, '/'),
       withSeparator(dir.path(), '/')},
      {"all \"\\\"", withSeparator(definition, '\\'), withSeparator(host, '\\'),
       withSeparator(dir.path(), '\\')},
      {"\"\\\" then \"/\"", withSeparator(dir.path(), '\\') + "/contests/orb.def",
       withSeparator(dir.path(), '\\') + "/host.exe", withSeparator(dir.path(), '\\')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedFakeModule module;
    module.platform.executablePath = c.host;
    orb_bool ok = 0;
    OPENCONTESTDATA(c.definition.c_str(), &ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(module.platform.messages, std::vector<std::string>{});
    const Module& loaded = theModule();
    // An open can end with ok at 1 although a source file was not found, so the flag alone proves
    // little; the loaded lists show that both source files were reached.
    EXPECT_TRUE(loaded.multipliers.prefixes);
    EXPECT_TRUE(loaded.multipliers.mults);
    // DLL_FILE is joined to the folder with its own "\" kept, so the "/" case expects a mixed path
    // such as "/tmp/d\ORB.dll".
    EXPECT_EQ(loaded.state.dllFileName, c.folder + "\\ORB.dll");
    ASSERT_TRUE(loaded.adifTags.tags);
    EXPECT_EQ(loaded.adifTags.tags->at(7).name, "CALL");
  }
}

}  // namespace
}  // namespace orb::frame
