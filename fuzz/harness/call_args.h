// The arguments of one export call, drawn from the fuzz input: texts (raw
// bytes, a null pointer, or a word of the fixture contest), integers (small,
// telling or raw), capacities from -2 to 300, paths inside the scratch
// folder, and guarded out buffers that are checked when the call is done.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "harness/byte_reader.h"
#include "harness/checked_buffer.h"
#include "harness/fuzz_session.h"
#include "orb.h"

namespace orb::fuzz {

// A number as the calls take it: small values from -16, values at the
// edges of the module's ranges, or any 32 bits.
int32_t numberFrom(ByteReader& reader);

class CallArgs {
 public:
  // Reads the call's variant byte: whether out buffers and out values are
  // passed as null pointers.
  CallArgs(ByteReader& reader, FuzzSession& session, const char* exportName);

  const char* text();
  int32_t number();
  int32_t capacity();
  orb_bool flag() { return reader_.byte(); }
  // A definition or output path: one of the contest's files, a missing file,
  // the target's own definition, an output file, any text, or from the
  // export folder its log, its pipe, its link to /dev/zero or its file
  // above the size limit.
  const char* path();

  FuzzSession& session() { return session_; }

  // A buffer of capacity + 1 bytes between guards (or null for the variant).
  char* out(int32_t capacity, const char* parameter = "buffer");
  // A buffer of a fixed size in bytes, for the getters without a capacity.
  char* fixedOut(int32_t bytes, const char* parameter = "buffer") {
    return out(bytes - 1, parameter);
  }
  int32_t* intOut() { return nullValues_ ? nullptr : &ints_.emplace_back(0); }
  int16_t* shortOut() { return nullValues_ ? nullptr : &shorts_.emplace_back(int16_t{0}); }
  orb_bool* boolOut() { return nullValues_ ? nullptr : &bools_.emplace_back(orb_bool{2}); }
  uint8_t* byteOut() { return nullValues_ ? nullptr : &bools_.emplace_back(uint8_t{0xEE}); }

 private:
  ByteReader& reader_;
  FuzzSession& session_;
  const char* exportName_;
  bool nullBuffers_;
  bool nullValues_;
  std::deque<std::string> texts_;
  std::deque<CheckedBuffer> buffers_;  // checked as they are destroyed
  std::deque<int32_t> ints_;
  std::deque<int16_t> shorts_;
  std::deque<uint8_t> bools_;
};

}  // namespace orb::fuzz
