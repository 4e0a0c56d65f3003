/*
 * Holds a session as days and hours relative to a first day and turns them into a span of time.
 * Both ways of defining one share passesChecks and fill the same fields. Neither sets start and
 * end: computeSpan must run after a definition or a new first day, and before remainingTime, which
 * reads only the stored span.
 */
#include "calendar/contest_session.h"

#include "calendar/contest_start.h"
#include "text/ascii.h"
#include "text/pieces.h"
#include "text/words.h"

namespace orb::calendar {

namespace {

constexpr size_t fieldCount = 5;

// "HHMM" read as a decimal integer, in hours.
double hoursOf(std::string_view hhmm) {
  const int32_t v = text::readLeadingInt(hhmm);
  // "1830" gives 18 + 30 / 60.0 = 18.5; the first division drops the minutes.
  return v / 100 + (v % 100) / 60.0;
}

bool isHalf(const std::vector<std::string_view>& fields) {
  return fields.size() >= fieldCount && text::equalsIgnoreCase(fields[4], "HALF");
}

}  // namespace

bool ContestSession::passesChecks(platform::Platform& platform,
                                  const std::vector<std::string_view>& fields,
                                  size_t minimumFields) {
  // The count comes first because the checks below index fields 0 and 2.
  if (fields.size() < minimumFields) {
    platform.messageBox("ERROR:Improper session specification");
    return false;
  }
  if (fields[0].size() != 4) {
    platform.messageBox(improperStartHourMessage);
    return false;
  }
  if (fields[2].size() != 4) {
    platform.messageBox("ERROR:Improper contest end hour - use 24 hour format");
    return false;
  }
  return true;
}

ContestSession::ContestSession(platform::Platform& platform, DateTime firstDay,
                               std::string_view value) {
  const auto fields = text::splitPieces(value, ',', text::EmptyPieces::Skipped, fieldCount);
  if (!passesChecks(platform, fields, 4)) return;
  definitionText_ = text::copyBounded(value, definitionCapacity);
  if (fields.size() < fieldCount) {
    definitionText_ = text::copyBounded(definitionText_ + ",FULL", definitionCapacity);
  }
  startTime_ = hoursOf(fields[0]);
  startDay_ = text::readLeadingInt(fields[1]);
  endTime_ = hoursOf(fields[2]);
  endDay_ = text::readLeadingInt(fields[3]);
  firstDay_ = firstDay;
  half_ = isHalf(fields);
}

void ContestSession::applyDefinition(platform::Platform& platform, std::string_view text) {
  definitionText_ = text::copyBounded(text, definitionCapacity);
  startTime_ = endTime_ = 0;
  startDay_ = endDay_ = 0;
  // The pieces are views into definitionText_, which must stay unchanged while they are read.
  const auto fields =
      text::splitPieces(definitionText_, ',', text::EmptyPieces::Skipped, fieldCount);
  if (!passesChecks(platform, fields, fieldCount)) return;
  startDay_ = text::readLeadingInt(fields[1]);
  endDay_ = text::readLeadingInt(fields[3]);
  half_ = isHalf(fields);
  startTime_ = hoursOf(fields[0]);
  endTime_ = hoursOf(fields[2]);
}

void ContestSession::computeSpan() {
  // Day 1 is the first day itself: day 2 at 1200 lies 1 + 12 / 24 = 1.5 days after it. With the
  // extra hour below, an end of 2300 on day 2 falls at the midnight closing that day.
  start_ = firstDay_ + (static_cast<double>(startDay_) - 1) + startTime_ / 24;
  // The end time names the start of the last hour.
  end_ = firstDay_ + (static_cast<double>(endDay_) - 1) + (endTime_ + 1) / 24;
  // A half session lasts 30 minutes from its start, whatever end was given.
  if (half_) end_ = start_ + 1.0 / 48;
}

DateTime ContestSession::remainingTime(platform::Platform& platform) const {
  const DateTime now = utcNowToMinute(platform);
  // At the exact start the whole span still counts as ahead.
  if (!(now > start_)) return end_ - start_;
  if (now >= end_) return 0;
  return end_ - now;
}

std::string ContestSession::firstDayText(const platform::LocaleInfo& locale) const {
  static const char* const prefixes[7] = {"Sun ", "Mon ", "Tue ", "Wed ", "Thu ", "Fri ", "Sat "};
  return prefixes[weekdayOf(firstDay_) - 1] + formatDateTimeText(firstDay_, "dd-mmm-yyyy", locale);
}

}  // namespace orb::calendar
