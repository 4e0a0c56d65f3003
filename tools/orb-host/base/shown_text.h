// Text from a log, a file name or the module that reaches the terminal or
// the HTML report: nothing in it may reorder, hide or overwrite what follows.
// Control characters (but the line end), the bidirectional controls and
// other invisible format characters, and bytes that are no UTF-8 are
// written as \xNN, one for each byte, as explain shows any odd byte; every
// other character, letters beyond ASCII among them, stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace orb::host {

// `text` with each such character escaped; "\n" is kept when `keepLineEnds`.
std::string shownText(std::string_view text, bool keepLineEnds = true);

}  // namespace orb::host
