// Whether a file is one the module reads, and the message of one it cannot.
#pragma once

#include <string>
#include <string_view>

namespace orb::platform {
class Platform;
}

namespace orb::text {

// True when `path` exists and opens for reading as a file: a regular file
// no larger than the module reads (platform::maxReadableFileBytes).
bool canBeOpened(platform::Platform& platform, const std::string& path);
// The message for a file that cannot be opened: `missingMessage`, the
// caller's own text, unless the file is refused only for its size, which
// fileTooLargeMessage says instead.
std::string cannotOpenMessage(platform::Platform& platform, const std::string& path,
                              std::string missingMessage);
std::string fileTooLargeMessage(std::string_view path);

}  // namespace orb::text
