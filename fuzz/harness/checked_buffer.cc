/*
 * Holds the memory one export writes into between two guards and aborts when the bytes show a bad
 * write. The constructor poisons the guards, and the destructor checks them and lifts the poison.
 * Each check lifts the poison too while it reads the guard bytes, then sets it again so that the
 * buffer can be used further.
 */
#include "harness/checked_buffer.h"

#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define ORB_FUZZ_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ORB_FUZZ_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#endif
#endif
#ifndef ORB_FUZZ_POISON
// Without AddressSanitizer these do nothing, and the byte comparison in `check` is the test that
// remains.
#define ORB_FUZZ_POISON(p, n) ((void)(p), (void)(n))
#define ORB_FUZZ_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace orb::fuzz {

using testing::GuardedBuffer;

// The bytes inside start as the guard byte too: any other byte there was
// written.
CheckedBuffer::CheckedBuffer(int32_t capacity, std::string what)
    : buffer_(capacity, GuardedBuffer::guardByte), what_(std::move(what)) {
  poisonGuards();
}

CheckedBuffer::~CheckedBuffer() {
  check();
  // `check` ends with the guards poisoned, and their memory must be accessible again before the
  // buffer member is destroyed.
  unpoisonGuards();
}

void CheckedBuffer::poisonGuards() {
  ORB_FUZZ_POISON(buffer_.guardBefore(), GuardedBuffer::guardSize);
  ORB_FUZZ_POISON(buffer_.guardAfter(), GuardedBuffer::guardSize);
}

void CheckedBuffer::unpoisonGuards() {
  ORB_FUZZ_UNPOISON(buffer_.guardBefore(), GuardedBuffer::guardSize);
  ORB_FUZZ_UNPOISON(buffer_.guardAfter(), GuardedBuffer::guardSize);
}

void CheckedBuffer::check() {
  unpoisonGuards();
  auto fail = [&](const char* why) {
    std::fprintf(stderr, "out buffer %s (capacity %d): %s\n", what_.c_str(), buffer_.capacity(),
                 why);
    std::abort();
  };
  if (!buffer_.guardBeforeIntact()) fail("written before its first byte");
  if (!buffer_.guardAfterIntact()) fail("written past capacity + 1 bytes");
  // An untouched buffer passes, since a call may write nothing.
  if (buffer_.written() && !buffer_.terminated())
    fail("text not ended by a zero within the buffer");
  poisonGuards();
}

std::string CheckedBuffer::text() const { return buffer_.terminated() ? buffer_.text() : ""; }

}  // namespace orb::fuzz
