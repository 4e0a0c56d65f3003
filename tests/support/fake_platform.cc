/*
 * Real file access with switchable faults, plus windows that are counted and passed to a test's
 * callbacks. Each readText first goes through a per-path counter, and the faults set by failReadOf
 * are matched against that count. ScopedFakeModule installs one such object as both platform and
 * window runner, and uninstalls it before the object is destroyed.
 */
#include "support/fake_platform.h"

#include "frame/module.h"
#include "support/naive_calendar.h"
#include "windows/current_windows.h"

namespace orb::testing {

platform::UnixMilliseconds unixMillisecondsOf(const CivilTime& t) {
  return calendar::naive::unixMilliseconds(t.year, t.month, t.day, t.hour, t.minute, t.second,
                                           t.millisecond);
}

FakePlatform::FakePlatform() = default;

bool FakePlatform::nextReadFails(const std::string& path) {
  // Counting comes before the lookup, so a path's first read is number 1 and 0 stays free as the
  // wildcard. Paths match by exact spelling.
  const int number = ++readCounts_[path];
  const auto faults = failingReads_.find(path);
  return faults != failingReads_.end() && (faults->second.count(0) || faults->second.count(number));
}

std::optional<std::string> FakePlatform::readText(const std::string& path) {
  if (nextReadFails(path)) return std::nullopt;
  return NativePlatform::readText(path);
}

void FakePlatform::failReadOf(const std::string& path, int nthRead) {
  // Faults for one path add up. Numbers run from the path's first read, not from this call: after
  // two reads, 1 can no longer match.
  failingReads_[path].insert(nthRead);
}

int FakePlatform::readsOf(const std::string& path) const {
  const auto found = readCounts_.find(path);
  return found == readCounts_.end() ? 0 : found->second;
}

bool FakePlatform::writeFile(const std::string& path, std::string_view content) {
  return !failWrites && NativePlatform::writeFile(path, content);
}

platform::WriteResult FakePlatform::replaceFileAtomically(const std::string& path,
                                                          std::string_view content) {
  if (failWrites) return platform::WriteError{"writing " + path, "No space left on device"};
  return NativePlatform::replaceFileAtomically(path, content);
}

void FakePlatform::runCountdownWindow(calendar::CountdownWindowModel& model) {
  ++countdownShown;
  if (onCountdown) onCountdown(model);
}

void FakePlatform::runAboutWindow(forms::AboutWindowModel& model) {
  ++aboutShown;
  if (onAbout) onAbout(model);
}

void FakePlatform::runAdifDialog(forms::AdifDialogModel& model) {
  ++adifShown;
  if (onAdifDialog) onAdifDialog(model);
}

void FakePlatform::setLocalTime(const CivilTime& localTime, int utcOffsetHours) {
  local = unixMillisecondsOf(localTime);
  // Local 12:00 with an offset of 2 gives 10:00 UTC.
  utc = local - int64_t{utcOffsetHours} * 3'600'000;
}

ScopedFakeModule::ScopedFakeModule() {
  frame::resetModule();
  platform::install(&platform);
  windows::install(&platform);
}

ScopedFakeModule::~ScopedFakeModule() {
  windows::install(nullptr);
  platform::install(nullptr);
  frame::resetModule();
}

}  // namespace orb::testing
