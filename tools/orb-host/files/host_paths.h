// Paths and the command line as orb-host holds them: UTF-8 text on every
// system. On Windows the file system takes wide names and the module takes
// ANSI text; these turn one into the other.
#pragma once

#include <string>
#include <vector>

namespace orb::host {

// The program's arguments after its name, as UTF-8 (on Windows read from
// the wide command line, whatever the code page).
std::vector<std::string> commandLineArguments(int argc, char** argv);

// The path of the running orb-host.
std::string programPath();

// The path as the module's exports take it: on Windows its ANSI text, or
// its short 8.3 form when the code page lacks one of its letters; elsewhere
// the path itself. Throws UserError naming the folder when no form the
// module can read names it.
std::string modulePath(const std::string& path);

// While one lives, a Windows console shows orb-host's output, UTF-8, as
// such; the console's own code page comes back at its end. Nothing
// elsewhere, nor for output into a file or a pipe, which gets the bytes.
class Utf8Console {
 public:
  Utf8Console();
  ~Utf8Console();
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

 private:
  unsigned previous_ = 0;
};

}  // namespace orb::host
