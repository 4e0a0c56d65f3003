// Writing to a descriptor, shared by the posix outputs and scratch files.
#pragma once

#include <string_view>

namespace orb::platform {

// Writes all of `content` to `fd`, again after an interruption; false with
// the system's error in `error` when a write fails or writes nothing.
bool writeAllTo(int fd, std::string_view content, int& error);

}  // namespace orb::platform
