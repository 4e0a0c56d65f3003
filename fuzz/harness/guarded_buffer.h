// An out buffer for one export call with poisoned guard bytes on both sides.
// The host's rule is that a buffer of capacity n holds n + 1 bytes; for a
// negative capacity the module may write nothing at all. A write into a
// guard stops the run under AddressSanitizer at the writing instruction;
// `check` repeats the test on the bytes themselves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orb::fuzz {

class GuardedBuffer {
 public:
  // `what` names the export and parameter in the failure report.
  GuardedBuffer(int32_t capacity, std::string what);
  ~GuardedBuffer();
  GuardedBuffer(const GuardedBuffer&) = delete;
  GuardedBuffer& operator=(const GuardedBuffer&) = delete;

  char* data() { return reinterpret_cast<char*>(storage_.data() + kGuard); }
  int32_t capacity() const { return capacity_; }
  // Aborts when a guard byte changed, or when something was written but no
  // zero ends the text within the buffer.
  void check() const;
  // The text the module left, up to its zero (empty when nothing was written).
  std::string_view text() const;

  static constexpr size_t kGuard = 32;
  static constexpr unsigned char kFill = 0xA5;

 private:
  size_t regionSize() const { return capacity_ < 0 ? 0 : static_cast<size_t>(capacity_) + 1; }
  int32_t capacity_;
  std::string what_;
  std::vector<unsigned char> storage_;
};

}  // namespace orb::fuzz
