// The commands in the order the program's help lists them. A command is
// declared in its own file: its options, their help and its Command.
#include "commands/commands.h"

namespace orb::host {

const std::vector<const Command*>& commands() {
  static const std::vector<const Command*> table = {
      &demoCommand,  &checkCommand,  &scoreCommand,   &cabrilloCommand,   &adifCommand,
      &spotsCommand, &reportCommand, &explainCommand, &crosscheckCommand, &logCommand,
  };
  return table;
}

}  // namespace orb::host
