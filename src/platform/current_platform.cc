/*
 * Keeps one process-wide pointer that overrides the native platform while it is non-null.
 */
#include "platform/platform.h"

namespace orb::platform {
namespace {
Platform* installed = nullptr;
}

Platform& current() { return installed ? *installed : nativePlatform(); }

void install(Platform* platform) { installed = platform; }

}  // namespace orb::platform
