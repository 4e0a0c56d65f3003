/*
 * Builds the one-call file replacement on the output startReplacement gives.
 */
#include "platform/output_file.h"

#include "platform/platform.h"

namespace orb::platform {

WriteResult Platform::replaceFileAtomically(const std::string& path, std::string_view content) {
  const std::unique_ptr<OutputFile> file = startReplacement(path);
  // Returning here destroys the output uncommitted, so the target stays.
  if (WriteResult written = file->append(content); !written) return written;
  return file->commit();
}

}  // namespace orb::platform
