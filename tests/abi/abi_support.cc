/*
 * Looks up the library's exports by name for the tests, through one handle that all lookups share,
 * and records a failed load or lookup as a test failure before returning null.
 */
#include "abi_support.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>

namespace orb_abi {
namespace {
void* library() {
  // The static local opens the library on the first call only; a failed open is remembered too and
  // not retried.
  static void* handle = dlopen(ORB_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  return handle;
}
}  // namespace

void* resolve(const char* name) {
  void* handle = library();
  if (!handle) {
    ADD_FAILURE() << "cannot load " << ORB_LIBRARY_PATH << ": " << dlerror();
    return nullptr;
  }
  // ELF symbol names cannot begin with the version marker "@".
  const char* symbol = name[0] == '@' ? name + 1 : name;
  void* address = dlsym(handle, symbol);
  if (!address) ADD_FAILURE() << "export not found: " << name;
  return address;
}

std::vector<std::string> exportNames(const char* listFile) {
  std::ifstream in(listFile);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

}  // namespace orb_abi
