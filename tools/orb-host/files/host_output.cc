/*
 * Writes to the C streams and turns lost output into errors. Each write to standard output is
 * flushed at once, so a failure surfaces at the write that caused it. finishStandardOutput closes
 * the stream and so must come after the last write.
 */
#include "files/host_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/options.h"
#include "base/shown_text.h"

namespace orb::host {

namespace {

std::string reasonOf(int error) {
  return error ? std::strerror(error) : "the output was not written";
}

}  // namespace

void writeStandardOutput(std::string_view text) {
  errno = 0;
  const size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
  if (written != text.size() || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    // Saved before the calls below can change errno.
    const int error = errno;
    // Clears the error flag, so that this failure, already reported by the throw, does not fail
    // later writes as well.
    std::clearerr(stdout);
    throw UserError("cannot write standard output: " + reasonOf(error));
  }
}

void writeShown(std::string_view text) { writeStandardOutput(shownText(text)); }

bool finishStandardOutput(std::string& reason) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  const int flushError = errno;
  errno = 0;
  // Closes even after a failed flush; the flush's reason, being the earlier one, wins.
  const bool closed = std::fclose(stdout) == 0;
  if (flushed && closed) return true;
  reason = reasonOf(flushed ? errno : flushError);
  return false;
}

void errorLine(const std::string& line) {
  const std::string shown = shownText(line, false);
  std::fwrite(shown.data(), 1, shown.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace orb::host
