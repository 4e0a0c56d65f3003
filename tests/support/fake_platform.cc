#include "support/fake_platform.h"

#include "frame/module.h"
#include "windows/current_windows.h"

namespace orb::testing {

FakePlatform::FakePlatform() = default;

bool FakePlatform::nextReadFails(const std::string& path) {
  const int number = ++readCounts_[path];
  const auto faults = failingReads_.find(path);
  return faults != failingReads_.end() && (faults->second.count(0) || faults->second.count(number));
}

std::optional<std::vector<std::string>> FakePlatform::readLines(const std::string& path) {
  if (nextReadFails(path)) return std::nullopt;
  return NativePlatform::readLines(path);
}

std::optional<std::string> FakePlatform::readText(const std::string& path) {
  if (nextReadFails(path)) return std::nullopt;
  return NativePlatform::readText(path);
}

void FakePlatform::failReadOf(const std::string& path, int nthRead) {
  failingReads_[path].insert(nthRead);
}

int FakePlatform::readsOf(const std::string& path) const {
  const auto found = readCounts_.find(path);
  return found == readCounts_.end() ? 0 : found->second;
}

bool FakePlatform::writeFile(const std::string& path, std::string_view content) {
  return !failWrites && NativePlatform::writeFile(path, content);
}

bool FakePlatform::replaceFileAtomically(const std::string& path, std::string_view content) {
  return !failWrites && NativePlatform::replaceFileAtomically(path, content);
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

namespace {
// Shifts a civil time by whole hours, carrying into the date.
platform::CivilTime shiftHours(platform::CivilTime t, int hours) {
  static const int daysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  auto monthDays = [&](int y, int m) {
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return daysIn[m - 1] + (m == 2 && leap ? 1 : 0);
  };
  t.hour += hours;
  while (t.hour < 0) {
    t.hour += 24;
    if (--t.day < 1) {
      if (--t.month < 1) {
        t.month = 12;
        --t.year;
      }
      t.day = monthDays(t.year, t.month);
    }
  }
  while (t.hour >= 24) {
    t.hour -= 24;
    if (++t.day > monthDays(t.year, t.month)) {
      t.day = 1;
      if (++t.month > 12) {
        t.month = 1;
        ++t.year;
      }
    }
  }
  return t;
}
}  // namespace

void FakePlatform::setLocalTime(platform::CivilTime localTime, int utcOffsetHours) {
  local = localTime;
  utc = shiftHours(localTime, -utcOffsetHours);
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
