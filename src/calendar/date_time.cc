/*
 * Converts between platform clock values, calendar dates, text and the DateTime count of days. The
 * chrono library does the calendar arithmetic on Unix day numbers, and one constant shifts them to
 * day zero and back. composeDateTime and splitDateTime must agree on how a negative value carries
 * its time of day. parseMonthDayYear runs a Reader over the text, trying a date first and a time
 * alone second; formatDateTimeText goes from the split value to a civil date and then to text.
 */
#include "calendar/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace orb::calendar {

namespace {

namespace chrono = std::chrono;

// 30 December 1899 counted from 1 January 1970.
constexpr int64_t dayZeroFromUnixEpoch = -25569;

chrono::year_month_day yearMonthDay(int year, int month, int day) {
  return chrono::year{year} / chrono::month{static_cast<unsigned>(month)} /
         chrono::day{static_cast<unsigned>(day)};
}

// Days since 1 January 1970 of a date whose month is 1 to 12; a day past
// the end of the month runs on into the next.
int64_t unixDayOf(int year, int month, int day) {
  return chrono::sys_days{yearMonthDay(year, month, 1)}.time_since_epoch().count() + day - 1;
}

chrono::sys_days sysDayOf(int64_t days) {
  return chrono::sys_days{chrono::days{days + dayZeroFromUnixEpoch}};
}

// A date the calendar has, in the years 1 to 9999.
bool isCalendarDate(int year, int month, int day) {
  // The range checks come first because chrono keeps months and days in small unsigned types,
  // where a large number could turn into a valid one. ok() then rejects days the month lacks, such
  // as 30 February.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
         yearMonthDay(year, month, day).ok();
}

// The value of a day number and a time of day in milliseconds. Before day
// zero the time of day is subtracted, so that the magnitude carries it.
DateTime composeDateTime(int64_t days, int64_t millisecondsOfDay) {
  const double whole = static_cast<double>(days);
  const double time =
      static_cast<double>(millisecondsOfDay) / static_cast<double>(millisecondsPerDay);
  // Six in the morning on day -1 is -1.25, not -0.75: the whole part names the day and the
  // fraction the time, on either side of day zero.
  return whole < 0 ? whole - time : whole + time;
}

// A platform time cut down to whole `Step`s.
template <class Step>
DateTime dateTimeInWhole(platform::UnixMilliseconds time) {
  // Floor, unlike a plain cast, goes to the earlier step before 1970 too; with minutes,
  // 12:34:59.999 becomes 12:34:00.
  const chrono::milliseconds exact{time};
  return dateTimeOfUnixMilliseconds(
      chrono::duration_cast<chrono::milliseconds>(chrono::floor<Step>(exact)).count());
}

std::string twoDigits(int64_t value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

std::string fourDigits(int64_t value) {
  const std::string text = std::to_string(value);
  return text.size() < 4 ? std::string(4 - text.size(), '0') + text : text;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// A cursor over the text being read by parseMonthDayYear.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  // Blanks, then at least one digit. `digits` receives how many were read.
  bool number(int& value, int& digits) {
    skipBlanks();
    value = 0;
    digits = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      // Once the value reaches 100,000, further digits are counted but no longer added, so it
      // stays below 1,000,000 and a long run cannot overflow the int. Values that large fail the
      // callers' range checks.
      if (value < 100000) value = value * 10 + (text_[pos_] - '0');
      ++digits;
      ++pos_;
    }
    return digits > 0;
  }
  bool number(int& value) {
    int digits = 0;
    return number(value, digits);
  }
  // Blanks are not skipped here: "5/ 4" reads as a date because number() skips them, while "5 /4"
  // does not.
  bool take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool atEnd() const { return pos_ >= text_.size(); }
  bool onlyBlanksLeft() {
    skipBlanks();
    return atEnd();
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// hour[:minute[:second]], each in range; what follows is left to the caller.
std::optional<DateTime> readTime(Reader& reader) {
  int hour = 0, minute = 0, second = 0;
  if (!reader.number(hour) || hour >= 24) return std::nullopt;
  if (reader.take(':')) {
    if (!reader.number(minute) || minute >= 60) return std::nullopt;
    if (reader.take(':')) {
      if (!reader.number(second) || second >= 60) return std::nullopt;
    }
  }
  return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

std::optional<DateTime> readDateAndTime(std::string_view text, int currentYear) {
  Reader reader(text);
  int month = 0, day = 0, year = currentYear, yearDigits = 0;
  if (!reader.number(month) || !reader.take('/') || !reader.number(day)) return std::nullopt;
  if (reader.take('/')) {
    if (!reader.number(year, yearDigits)) return std::nullopt;
    // The count of digits decides, not the value, so 0099 stays the year 99. In 2024 the window
    // starts at 1974: 80 becomes 1980, while 30 first becomes 1930 and then 2030.
    if (yearDigits <= 2) {
      const int windowStart = currentYear - 50;
      year += windowStart - windowStart % 100;
      if (year < windowStart) year += 100;
    }
  }
  // unixDayOf would carry 31 April over into 1 May, so the date must be checked before it is
  // encoded.
  if (!isCalendarDate(year, month, day)) return std::nullopt;
  const DateTime date = encodeDateTime(year, month, day);
  if (reader.onlyBlanksLeft()) return date;
  const auto time = readTime(reader);
  if (!time) return std::nullopt;
  return date + *time;
}

std::optional<DateTime> readTimeAlone(std::string_view text) {
  Reader reader(text);
  const auto time = readTime(reader);
  // The whole text must be used up, so a date that failed before, such as 13/45, is not taken for
  // the hour 13.
  if (!time || !reader.atEnd()) return std::nullopt;
  return time;
}

}  // namespace

DateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second,
                        int millisecond) {
  const int64_t milliseconds =
      ((int64_t{hour} * 60 + minute) * 60 + second) * 1000 + int64_t{millisecond};
  return composeDateTime(unixDayOf(year, month, day) - dayZeroFromUnixEpoch, milliseconds);
}

DateTime dateTimeOfUnixMilliseconds(platform::UnixMilliseconds time) {
  const chrono::milliseconds exact{time};
  // Floor keeps the remainder from 0 to 86,399,999 before 1970 as well: one millisecond before the
  // epoch is day -1 with 86,399,999 left, where truncation would give day 0 and a negative time.
  const chrono::days day = chrono::floor<chrono::days>(exact);
  return composeDateTime(day.count() - dayZeroFromUnixEpoch, (exact - day).count());
}

SplitDateTime splitDateTime(DateTime value) {
  // Rounding the total before dividing lets a time carry into the day: 0.9999999999 becomes day 1
  // at 00:00, not 24:00 of day 0. The magnitude is split, so -1.25 gives day -1 and 21,600,000
  // milliseconds.
  const int64_t total = std::llround(std::fabs(value) * static_cast<double>(millisecondsPerDay));
  SplitDateTime split;
  split.days = total / millisecondsPerDay;
  split.millisecondsOfDay = total % millisecondsPerDay;
  if (value < 0) split.days = -split.days;
  return split;
}

CivilDate civilDateOfDay(int64_t days) {
  // <chrono> dates reach some 32,000 years either side; a day number from
  // a far-off span keeps its date by whole 400-year cycles, which repeat
  // the calendar exactly.
  constexpr int64_t daysPerCycle = 146'097;
  const int64_t unixDay = days + dayZeroFromUnixEpoch;
  // Floor division, so the day number left over is never negative. The day before 1 January 1970
  // has cycles -1, is read as 31 December 2369, and gets 400 years taken off again, giving 1969.
  const int64_t cycles = unixDay / daysPerCycle - (unixDay % daysPerCycle < 0 ? 1 : 0);
  const chrono::year_month_day date{
      chrono::sys_days{chrono::days{unixDay - cycles * daysPerCycle}}};
  return CivilDate{static_cast<int>(static_cast<int>(date.year()) + cycles * 400),
                   static_cast<int>(unsigned{date.month()}),
                   static_cast<int>(unsigned{date.day()})};
}

DateTime utcNow(platform::Platform& platform) {
  return dateTimeOfUnixMilliseconds(platform.utcNow());
}

DateTime utcNowToMinute(platform::Platform& platform) {
  return dateTimeInWhole<chrono::minutes>(platform.utcNow());
}

int localYear(platform::Platform& platform) {
  const chrono::sys_time<chrono::milliseconds> now{chrono::milliseconds{platform.localNow()}};
  return static_cast<int>(chrono::year_month_day{chrono::floor<chrono::days>(now)}.year());
}

std::optional<DateTime> parseMonthDayYear(std::string_view text, platform::Platform& platform) {
  const int currentYear = localYear(platform);
  if (auto value = readDateAndTime(text, currentYear)) return value;
  return readTimeAlone(text);
}

std::string formatDateTimeText(DateTime value, std::string_view pattern,
                               const platform::LocaleInfo& locale) {
  const SplitDateTime split = splitDateTime(value);
  const CivilDate date = civilDateOfDay(split.days);
  // Milliseconds are dropped, not rounded, so 59.999 seconds show as 59.
  const int64_t seconds = split.millisecondsOfDay / 1000;
  const int64_t hour = seconds / 3600, minute = seconds / 60 % 60, second = seconds % 60;

  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = lowerAscii(pattern[i]);
    size_t run = 1;
    while (i + run < pattern.size() && lowerAscii(pattern[i + run]) == c) ++run;
    switch (c) {
      case 'd':
        out += run == 1 ? std::to_string(date.day) : twoDigits(date.day);
        break;
      case 'm':
        if (run == 1)
          out += std::to_string(date.month);
        else if (run == 2)
          out += twoDigits(date.month);
        else
          out += locale.shortMonthNames[date.month - 1];
        break;
      case 'y':
        out += run <= 2 ? twoDigits(((date.year % 100) + 100) % 100) : fourDigits(date.year);
        break;
      case 'h':
        out += run == 1 ? std::to_string(hour) : twoDigits(hour);
        break;
      case 'n':
        out += run == 1 ? std::to_string(minute) : twoDigits(minute);
        break;
      case 's':
        out += run == 1 ? std::to_string(second) : twoDigits(second);
        break;
      case '/':
        out.append(run, locale.dateSeparator);
        break;
      case ':':
        out.append(run, locale.timeSeparator);
        break;
      default:
        out.append(pattern.substr(i, run));
        break;
    }
    i += run;
  }
  return out;
}

int weekdayOf(DateTime value) {
  // c_encoding counts from Sunday as 0 to Saturday as 6, hence the one added.
  return static_cast<int>(chrono::weekday{sysDayOf(splitDateTime(value).days)}.c_encoding()) + 1;
}

DateTime fileWriteTime(platform::Platform& platform, const std::string& path) {
  const auto written = platform.fileWriteTime(path);
  if (!written) return 0;
  return dateTimeInWhole<chrono::duration<int64_t, std::ratio<2>>>(*written);
}

}  // namespace orb::calendar
