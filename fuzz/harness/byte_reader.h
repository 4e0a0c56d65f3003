// Reads the fuzz input from the front as a stream of small values. Past the
// end every read gives zero or the empty text, so any input is a complete
// program for the targets that interpret it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orb::fuzz {

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }
  size_t remaining() const { return empty() ? 0 : size_ - pos_; }

  uint8_t byte() { return empty() ? 0 : data_[pos_++]; }
  uint16_t word() {
    const uint16_t low = byte();
    return static_cast<uint16_t>(low | (byte() << 8));
  }
  uint32_t dword() {
    const uint32_t low = word();
    return low | (static_cast<uint32_t>(word()) << 16);
  }
  // Up to `n` bytes as they stand.
  std::string bytes(size_t n) {
    n = n < remaining() ? n : remaining();
    std::string out(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return out;
  }
  // Everything that is left.
  std::string rest() { return bytes(remaining()); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Cuts an input into parts at the byte 0x1E (record separator), which no
// text or data file of the contest uses; the seed files are written that way.
std::vector<std::string> splitParts(const uint8_t* data, size_t size, size_t maxParts);

}  // namespace orb::fuzz
