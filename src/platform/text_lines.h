// Splitting a file's bytes into lines, shared by every platform.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orb::platform {

// Lines of `content`: a line ends at CR, LF or CR LF; a last line without an
// end counts; no line is cut, whatever its length.
std::vector<std::string> splitLines(std::string_view content);

}  // namespace orb::platform
