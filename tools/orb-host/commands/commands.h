// The commands of orb-host. Each parses its own options, prints its help
// for --help, and returns the exit status: 0 done, 1 could not run (the
// reason is thrown as a UserError), 2 done with problems (the contest
// loaded with problems, malformed lines, refused QSOs).
#pragma once

#include <string>
#include <vector>

#include "module/host_context.h"

namespace orb::host {

struct Command {
  const char* name;
  const char* summary;  // one line for the program's help
  const char* help;     // the command's own help text
  int (*run)(HostContext& context, const std::vector<std::string>& args);
};

const std::vector<Command>& commands();

int runCheck(HostContext& context, const std::vector<std::string>& args);
int runScore(HostContext& context, const std::vector<std::string>& args);
int runDemo(HostContext& context, const std::vector<std::string>& args);
int runCabrillo(HostContext& context, const std::vector<std::string>& args);
int runAdif(HostContext& context, const std::vector<std::string>& args);
int runSpots(HostContext& context, const std::vector<std::string>& args);
int runReport(HostContext& context, const std::vector<std::string>& args);
int runExplain(HostContext& context, const std::vector<std::string>& args);
int runCrosscheck(HostContext& context, const std::vector<std::string>& args);
int runLog(HostContext& context, const std::vector<std::string>& args);

// Exit status of a command that ran but met problems.
inline constexpr int exitProblems = 2;

}  // namespace orb::host
