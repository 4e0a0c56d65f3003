/*
 * Answers the module's messages, clock readings and windows without a user at the screen. Messages
 * and the last countdown are stored for callers to read afterwards, and a fixed time, once set,
 * replaces both native clocks.
 */
#include "module/host_platform.h"

#include <cstdio>

#include "calendar/countdown.h"

namespace orb::host {

HostPlatform::HostPlatform(std::string hostDirectory) : hostDirectory_(std::move(hostDirectory)) {}

void HostPlatform::messageBox(std::string_view text) {
  messages_.emplace_back(text);
  if (!quiet_) errorLine(messagePrefix + std::string(text));
}

std::vector<std::string> HostPlatform::messagesSince(size_t from) const {
  // Keeps the iterator below within the list: of three messages, from 1 gives the last two and
  // from 3 gives none.
  if (from >= messages_.size()) return {};
  return {messages_.begin() + static_cast<std::ptrdiff_t>(from), messages_.end()};
}

std::string HostPlatform::hostExecutablePath() {
#ifdef _WIN32
  return hostDirectory_ + "\\orb-host.exe";
#else
  return hostDirectory_ + "/orb-host";
#endif
}

platform::UnixMilliseconds HostPlatform::localNow() {
  return fixedNow_ ? *fixedNow_ : NativePlatform::localNow();
}

platform::UnixMilliseconds HostPlatform::utcNow() {
  return fixedNow_ ? *fixedNow_ : NativePlatform::utcNow();
}

// The window is not shown: one timer tick fills its panel, and the model is
// closed at once, as if the user had pressed Escape.
void HostPlatform::runCountdownWindow(calendar::CountdownWindowModel& model) {
  model.tmNextTimer();
  // Copied before close(), so the result does not depend on the model afterwards.
  countdown_ = Countdown{model.target(), model.title(), model.panelText()};
  model.close();
}

void HostPlatform::runAboutWindow(forms::AboutWindowModel&) {
  std::fprintf(stderr, "orb-host: the About window is not shown\n");
}

void HostPlatform::runAdifDialog(forms::AdifDialogModel& model) {
  // Without a handler the model is left untouched.
  if (onAdifDialog) onAdifDialog(model);
}

}  // namespace orb::host
