// One contest session: a span of operating time defined by a SESSION value
// "HHMM,day,HHMM,day[,HALF|FULL]" relative to the contest's first day.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_time.h"
#include "platform/platform.h"

namespace orb::calendar {

class ContestSession {
 public:
  static constexpr int definitionCapacity = 20;

  // From a SESSION value of the definition file; the fifth field may be
  // missing (",FULL" is then added to the stored text). A failed check shows
  // its message and leaves an empty definition and every field zero.
  ContestSession(platform::Platform& platform, DateTime firstDay, std::string_view value);

  // Replaces the definition with a host's text, which needs all five fields.
  // A failed check shows its message and leaves days and times zero and the
  // half flag as it was.
  void applyDefinition(platform::Platform& platform, std::string_view text);
  // Start and end from the first day, days, times and half flag.
  void computeSpan();
  // The span still ahead at UTC now (whole minutes), from the stored start
  // and end: all of it before the start, none after the end.
  DateTime remainingTime(platform::Platform& platform) const;
  // "Sat 25-May-2024": weekday prefix and the first day.
  std::string firstDayText(const platform::LocaleInfo& locale) const;

  DateTime firstDay() const { return firstDay_; }
  void setFirstDay(DateTime day) { firstDay_ = day; }
  const std::string& definitionText() const { return definitionText_; }
  double startTime() const { return startTime_; }
  int32_t startDay() const { return startDay_; }
  double endTime() const { return endTime_; }
  int32_t endDay() const { return endDay_; }
  DateTime start() const { return start_; }
  DateTime end() const { return end_; }
  bool half() const { return half_; }

 private:
  // The three checks shared by both ways of defining a session; the first
  // that fails shows its message.
  static bool passesChecks(platform::Platform& platform,
                           const std::vector<std::string_view>& fields, size_t minimumFields);

  DateTime firstDay_ = 0;
  std::string definitionText_;
  double startTime_ = 0;
  int32_t startDay_ = 0;
  double endTime_ = 0;
  int32_t endDay_ = 0;
  DateTime start_ = 0;
  DateTime end_ = 0;
  bool half_ = false;
};

using ContestSessionList = std::vector<ContestSession>;

// The two lists built at open from the same lines: the one the session
// queries answer from, and the scratch copy the preview exports use.
struct SessionLists {
  ContestSessionList sessions;
  ContestSessionList preview;
};

}  // namespace orb::calendar
