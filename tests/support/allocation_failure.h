// A fake allocation failure for tests: the program's operator new is
// replaced by one that can be told to throw std::bad_alloc at the Nth
// allocation from now, as a real allocation does when memory runs out.
#pragma once

namespace orb::testing {

// While it lives, allocation number `nth` (counted from 1 at construction)
// fails, once; every other allocation succeeds. Only one may live at a time.
class ScopedAllocationFailure {
 public:
  explicit ScopedAllocationFailure(long nth);
  ~ScopedAllocationFailure();
  ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
  ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;

  // Whether the allocation has failed yet.
  bool failed() const;
  // Stops counting; later allocations succeed.
  void disarm();
};

}  // namespace orb::testing
