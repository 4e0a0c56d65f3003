// Marshalling between the host's C values and the module's C++ values. Every
// export adapter uses these and nothing else to read and write its arguments.
#pragma once

#include <cstdint>
#include <new>
#include <string_view>

#include "orb.h"

namespace orb::frame {

// A text in: a null pointer reads as the empty text.
inline std::string_view textIn(const char* text) {
  return text ? std::string_view(text) : std::string_view();
}

// A boolean in is one byte: non-zero is true.
inline bool boolIn(orb_bool value) { return value != 0; }

// A caller-owned buffer of capacity + 1 bytes. `assign` writes at most
// capacity characters of the text (up to its first zero byte) and fills
// every byte up to position capacity with zeros. A null buffer or a
// negative capacity writes nothing.
class HostBuffer {
 public:
  HostBuffer(char* data, int32_t capacity) : data_(data), capacity_(capacity) {}
  void assign(std::string_view text);
  void clear() { assign({}); }

 private:
  bool writable() const { return data_ != nullptr && capacity_ >= 0; }
  char* data_;
  int32_t capacity_;
};

// Outs that ignore a null pointer.
inline void writeInt(int32_t* out, int32_t value) {
  if (out) *out = value;
}
inline void writeInt16(int16_t* out, int16_t value) {
  if (out) *out = value;
}
inline void writeBool(orb_bool* out, bool value) {
  if (out) *out = value ? 1 : 0;
}
inline void writeByte(uint8_t* out, uint8_t value) {
  if (out) *out = value;
}

// Called by guarded() with the exception that left an export's body. A
// release build returns and the host carries on. A build with
// ORB_ABORT_ON_EXCEPTION (the sanitizer and fuzz builds) takes it for the
// logic error it is: it writes the export's name and the exception's text to
// standard error and aborts, so that no test or fuzzer run passes over it.
void exceptionLeftExport(const char* exportName) noexcept;

// Runs an export's body; no exception crosses into the host. An export
// that reports success through an out-parameter writes its failure value
// before the guarded body, so that a body cut short leaves that value.
// Running out of memory is a state of the machine, not a fault of the
// module: it is dropped in every build, as the exports that can meet it
// report it themselves.
template <typename Body>
void guarded(Body&& body, const char* exportName = __builtin_FUNCTION()) noexcept {
  try {
    body();
  } catch (const std::bad_alloc&) {
  } catch (...) {
    exceptionLeftExport(exportName);
  }
}

}  // namespace orb::frame
