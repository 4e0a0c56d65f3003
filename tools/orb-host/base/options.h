// The errors a user can mend, and the out-of-memory error of a piece of
// work. Commands declare their options in command_line.h.
#pragma once

#include <new>
#include <stdexcept>
#include <string>

namespace orb::host {

// A failure the user can mend: printed as one line, exit status 1.
class UserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs `work`; an allocation that fails in it becomes the UserError "not
// enough memory to " + `what` (e.g. "read log file big.cbr"), in place of
// std::bad_alloc.
template <typename Work>
auto withMemoryFor(const std::string& what, Work&& work) -> decltype(work()) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    throw UserError("not enough memory to " + what);
  }
}

}  // namespace orb::host
