#include "harness/byte_reader.h"

#include <cstring>

namespace orb::fuzz {

std::vector<std::string> splitParts(const uint8_t* data, size_t size, size_t maxParts) {
  if (size == 0) return std::vector<std::string>(maxParts);
  std::vector<std::string> parts;
  parts.reserve(maxParts);
  const char* at = reinterpret_cast<const char*>(data);
  const char* const end = at + size;
  // Cut at each separator until the last part, which keeps the rest as it is.
  while (parts.size() + 1 < maxParts) {
    const char* cut =
        static_cast<const char*>(std::memchr(at, 0x1E, static_cast<size_t>(end - at)));
    if (!cut) break;
    parts.emplace_back(at, cut);
    at = cut + 1;
  }
  parts.emplace_back(at, end);
  parts.resize(maxParts);
  return parts;
}

}  // namespace orb::fuzz
