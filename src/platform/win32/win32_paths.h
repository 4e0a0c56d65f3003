// Paths between the wide (UTF-16) names of the file system and the 8-bit
// texts around them: UTF-8 inside orb-host, the ANSI code page at the
// module's exports.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orb::platform {

std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

// The ANSI text that names `path` for a program reading paths in the ANSI
// code page: the path itself when the code page holds every letter of it
// (and none of its letters puts a "\" byte in the text), else its short
// 8.3 form; for a file that does not exist yet, the short form of its
// folder and its own name. None when neither names it.
std::optional<std::string> ansiPathOf(const std::wstring& path);

}  // namespace orb::platform
