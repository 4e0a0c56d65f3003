// orb-host: the reference host. Loads the module (ORB.dll, libORB.so) and
// drives it through its exports the way a contest-logging host does: open a
// contest, set the own call and the radio, replay QSOs, read the score,
// write Cabrillo, export ADIF, list spots. Module messages are printed on
// standard error.
#include <csignal>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/options.h"
#include "commands/commands.h"
#include "commands/global_options.h"
#include "files/host_output.h"
#include "files/host_paths.h"
#include "module/host_context.h"
#include "module/host_platform.h"
#include "module/loaded_module.h"
#include "windows/current_windows.h"

namespace {

using orb::host::UserError;

int run(const std::vector<std::string>& argv) {
  orb::host::GlobalOptions options = orb::host::splitGlobalOptions(argv);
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
    orb::host::writeStandardOutput(orb::host::programHelp());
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

  orb::host::checkGlobalOptions(options);
  // The core library's platform is installed before anything of it runs;
  // its host directory is the data folder, where it finds the tag file.
  orb::host::HostPlatform probe("");
  const std::string programPath = orb::host::programPath();
  const std::string dataDir = orb::host::findDataDir(probe, programPath, options.dataDir);
  const std::optional<orb::platform::UnixMilliseconds> now = options.now;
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
