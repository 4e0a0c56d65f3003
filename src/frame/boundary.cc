/*
 * Fills the host's text buffers within their capacity and, in builds with ORB_ABORT_ON_EXCEPTION,
 * reports an exception that left an export before aborting.
 */
#include "frame/boundary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace orb::frame {

namespace {
std::string_view untilZero(std::string_view text) {
  const size_t zero = text.find('\0');
  return zero == std::string_view::npos ? text : text.substr(0, zero);
}
}  // namespace

void HostBuffer::assign(std::string_view text) {
  if (!writable()) return;
  text = untilZero(text);
  const size_t n = std::min(text.size(), static_cast<size_t>(capacity_));
  if (n > 0) std::memcpy(data_, text.data(), n);
  // Covers the terminator at position capacity too: capacity 5 and text "AB" copy 2 bytes and zero
  // 4, positions 2 to 5.
  std::memset(data_ + n, 0, static_cast<size_t>(capacity_) - n + 1);
}

void exceptionLeftExport([[maybe_unused]] const char* exportName) noexcept {
#ifdef ORB_ABORT_ON_EXCEPTION
  const char* what = "an exception of no standard type";
  try {
    // Rethrows the exception guarded() is still handling, to learn its type; outside a handler
    // this would end the program.
    throw;
  } catch (const std::exception& error) {
    what = error.what();
  } catch (...) {
  }
  std::fprintf(stderr, "ORB: exception left %s: %s\n", exportName, what);
  std::fflush(stderr);
  std::abort();
#endif
}

}  // namespace orb::frame
