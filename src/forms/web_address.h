// Which addresses the About window hands to the shell. The address comes
// from a definition file, that is from outside: the shell's "open" would run
// a program path, a share's file or a file: address as readily as it shows a
// web page, so only a web page's address is ever handed on.
#pragma once

#include <string_view>

namespace orb::forms {

// True for an address that begins with "http://" or "https://" (in any
// letter case) and holds no control byte (below 32, or 127).
bool isWebPageAddress(std::string_view address);

}  // namespace orb::forms
