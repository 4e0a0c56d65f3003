/*
 * Lays out guard, region and guard in one vector filled with a known byte, and detects stray
 * writes by poisoning the guards and by comparing bytes. The destructor runs check(), so a buffer
 * is tested even if its user does not ask.
 */
#include "harness/guarded_buffer.h"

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
// Without AddressSanitizer these do nothing, and the byte comparison in check() is what remains.
#define ORB_FUZZ_POISON(p, n) ((void)(p), (void)(n))
#define ORB_FUZZ_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace orb::fuzz {

GuardedBuffer::GuardedBuffer(int32_t capacity, std::string what)
    : capacity_(capacity), what_(std::move(what)) {
  // Capacity 10 gives 32 + 11 + 32 = 75 bytes. A negative capacity gives an empty region, so
  // data() points straight at the rear guard.
  storage_.assign(kGuard + regionSize() + kGuard, kFill);
  ORB_FUZZ_POISON(storage_.data(), kGuard);
  ORB_FUZZ_POISON(storage_.data() + kGuard + regionSize(), kGuard);
}

GuardedBuffer::~GuardedBuffer() {
  check();
  // check() poisons the guards again, so they must be opened before the vector frees its storage.
  ORB_FUZZ_UNPOISON(storage_.data(), storage_.size());
}

void GuardedBuffer::check() const {
  // The loop below reads the guards, which would itself be reported while they are poisoned.
  ORB_FUZZ_UNPOISON(const_cast<unsigned char*>(storage_.data()), storage_.size());
  auto fail = [&](const char* why) {
    std::fprintf(stderr, "out buffer %s (capacity %d): %s\n", what_.c_str(), capacity_, why);
    std::abort();
  };
  for (size_t i = 0; i < kGuard; ++i) {
    if (storage_[i] != kFill) fail("written before its first byte");
    if (storage_[kGuard + regionSize() + i] != kFill) fail("written past capacity + 1 bytes");
  }
  // An untouched region is still all fill and passes without a zero.
  bool written = false, terminated = false;
  for (size_t i = 0; i < regionSize(); ++i) {
    const unsigned char c = storage_[kGuard + i];
    if (c != kFill) written = true;
    if (c == 0) terminated = true;
  }
  if (written && !terminated) fail("text not ended by a zero within the buffer");
  ORB_FUZZ_POISON(const_cast<unsigned char*>(storage_.data()), kGuard);
  ORB_FUZZ_POISON(const_cast<unsigned char*>(storage_.data()) + kGuard + regionSize(), kGuard);
}

std::string_view GuardedBuffer::text() const {
  const char* begin = reinterpret_cast<const char*>(storage_.data() + kGuard);
  size_t n = 0;
  while (n < regionSize() && begin[n] != 0) ++n;
  // The fill byte is not zero, so an untouched region is scanned to its end and gives an empty
  // text.
  if (n == regionSize()) return {};  // untouched, or no zero
  return {begin, n};
}

}  // namespace orb::fuzz
