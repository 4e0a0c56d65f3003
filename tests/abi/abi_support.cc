#include "abi_support.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace orb_abi {
namespace {
void* library() {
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

GuardedBuffer::GuardedBuffer(int32_t capacity, char fill)
    : capacity_(capacity), bytes_(static_cast<size_t>(std::max(capacity, 0) + 1 + 2 * guard), fill) {
  std::fill(bytes_.begin(), bytes_.begin() + guard, guardByte);
  std::fill(bytes_.end() - guard, bytes_.end(), guardByte);
}

std::string GuardedBuffer::text() const {
  const char* start = bytes_.data() + guard;
  const size_t room = bytes_.size() - 2 * guard;
  return std::string(start, strnlen(start, room));
}

bool GuardedBuffer::guardsIntact() const {
  return std::all_of(bytes_.begin(), bytes_.begin() + guard, [](char c) { return c == guardByte; }) &&
         std::all_of(bytes_.end() - guard, bytes_.end(), [](char c) { return c == guardByte; });
}

bool GuardedBuffer::zeroFilledAfterText() const {
  const size_t length = text().size();
  const char* start = bytes_.data() + guard;
  for (size_t i = length; i <= static_cast<size_t>(std::max(capacity_, 0)); ++i)
    if (start[i] != '\0') return false;
  return true;
}

}  // namespace orb_abi
