// The commands of orb-host. Each declares and parses its own options, has
// the help they make, and returns the exit status: 0 done, 1 could not run
// (the reason is thrown as a UserError), 2 done with problems (the contest
// loaded with problems, malformed lines, refused QSOs).
#pragma once

#include <string>
#include <vector>

#include "commands/command_line.h"
#include "module/host_context.h"

namespace orb::host {

struct Command {
  const char* name;
  const char* summary;    // one line for the program's help
  std::string (*help)();  // the command's own help text
  int (*run)(HostContext& context, const std::vector<std::string>& args);
};

// The commands in the order the program's help lists them.
const std::vector<const Command*>& commands();

// Each command's file declares its options (a CommandLine over a struct of
// them) and its Command, whose help is that of its declared options.
extern const Command demoCommand, checkCommand, scoreCommand, cabrilloCommand, adifCommand,
    spotsCommand, reportCommand, explainCommand, crosscheckCommand, logCommand;

// The help of a command whose options `declare` puts on its CommandLine.
template <typename Options, CommandLine (*declare)(Options&)>
std::string helpOf() {
  Options options;
  return declare(options).help();
}

// orb-host log runs in a terminal of the Linux build; the Windows build's
// says it is not there.
int runLog(HostContext& context, const std::vector<std::string>& args);

// Exit status of a command that ran but met problems.
inline constexpr int exitProblems = 2;

}  // namespace orb::host
