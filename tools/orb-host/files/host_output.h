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

// The same for text meant to be read on a terminal (reports, summaries):
// what could reorder or hide the text that follows is shown escaped
// (shown_text.h). File contents written to standard output go through
// writeStandardOutput as they are.
void writeShown(std::string_view text);

// Flushes and closes standard output at the end of a run; false (and the
// reason) when earlier output was lost.
bool finishStandardOutput(std::string& reason);

// One line on standard error (the line end is added), shown as writeShown
// shows text, a line end inside it escaped too.
void errorLine(const std::string& line);

}  // namespace orb::host
