// orb-host: the reference host. Drives the module through its exports the
// way a contest-logging host does: open a contest, set the own call and the
// radio, replay QSOs, read the score, write Cabrillo, export ADIF, list
// spots. Module messages are printed on standard error.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "commands.h"
#include "host_context.h"
#include "host_platform.h"
#include "options.h"

namespace {

using orb::host::UserError;

constexpr const char* kProgramHelp =
    "usage: orb-host [--data DIR] [--now \"YYYY-MM-DD HH:MM\"] COMMAND [OPTIONS] [ARGS]\n"
    "       orb-host COMMAND --help\n"
    "\n"
    "The reference host of the ORB contest module: it loads a contest and drives\n"
    "the module through its exports as a contest-logging host does.\n"
    "\n"
    "Commands:\n";

constexpr const char* kProgramHelpEnd =
    "\n"
    "Global options:\n"
    "  --data DIR   the folder of the bundled data (contests/, cty.dat, tag file);\n"
    "               found beside the program or in the source tree when not given\n"
    "  --now TIME   fix the clock (local time and UTC) at TIME, e.g. \"2025-05-24 12:00\"\n"
    "\n"
    "Messages of the module are printed on standard error, each on one line\n"
    "beginning with \"orb-host: module message: \".\n";

void printProgramHelp() {
  std::fputs(kProgramHelp, stdout);
  for (const orb::host::Command& command : orb::host::commands())
    std::printf("  %-9s %s\n", command.name, command.summary);
  std::fputs(kProgramHelpEnd, stdout);
}

orb::platform::CivilTime parseNow(const std::string& text) {
  orb::platform::CivilTime t;
  char separator = 0;
  int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &t.year, &t.month, &t.day,
                      &separator, &t.hour, &t.minute, &t.second);
  if (n < 6 || (separator != ' ' && separator != 'T') || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 || t.minute < 0 ||
      t.second < 0)
    throw UserError("--now needs a time such as \"2025-05-24 12:00\", not \"" + text + "\"");
  if (n == 6) t.second = 0;
  t.millisecond = 0;
  return t;
}

// Takes the global options out of the arguments, wherever they stand.
struct GlobalOptions {
  std::string dataDir, now;
  std::vector<std::string> rest;
};

GlobalOptions splitGlobalOptions(int argc, char** argv) {
  GlobalOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    std::string* target = word == "--data" || word.rfind("--data=", 0) == 0 ? &options.dataDir
                          : word == "--now" || word.rfind("--now=", 0) == 0 ? &options.now
                                                                            : nullptr;
    if (!target) {
      options.rest.push_back(word);
      continue;
    }
    const size_t equals = word.find('=');
    if (equals != std::string::npos) {
      *target = word.substr(equals + 1);
    } else {
      if (i + 1 >= argc) throw UserError("option " + word + " needs a value");
      *target = argv[++i];
    }
  }
  return options;
}

int run(int argc, char** argv) {
  const GlobalOptions options = splitGlobalOptions(argc, argv);
  if (options.rest.empty() || options.rest[0] == "--help" || options.rest[0] == "-h" ||
      options.rest[0] == "help") {
    if (options.rest.size() > 1 && options.rest[0] == "help") {
      for (const orb::host::Command& command : orb::host::commands())
        if (options.rest[1] == command.name) {
          std::fputs(command.help, stdout);
          return 0;
        }
      throw UserError("unknown command " + options.rest[1] + " (orb-host --help lists them)");
    }
    printProgramHelp();
    return options.rest.empty() ? 1 : 0;
  }
  if (options.rest[0] == "--version") {
    std::puts("orb-host " ORB_HOST_VERSION);
    return 0;
  }
  const orb::host::Command* command = nullptr;
  for (const orb::host::Command& candidate : orb::host::commands())
    if (options.rest[0] == candidate.name) command = &candidate;
  if (!command)
    throw UserError("unknown command " + options.rest[0] + " (orb-host --help lists them)");
  const std::vector<std::string> args(options.rest.begin() + 1, options.rest.end());
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") {
      std::fputs(command->help, stdout);
      return 0;
    }

  // The platform is installed before the first export runs; its host
  // directory is the data folder, where the module finds the tag file.
  orb::host::HostPlatform probe("");
  const std::string dataDir = orb::host::findDataDir(
      probe, probe.orb::host::NativePlatform::hostExecutablePath(), options.dataDir);
  orb::host::HostPlatform platform(dataDir.empty() ? "." : dataDir);
  if (!options.now.empty()) platform.fixClock(parseNow(options.now));
  orb::platform::install(&platform);
  orb::host::HostContext context{&platform, dataDir};
  int status = 1;
  try {
    status = command->run(context, args);
  } catch (...) {
    orb::platform::install(nullptr);
    throw;
  }
  orb::platform::install(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const UserError& error) {
    std::fprintf(stderr, "orb-host: error: %s\n", error.what());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orb-host: error: %s\n", error.what());
  }
  return 1;
}
