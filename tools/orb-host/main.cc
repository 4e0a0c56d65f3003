// orb-host: the reference host. Loads the module (ORB.dll, libORB.so) and
// drives it through its exports the way a contest-logging host does: open a
// contest, set the own call and the radio, replay QSOs, read the score,
// write Cabrillo, export ADIF, list spots. Module messages are printed on
// standard error.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/options.h"
#include "commands/commands.h"
#include "files/host_output.h"
#include "files/host_paths.h"
#include "module/host_context.h"
#include "module/host_platform.h"
#include "module/loaded_module.h"
#include "windows/current_windows.h"

namespace {

using orb::host::UserError;

#ifdef _WIN32
#define MODULE_DEFAULT "ORB.dll beside orb-host.exe"
#else
#define MODULE_DEFAULT \
  "libORB.so beside the\n                 program, else in ../" ORB_HOST_LIBDIR " beside it"
#endif

constexpr const char* programHelp =
    "usage: orb-host [--data DIR] [--module FILE] [--now \"YYYY-MM-DD HH:MM\"]\n"
    "                [--cty FILE] COMMAND [OPTIONS] [ARGS]\n"
    "       orb-host COMMAND --help\n"
    "\n"
    "The reference host of the ORB contest module: it loads a contest and drives\n"
    "the module through its exports as a contest-logging host does.\n"
    "\n"
    "Commands:\n";

constexpr const char* programHelpEnd =
    "\n"
    "Global options:\n"
    "  --data DIR     the folder of the bundled data (contests/, cty.dat, tag file);\n"
    "                 by default data beside the program, or ../share/orb beside it\n"
    "  --module FILE  the module to load; by default " MODULE_DEFAULT
    "\n"
    "  --now TIME     fix the module's clock (local time and UTC) at TIME,\n"
    "                 e.g. \"2025-05-24 12:00\" (a log's first QSO sets it for\n"
    "                 scoring the log)\n"
    "  --cty FILE     the country file of every contest opened: the contest's\n"
    "                 prefix sources are this one file (a newer cty.dat), in\n"
    "                 place of the definition's PREFIXSOURCE lines\n"
    "\n"
    "Messages of the module are printed on standard error, each on one line\n"
    "beginning with \"orb-host: module message: \".\n"
    "\n"
    "Output files (-o OUT): an OUT that is one of the inputs (under any name or\n"
    "link) is refused; a file is written to a temporary file beside it and\n"
    "renamed over it only when complete, so a failure leaves an earlier file of\n"
    "the name as it was; a symbolic link has its target written; a device, a\n"
    "pipe or FIFO and \"-\" (standard output) are written directly.\n"
    "\n"
    "Exit status: 0 done, 1 an error (one line on standard error), 2 done with\n"
    "problems (load problems of the contest, malformed lines, refused QSOs).\n";

void printProgramHelp() {
  std::string text = programHelp;
  for (const orb::host::Command* command : orb::host::commands()) {
    char line[160];
    std::snprintf(line, sizeof line, "  %-11s %s\n", command->name, command->summary);
    text += line;
  }
  orb::host::writeStandardOutput(text + programHelpEnd);
}

// "yyyy-mm-dd hh:mm[:ss]" (or with "T" between), a real day of the years 1
// to 9999, as the time the module's clock shows.
orb::platform::UnixMilliseconds parseNow(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = -1, minute = -1, second = 0;
  char separator = 0;
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &year, &month, &day,
                            &separator, &hour, &minute, &second);
  namespace chrono = std::chrono;
  const bool dateInRange = year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
  const chrono::year_month_day date{chrono::year{year},
                                    chrono::month{static_cast<unsigned>(dateInRange ? month : 1)},
                                    chrono::day{static_cast<unsigned>(dateInRange ? day : 1)}};
  if (n < 6 || (separator != ' ' && separator != 'T') || !dateInRange || !date.ok() || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || (n == 7 && (second < 0 || second > 59)))
    throw UserError("--now needs a time such as \"2025-05-24 12:00\", not \"" + text + "\"");
  if (n == 6) second = 0;
  const chrono::sys_seconds time = chrono::sys_days{date} + chrono::hours{hour} +
                                   chrono::minutes{minute} + chrono::seconds{second};
  return chrono::milliseconds{time.time_since_epoch()}.count();
}

// Takes the global options out of the arguments, wherever they stand.
struct GlobalOptions {
  std::string dataDir, now, module, cty;
  std::vector<std::string> given;  // the global options as given, each with its value
  std::vector<std::string> rest;
};

GlobalOptions splitGlobalOptions(const std::vector<std::string>& argv) {
  GlobalOptions options;
  const size_t argc = argv.size();
  for (size_t i = 0; i < argc; ++i) {
    const std::string word = argv[i];
    auto is = [&](const char* name) {
      return word == name || word.rfind(std::string(name) + "=", 0) == 0;
    };
    std::string* target = is("--data")     ? &options.dataDir
                          : is("--now")    ? &options.now
                          : is("--module") ? &options.module
                          : is("--cty")    ? &options.cty
                                           : nullptr;
    if (!target) {
      options.rest.push_back(word);
      continue;
    }
    const size_t equals = word.find('=');
    options.given.push_back(word);
    if (equals != std::string::npos) {
      *target = word.substr(equals + 1);
    } else {
      if (i + 1 >= argc) throw UserError("option " + word + " needs a value");
      *target = argv[++i];
      options.given.push_back(*target);
    }
  }
  return options;
}

int run(const std::vector<std::string>& argv) {
  const GlobalOptions options = splitGlobalOptions(argv);
  if (options.rest.empty() || options.rest[0] == "--help" || options.rest[0] == "-h" ||
      options.rest[0] == "help") {
    if (options.rest.size() > 1 && options.rest[0] == "help") {
      for (const orb::host::Command* command : orb::host::commands())
        if (options.rest[1] == command->name) {
          orb::host::writeStandardOutput(command->help());
          return 0;
        }
      throw UserError("unknown command " + options.rest[1] + " (orb-host --help lists them)");
    }
    printProgramHelp();
    return options.rest.empty() ? 1 : 0;
  }
  if (options.rest[0] == "--version") {
    orb::host::writeStandardOutput("orb-host " ORB_HOST_VERSION "\n");
    return 0;
  }
  const orb::host::Command* command = nullptr;
  for (const orb::host::Command* candidate : orb::host::commands())
    if (options.rest[0] == candidate->name) command = candidate;
  if (!command)
    throw UserError("unknown command " + options.rest[0] + " (orb-host --help lists them)");
  const std::vector<std::string> args(options.rest.begin() + 1, options.rest.end());
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") {
      orb::host::writeStandardOutput(command->help());
      return 0;
    }

  // The core library's platform is installed before anything of it runs;
  // its host directory is the data folder, where it finds the tag file.
  orb::host::HostPlatform probe("");
  const std::string programPath = orb::host::programPath();
  const std::string dataDir = orb::host::findDataDir(probe, programPath, options.dataDir);
  std::optional<orb::platform::UnixMilliseconds> now;
  if (!options.now.empty()) now = parseNow(options.now);
  const std::unique_ptr<orb::host::LoadedModule> module =
      orb::host::LoadedModule::load(programPath, options.module);
  if (now) module->fixClock(*now);
  orb::host::HostPlatform platform(dataDir.empty() ? "." : dataDir);
  if (now) platform.fixClock(*now);
  struct Installed {
    explicit Installed(orb::host::HostPlatform* platform) {
      orb::platform::install(platform);
      orb::windows::install(platform);
    }
    ~Installed() {
      orb::windows::install(nullptr);
      orb::platform::install(nullptr);
    }
  } installed(&platform);
  orb::host::HostContext context;
  context.module = module.get();
  context.platform = &platform;
  context.dataDir = dataDir;
  context.programPath = programPath;
  context.globalOptions = options.given;
  if (!options.cty.empty()) context.cty = orb::host::countryFilePath(options.cty);
  return orb::host::withMemoryFor(std::string("run orb-host ") + command->name + " to its end",
                                  [&] { return command->run(context, args); });
}

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
  // A write past the file size limit or into a closed pipe is an error the
  // writer reports (and cleans up after), not the end of the program.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
#endif
  const orb::host::Utf8Console console;
  int status = 1;
  try {
    status = run(orb::host::commandLineArguments(argc, argv));
  } catch (const std::bad_alloc&) {
    orb::host::errorLine("orb-host: error: not enough memory to start orb-host");
    status = 1;
  } catch (const std::exception& error) {
    orb::host::errorLine(std::string("orb-host: error: ") + error.what());
    status = 1;
  }
  // Output still on its way must arrive too; only one line tells of a loss.
  std::string reason;
  if (!orb::host::finishStandardOutput(reason) && status != 1) {
    orb::host::errorLine("orb-host: error: cannot write standard output: " + reason);
    status = 1;
  }
  return status;
}
