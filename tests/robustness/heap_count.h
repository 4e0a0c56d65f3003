// The heap the test program holds, counted exactly: the sanitizer
// allocator's own count in the sanitize build, else the bytes operator new
// was asked for (heap_count.cc replaces it), with the peak since a mark.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ORB_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORB_TEST_ASAN 1
#endif
#endif

#ifdef ORB_TEST_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace orb::testing {

// Bytes held on the heap now.
size_t heapInUse();
// Whether heapPeak counts: not under the sanitizer's allocator.
bool heapPeakIsCounted();
// Starts a new peak at the heap held now.
void markHeapPeak();
// The most bytes held at once since markHeapPeak.
size_t heapPeak();

}  // namespace orb::testing
