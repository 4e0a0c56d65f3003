#include "harness/byte_reader.h"

namespace orb::fuzz {

std::vector<std::string> splitParts(const uint8_t* data, size_t size, size_t maxParts) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0x1E && parts.size() < maxParts) {
      parts.emplace_back();
      continue;
    }
    parts.back().push_back(static_cast<char>(data[i]));
  }
  parts.resize(maxParts);
  return parts;
}

}  // namespace orb::fuzz
