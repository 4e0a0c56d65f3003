// orb-host's standard output and standard error. Every write to standard
// output is checked, the last one at exit too: output that did not arrive
// is an error, never a success.
#pragma once

#include <string>
#include <string_view>

namespace orb::host {

// Prefix of every module message on standard error.
inline constexpr const char* messagePrefix = "orb-host: module message: ";

// Writes `text` to standard output and flushes it; throws UserError
// ("cannot write standard output: REASON") when it does not all arrive.
void writeStandardOutput(std::string_view text);

// Flushes and closes standard output at the end of a run; false (and the
// reason) when earlier output was lost.
bool finishStandardOutput(std::string& reason);

// One line on standard error (the line end is added).
void errorLine(const std::string& line);

}  // namespace orb::host
