// An out buffer for one export call: the tests' guarded buffer, its guards
// poisoned, checked when the call is done. A write into a guard stops the
// run under AddressSanitizer at the writing instruction; `check` repeats the
// test on the bytes themselves.
#pragma once

#include <cstdint>
#include <string>

#include "support/guarded_buffer.h"

namespace orb::fuzz {

class CheckedBuffer {
 public:
  // `what` names the export and parameter in the failure report.
  CheckedBuffer(int32_t capacity, std::string what);
  ~CheckedBuffer();
  CheckedBuffer(const CheckedBuffer&) = delete;
  CheckedBuffer& operator=(const CheckedBuffer&) = delete;

  char* data() { return buffer_.data(); }
  int32_t capacity() const { return buffer_.capacity(); }
  // Aborts when a guard byte changed, or when something was written but no
  // zero ends the text within the buffer.
  void check();
  // The text the module left, up to its zero (empty when nothing was written).
  std::string text() const;

 private:
  void poisonGuards();
  void unpoisonGuards();

  testing::GuardedBuffer buffer_;
  std::string what_;
};

}  // namespace orb::fuzz
