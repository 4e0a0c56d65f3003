#include "text/invariant.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace orb {

namespace {
// The path from src/ on, as the tree names the file.
std::string_view treePath(std::string_view file) {
  const size_t src = file.rfind("src/");
  return src == std::string_view::npos ? file : file.substr(src);
}
}  // namespace

void invariantBroken(const char* condition, const char* file, int line) {
  throw std::logic_error(std::string(treePath(file)) + ":" + std::to_string(line) +
                         ": invariant broken: " + condition);
}

}  // namespace orb
