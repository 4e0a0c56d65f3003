// An out buffer as a host passes one, with guard bytes on both sides: the
// host's rule is that a buffer of capacity n holds n + 1 bytes, and for a
// negative capacity the module may write nothing at all. The bytes inside
// start as a fill byte and the guards as guardByte, so that written bytes
// and writes outside can both be told. Used by the unit tests, the ABI tests
// (which link none of the module) and the fuzz harness, so it needs nothing
// but the standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orb::testing {

class GuardedBuffer {
 public:
  static constexpr size_t guardSize = 32;
  static constexpr char guardByte = static_cast<char>(0xA5);

  explicit GuardedBuffer(int32_t capacity, char fill = '#');

  char* data() { return bytes_.data() + guardSize; }
  int32_t capacity() const { return capacity_; }
  // The bytes the module may write: capacity + 1, none for a negative
  // capacity.
  size_t size() const { return capacity_ < 0 ? 0 : static_cast<size_t>(capacity_) + 1; }

  // The text up to the first zero inside, or every byte inside when none is.
  std::string text() const;
  bool guardBeforeIntact() const;
  bool guardAfterIntact() const;
  bool guardsIntact() const { return guardBeforeIntact() && guardAfterIntact(); }
  // Some byte inside is no longer the fill.
  bool written() const;
  // A zero stands inside.
  bool terminated() const;
  // Nothing changed, inside or in the guards.
  bool untouched() const { return guardsIntact() && !written(); }
  // Every byte after the text up to position capacity is zero.
  bool zeroFilledAfterText() const;
  // The copy rule held: the guards are intact; for a negative capacity
  // nothing was written, otherwise zeros follow the text up to position
  // capacity.
  bool wellFormed() const;

  // The guards, for a caller that makes them unreadable to a sanitizer.
  char* guardBefore() { return bytes_.data(); }
  char* guardAfter() { return bytes_.data() + guardSize + size(); }

 private:
  const char* inside() const { return bytes_.data() + guardSize; }

  int32_t capacity_;
  char fill_;
  std::vector<char> bytes_;
};

}  // namespace orb::testing
