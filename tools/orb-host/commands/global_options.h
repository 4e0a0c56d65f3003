// The options of orb-host itself (--data, --module, --now, --cty), which
// stand before or after the command, and the program's help.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace orb::host {

struct GlobalOptions {
  std::string dataDir, module, cty;
  std::optional<platform::UnixMilliseconds> now;
  std::vector<std::string> given;  // the global options as given, each with its value
  std::vector<std::string> rest;   // the command and its words
};

// Takes the global options out of `args`, wherever they stand before a
// "--"; their values are checked by checkGlobalOptions.
GlobalOptions splitGlobalOptions(const std::vector<std::string>& args);
// Reads the values of options.given; throws a UserError for one refused.
void checkGlobalOptions(GlobalOptions& options);

// The program's help: its usage, the commands and the global options.
std::string programHelp();

// "yyyy-mm-dd hh:mm[:ss]" (or with "T" between), a real day of the years 1
// to 9999, as the time the module's clock shows; nothing when it is none.
std::optional<platform::UnixMilliseconds> timeOfNow(const std::string& text);

}  // namespace orb::host
