// Loading libORB.so by name and calling through resolved pointers, with
// guard bytes around every out buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orb.h"

namespace orb_abi {

// The address of an export, resolved with dlsym; fails the test when absent.
void* resolve(const char* name);

template <typename Function>
Function* function(const char* name) {
  return reinterpret_cast<Function*>(resolve(name));
}

// Calls an export through the pointer dlsym gives: ORB(OPENCONTESTDATA)(...)
#define ORB(name) (::orb_abi::function<decltype(name)>(#name))

// Export names read from a list file, one a line.
std::vector<std::string> exportNames(const char* listFile);

// An out buffer of capacity + 1 bytes with guard bytes on both sides, filled
// with a marker so that untouched bytes can be told from written ones.
class GuardedBuffer {
 public:
  explicit GuardedBuffer(int32_t capacity, char fill = '#');
  char* data() { return bytes_.data() + guard; }
  int32_t capacity() const { return capacity_; }
  std::string text() const;  // up to the first zero inside the buffer
  bool guardsIntact() const;
  // Every byte after the text up to position capacity is zero.
  bool zeroFilledAfterText() const;

 private:
  static constexpr int guard = 32;
  static constexpr char guardByte = static_cast<char>(0xA5);
  int32_t capacity_;
  std::vector<char> bytes_;
};

}  // namespace orb_abi
