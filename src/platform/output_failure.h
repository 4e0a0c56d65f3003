// The part of an output that every system's outputs share: the first
// failure is kept, and after it nothing more is written.
#pragma once

#include <optional>
#include <utility>

#include "platform/output_file.h"

namespace orb::platform {

class FailureKeeper : public OutputFile {
 public:
  WriteResult status() const override { return failure_ ? WriteResult(*failure_) : WriteResult(); }

 protected:
  // Keeps `error` as the output's failure and drops what was written.
  WriteResult fail(WriteError error) {
    keepFailure(std::move(error));
    return *failure_;
  }
  void keepFailure(WriteError error) {
    failure_ = std::move(error);
    drop();
  }
  bool failed() const { return failure_.has_value(); }
  // A part or a commit after the end is refused: its content would be lost.
  WriteResult afterEnd() const {
    if (failed()) return status();
    return WriteError{"writing after the end", "the output was already committed or dropped"};
  }
  bool finished_ = false;  // committed or dropped

 private:
  std::optional<WriteError> failure_;
};

}  // namespace orb::platform
