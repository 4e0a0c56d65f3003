/*
 * Checks in a first pass that the source files open and lets the caller read them in a second,
 * showing a message for each failure.
 */
#include "mult/source_files.h"

#include "platform/platform.h"
#include "text/readable_file.h"

namespace orb::mult {

bool readSourceFiles(platform::Platform& platform, std::string_view kind,
                     const std::vector<std::string>& paths,
                     const std::function<bool(const std::string& path)>& readValid) {
  const std::string named = std::string(kind) + " source file is ";
  bool missing = false;
  for (const std::string& path : paths) {
    if (text::canBeOpened(platform, path)) continue;
    platform.messageBox(text::cannotOpenMessage(platform, path, named + "missing:" + path));
    missing = true;
  }
  // Nothing is read while a file is missing, so readValid has no side effects in that case.
  if (missing) return false;

  // The loop goes on after an invalid file, so one call reports them all.
  bool invalid = false;
  for (const std::string& path : paths) {
    if (readValid(path)) continue;
    platform.messageBox(named + "invalid:" + path);
    invalid = true;
  }
  return !invalid;
}

}  // namespace orb::mult
