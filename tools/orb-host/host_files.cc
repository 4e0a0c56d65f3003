/*
 * Compares an output with each input through isSameFile, defined per system, and throws at the
 * first match.
 */
#include "host_files.h"

#include "options.h"

namespace orb::host {

void refuseInputAsOutput(const std::string& output, const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs)
    if (isSameFile(output, input))
      throw UserError("the output " + output + " is the input " + input + "; nothing was written");
}

}  // namespace orb::host
