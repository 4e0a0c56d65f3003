/*
 * Copies module text into a fixed buffer owned by the host.
 */
#include "frame/boundary.h"

#include <algorithm>
#include <cstring>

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
  // The + 1 covers the final zero: with capacity 5, "ABC" is followed by zeros at positions 3 to
  // 5.
  std::memset(data_ + n, 0, static_cast<size_t>(capacity_) - n + 1);
}

}  // namespace orb::frame
