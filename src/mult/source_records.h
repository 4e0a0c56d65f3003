// The reading rules of the colon-separated source data files: records,
// alias lines, fields, and the folder the files are looked up in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/definition_lines.h"

namespace orb::platform {
class Platform;
}

namespace orb::mult {

// A blank of a source file: a space, and every control byte (tab, CR, LF,
// NUL, ..., DEL). A stray control byte, such as a NUL after each ";" left
// by an editor or a download, is read as the blank it stands for, so a
// file loads as the same file without it would.
constexpr bool isSourceBlank(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' || byte == 0x7F;
}
// The line without its blanks.
std::string removeSourceBlanks(std::string_view line);

// A record holds, after blank removal, exactly eight ":" and ends in ":".
bool isSourceRecord(std::string_view line);
// Field k (from 1) of a record, counted over the non-empty pieces between
// ":", cut to its first `capacity` characters; empty when there are fewer.
std::string recordField(std::string_view record, int k, int capacity);
// The last field of a record, of which the last `capacity` characters remain.
std::string lastRecordField(std::string_view record, int capacity);
// Whether some line of a file held as lines is a record.
bool hasSourceRecordLine(const text::Lines& lines);
// The folder in which the source keys of a definition file are looked up:
// the parent of the folder holding it, followed by "\" (at most 260
// characters). `isSeparator` says which characters separate folders.
std::string sourceDirectoryOf(std::string_view definitionPath, bool (*isSeparator)(char));
// The same with the folder separators of `platform`.
std::string sourceDirectoryOf(std::string_view definitionPath, const platform::Platform& platform);

}  // namespace orb::mult
