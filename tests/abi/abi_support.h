// Loading libORB.so by name and calling through resolved pointers; out
// buffers are support/guarded_buffer.h's, with guard bytes on both sides.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orb.h"
#include "support/guarded_buffer.h"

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

}  // namespace orb_abi
