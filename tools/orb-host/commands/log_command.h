// The options of orb-host log, the live terminal host; the command itself
// is the Linux build's (live/log_command_posix.cc).
#pragma once

#include <string>
#include <vector>

#include "commands/command_line.h"

namespace orb::host {

struct LogArguments {
  std::string contest, call, log, cluster, rig;
  std::vector<std::string> words;
};

CommandLine logLine(LogArguments& given);

}  // namespace orb::host
