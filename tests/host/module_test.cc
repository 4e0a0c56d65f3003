// orb-host loads the module at run time: beside the program, in the
// installed library folder, or the file of --module; every load failure is
// one line naming the file and the reason or the missing export.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "host_runner.h"

namespace orb::host_test {
namespace {

namespace fs = std::filesystem;

std::string builtModule() { return fs::path(hostExe()).parent_path() / "libORB.so"; }

// A copy of orb-host in `folder`/bin, with the module where `moduleAt` says
// (relative to `folder`; empty for nowhere).
std::string placeHost(const orb::testing::TempDir& folder, const std::string& moduleAt) {
  fs::create_directories(folder.pathOf("bin"));
  const std::string program = folder.pathOf("bin/orb-host");
  fs::copy_file(hostExe(), program);
  if (!moduleAt.empty()) {
    fs::create_directories(fs::path(folder.pathOf(moduleAt)).parent_path());
    fs::copy_file(builtModule(), folder.pathOf(moduleAt));
  }
  return program;
}

HostRun runProgram(const std::string& program, const std::vector<std::string>& args) {
  return runCaptured("LC_ALL=C " + quoted(program) + quotedArgs(args));
}

TEST(HostModule, TheModuleIsFoundBesideTheProgramOrInTheInstalledLibraryFolder) {
  const std::string places[] = {"bin/libORB.so", ORB_HOST_LIBDIR "/libORB.so"};
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    orb::testing::TempDir folder;
    const HostRun run = runProgram(placeHost(folder, place), {"--data", ORB_DATA_DIR, "demo"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("(300 QSOs read)"), std::string::npos) << run.out;
  }
}

TEST(HostModule, WithoutTheModuleNoCommandRuns) {
  orb::testing::TempDir folder;
  const std::string program = placeHost(folder, "");
  for (const char* command : {"demo", "check"}) {
    SCOPED_TRACE(command);
    const HostRun run = runProgram(program, {"--data", ORB_DATA_DIR, command});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "orb-host: error: cannot find the module libORB.so beside " + program +
                           " or in " + folder.pathOf("bin/../" ORB_HOST_LIBDIR) +
                           "; give its path with --module PATH\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST(HostModule, AModuleThatCannotBeLoadedIsNamedWithTheReason) {
  orb::testing::TempDir folder;
  folder.write("not-a-library.so", "text, not a library\n");
  struct Case {
    std::string module;
    std::string error;
  };
  const Case cases[] = {
      {folder.pathOf("missing.so"),
       "cannot load the module " + folder.pathOf("missing.so") + ": No such file or directory"},
      {folder.pathOf("not-a-library.so"),
       "cannot load the module " + folder.pathOf("not-a-library.so") + ": file too short"},
      {ORB_PARTIAL_MODULE,
       std::string("the module ") + ORB_PARTIAL_MODULE + " has no export CLOSECONTESTDATA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    const HostRun run =
        runHost(folder.path(), {"--data", ORB_DATA_DIR, "--module", c.module, "demo"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "orb-host: error: " + c.error + "\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST(HostModule, TheModuleOfTheOptionIsTheOneLoaded) {
  orb::testing::TempDir folder;
  // The copy beside the program is a library without the exports; the
  // option names the real module.
  const std::string program = placeHost(folder, "");
  fs::copy_file(ORB_PARTIAL_MODULE, folder.pathOf("bin/libORB.so"));
  const HostRun broken = runProgram(program, {"--data", ORB_DATA_DIR, "demo"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("has no export CLOSECONTESTDATA"), std::string::npos) << broken.err;
  const HostRun chosen =
      runProgram(program, {"--data", ORB_DATA_DIR, "--module", builtModule(), "demo"});
  EXPECT_EQ(chosen.status, 0) << chosen.err;
}

TEST(HostModule, WithoutItsDataFolderTheProgramSaysToUseTheDataOption) {
  orb::testing::TempDir folder;
  const std::string program = placeHost(folder, "bin/libORB.so");
  for (const char* command : {"demo", "check"}) {
    SCOPED_TRACE(command);
    const HostRun run = runProgram(program, {command});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "orb-host: error: cannot find the bundled data folder (data beside the program); "
              "give it with --data DIR\n");
    EXPECT_EQ(run.out, "");
  }
  // With the data beside it, as in the Windows package, it needs no option.
  fs::copy(ORB_DATA_DIR, folder.pathOf("bin/data"), fs::copy_options::recursive);
  const HostRun run = runProgram(program, {"demo"});
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace orb::host_test
