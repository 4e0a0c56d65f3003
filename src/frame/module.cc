/*
 * Owns the one module instance, built on first use.
 */
#include "frame/module.h"

#include <memory>

namespace orb::frame {
namespace {
std::unique_ptr<Module>& instance() {
  static std::unique_ptr<Module> module = std::make_unique<Module>();
  return module;
}
}  // namespace

Module& theModule() { return *instance(); }

// References taken from theModule() earlier dangle after this.
void resetModule() { instance() = std::make_unique<Module>(); }

}  // namespace orb::frame
