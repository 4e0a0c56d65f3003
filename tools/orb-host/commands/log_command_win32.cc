// orb-host log needs a terminal program of the Linux build (ncurses).
#include "base/options.h"
#include "commands/commands.h"

namespace orb::host {

int runLog(HostContext&, const std::vector<std::string>&) {
  throw UserError(
      "orb-host log is not available on Windows: it runs in a terminal of the Linux build");
}

}  // namespace orb::host
