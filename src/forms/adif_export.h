// PROCESSADIFEXPORT: the dialog, then the ADIF file written from the log.
#pragma once

#include <string>
#include <string_view>

#include "forms/forms_data.h"

namespace orb::platform {
class Platform;
}
namespace orb::forms {
class WindowRunner;
}

namespace orb::forms {

// Longest output path taken from the dialog, in characters.
inline constexpr int exportPathCapacity = 260;

// Messages of an export that cannot be done; each names the path concerned.
std::string noExportPathMessage();
std::string logIsOutputMessage(std::string_view path);
std::string logUnreadableMessage(std::string_view logFileName);
std::string outputUnwritableMessage(std::string_view path);
inline constexpr std::string_view outOfMemoryExportMessage =
    "ADIF EXPORT FAILED: Not enough memory to write the ADIF file";

// Shows the dialog with one unchecked item per tag. When the user confirms,
// stores the checked items as the tags' new-line flags and writes the ADIF
// file of `logFileName` to the chosen path, completely or not at all. The
// log file itself is never written. Without a tag list the dialog is empty.
// An export that runs out of memory writes no file and shows
// outOfMemoryExportMessage.
void runAdifExport(platform::Platform& platform, WindowRunner& windows, AdifTagData& tags,
                   const std::string& logFileName);

}  // namespace orb::forms
