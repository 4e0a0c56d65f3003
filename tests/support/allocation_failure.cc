/*
 * Replaces the program's global operator new and delete so that one chosen allocation throws
 * std::bad_alloc. ScopedAllocationFailure arms a counter, and the throwing forms, plain and
 * aligned, consult it through failsNow before they ask the C library for memory. Blocks must go
 * back the way they came: plain ones through free, aligned ones through releaseAligned.
 */
#include "support/allocation_failure.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations left before the failing one; 0 when disarmed. One counter
// for the whole program: operator new is global.
std::atomic<long> allocationsBeforeFailure{0};
std::atomic<bool> allocationFailed{false};

// True when this allocation is the one to fail.
bool failsNow() {
  // A disarmed counter must stay at 0; counting it down would make it negative, which reads as
  // armed.
  if (allocationsBeforeFailure.load(std::memory_order_relaxed) == 0) return false;
  // fetch_sub returns the value before the subtraction. Armed with 3, successive allocations see
  // 3, 2 and 1; the third fails and leaves 0, so the counter disarms itself.
  if (allocationsBeforeFailure.fetch_sub(1) != 1) return false;
  allocationFailed = true;
  return true;
}

void* allocate(std::size_t size) {
  if (failsNow()) throw std::bad_alloc();
  // malloc(0) may return null, which would pass for exhausted memory, so an empty request takes
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  if (failsNow()) throw std::bad_alloc();
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment: 20 bytes at 16 become 35 / 16
  // * 16 = 32. A size of 0 stays 0 and is replaced by one full alignment unit below.
  const std::size_t rounded = (size + align - 1) / align * align;
#ifdef _WIN32
  if (void* p = _aligned_malloc(rounded ? rounded : align, align)) return p;
#else
  if (void* p = std::aligned_alloc(align, rounded ? rounded : align)) return p;
#endif
  throw std::bad_alloc();
}

// Memory from _aligned_malloc may not go to plain free, so this branch must match the one in
// allocateAligned.
void releaseAligned(void* p) {
#ifdef _WIN32
  _aligned_free(p);
#else
  std::free(p);
#endif
}

}  // namespace

namespace orb::testing {

ScopedAllocationFailure::ScopedAllocationFailure(long nth) {
  allocationFailed = false;
  allocationsBeforeFailure = nth;
}

ScopedAllocationFailure::~ScopedAllocationFailure() { disarm(); }

bool ScopedAllocationFailure::failed() const { return allocationFailed; }

// Leaves allocationFailed alone, so failed() still answers after disarming.
void ScopedAllocationFailure::disarm() { allocationsBeforeFailure = 0; }

}  // namespace orb::testing

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The nothrow forms are left out of the count: their callers are written
// for a null result (std::stable_sort then sorts in place) and do not fail.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateAligned(size, alignment);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { releaseAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { releaseAligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { releaseAligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { releaseAligned(p); }
