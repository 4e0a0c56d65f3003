/*
 * Asks the platform about a path and words the refusal when its size is the reason.
 */
#include "text/readable_file.h"

#include "platform/platform.h"

namespace orb::text {

bool canBeOpened(platform::Platform& platform, const std::string& path) {
  return platform.canOpenForReading(path);
}

std::string cannotOpenMessage(platform::Platform& platform, const std::string& path,
                              std::string missingMessage) {
  return platform.isTooLargeToRead(path) ? fileTooLargeMessage(path) : std::move(missingMessage);
}

std::string fileTooLargeMessage(std::string_view path) {
  // Shifting by 20 bits divides by 1048576, rounding down: a limit of 1572864 bytes would show as
  // 1.
  return "File is too large to read (over " + std::to_string(platform::maxReadableFileBytes >> 20) +
         " MB): " + std::string(path);
}

}  // namespace orb::text
