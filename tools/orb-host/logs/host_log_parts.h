// The host's log handed to the module's ADIF export in parts: the export
// reads a log file as every file it reads, up to its size limit, so a long
// log goes to it as several files, each exported on its own, and the
// exports are joined into one ADIF file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace orb::host {

// Gathers the lines of a host log into parts of at most `partBytes` bytes
// (a line longer than that is a part of its own), cut only between lines,
// and hands each part to `store` when it is full.
class HostLogParts {
 public:
  HostLogParts(size_t partBytes, std::function<void(std::string_view part)> store)
      : partBytes_(partBytes), store_(std::move(store)) {}

  // One line with its line end.
  void add(std::string_view line);
  // Hands over the last part; a log of no line is one empty part.
  void finish();

 private:
  void storePart();

  size_t partBytes_;
  std::function<void(std::string_view)> store_;
  std::string part_;
  size_t stored_ = 0;
};

// The records of an exported ADIF text: what follows its header ("<eoh>",
// in any letter case) and the blank line after it. An export of the first
// part whole, then the records of every other part's export, make the
// export of the whole log.
std::string_view adifRecords(std::string_view adif);

}  // namespace orb::host
