// Checks of the assumptions the module's state rests on: an index into a
// table, an offset into a buffer, two counts that must agree. A broken one
// is a fault of the module, never of its input. ORB_INVARIANT throws a
// std::logic_error that names the check and where it stands; the export
// boundary drops it in a release build, so the host keeps running, and
// aborts on it in the sanitizer and fuzz builds, so that a test or a fuzzer
// sees the fault where it happened.
#pragma once

namespace orb {

[[noreturn]] void invariantBroken(const char* condition, const char* file, int line);

}  // namespace orb

#define ORB_INVARIANT(condition)                     \
  (__builtin_expect(static_cast<bool>(condition), 1) \
       ? static_cast<void>(0)                        \
       : ::orb::invariantBroken(#condition, __FILE__, __LINE__))
