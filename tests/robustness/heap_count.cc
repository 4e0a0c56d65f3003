#include "robustness/heap_count.h"

#ifdef ORB_TEST_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();

namespace orb::testing {
size_t heapInUse() { return __sanitizer_get_current_allocated_bytes(); }
bool heapPeakIsCounted() { return false; }
void markHeapPeak() {}
size_t heapPeak() { return 0; }
}  // namespace orb::testing

#else
#include <atomic>
#include <cstdlib>
#include <new>

// Neither glibc's statistics nor malloc_usable_size will do: the first
// counts chunks parked in its per-thread cache as in use, and the second
// grows when a request is served from a slightly larger free chunk, so both
// drift with the heap's layout.
namespace {
std::atomic<size_t> heapBytes{0}, peakBytes{0};

// Each block carries its size in a header that keeps the block aligned.
constexpr size_t headerSize = alignof(std::max_align_t);

void* countedAlloc(size_t size) {
  void* block = std::malloc(size + headerSize);
  if (!block) return nullptr;
  *static_cast<size_t*>(block) = size;
  const size_t now = heapBytes += size;
  size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return static_cast<char*>(block) + headerSize;
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // the pair below is ours
#pragma GCC diagnostic ignored "-Warray-bounds"           // the header lies before the block
void countedFree(void* p) noexcept {
  if (!p) return;
  void* block = static_cast<char*>(p) - headerSize;
  heapBytes -= *static_cast<size_t*>(block);
  std::free(block);
}
#pragma GCC diagnostic pop
}  // namespace

void* operator new(size_t size) {
  if (void* p = countedAlloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, size_t) noexcept { countedFree(p); }
void operator delete[](void* p, size_t) noexcept { countedFree(p); }

namespace orb::testing {
size_t heapInUse() { return heapBytes.load(); }
bool heapPeakIsCounted() { return true; }
void markHeapPeak() { peakBytes = heapBytes.load(); }
size_t heapPeak() { return peakBytes.load(); }
}  // namespace orb::testing
#endif
