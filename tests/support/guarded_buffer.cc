/*
 * Lays out one vector as guard, writable bytes, guard, and answers each check by scanning one of
 * these ranges. The checks only read, so they can run in any order.
 */
#include "support/guarded_buffer.h"

#include <algorithm>

namespace orb::testing {

// capacity_ is declared before bytes_, so size() can already be used to size the vector: capacity
// 5 gives 32 + 6 + 32 = 70 bytes.
GuardedBuffer::GuardedBuffer(int32_t capacity, char fill)
    : capacity_(capacity), fill_(fill), bytes_(guardSize + size() + guardSize, guardByte) {
  std::fill_n(data(), size(), fill);
}

std::string GuardedBuffer::text() const {
  const char* end = std::find(inside(), inside() + size(), '\0');
  return std::string(inside(), end);
}

bool GuardedBuffer::guardBeforeIntact() const {
  return std::all_of(bytes_.begin(), bytes_.begin() + guardSize,
                     [](char c) { return c == guardByte; });
}

bool GuardedBuffer::guardAfterIntact() const {
  return std::all_of(bytes_.end() - guardSize, bytes_.end(), [](char c) { return c == guardByte; });
}

bool GuardedBuffer::written() const {
  return std::any_of(inside(), inside() + size(), [this](char c) { return c != fill_; });
}

bool GuardedBuffer::terminated() const {
  return std::find(inside(), inside() + size(), '\0') != inside() + size();
}

bool GuardedBuffer::zeroFilledAfterText() const {
  const char* end = inside() + size();
  const char* zero = std::find(inside(), end, '\0');
  // Without a zero, only the empty range of a negative capacity passes.
  if (zero == end) return size() == 0;
  return std::all_of(zero, end, [](char c) { return c == '\0'; });
}

bool GuardedBuffer::wellFormed() const {
  if (!guardsIntact()) return false;
  if (capacity_ < 0) return !written();
  return terminated() && zeroFilledAfterText();
}

}  // namespace orb::testing
