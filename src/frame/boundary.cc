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
  std::memset(data_ + n, 0, static_cast<size_t>(capacity_) - n + 1);
  length_ = static_cast<int32_t>(n);
}

void HostBuffer::append(std::string_view text) {
  if (!writable()) return;
  text = untilZero(text);
  const size_t room = static_cast<size_t>(capacity_ - length_);
  const size_t n = std::min(text.size(), room);
  if (n > 0) std::memcpy(data_ + length_, text.data(), n);
  length_ += static_cast<int32_t>(n);
  data_[length_] = '\0';
}

}  // namespace orb::frame
