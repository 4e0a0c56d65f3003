#include "calendar/date_time.h"

#include <cmath>
#include <cstdlib>

#include "platform/civil_days.h"

namespace orb::calendar {

namespace {

using platform::daysFromCivil;

// 30 December 1899 counted from 1 January 1970.
constexpr int64_t kDayZeroFromUnixEpoch = -25569;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return days[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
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

// A cursor over the text being read by ParseMonthDayYear.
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
    if (yearDigits <= 2) {
      const int windowStart = currentYear - 50;
      year += windowStart - windowStart % 100;
      if (year < windowStart) year += 100;
    }
  }
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > daysInMonth(year, month))
    return std::nullopt;
  const DateTime date = encodeDateTime(year, month, day);
  if (reader.onlyBlanksLeft()) return date;
  const auto time = readTime(reader);
  if (!time) return std::nullopt;
  return date + *time;
}

std::optional<DateTime> readTimeAlone(std::string_view text) {
  Reader reader(text);
  const auto time = readTime(reader);
  if (!time || !reader.atEnd()) return std::nullopt;
  return time;
}

}  // namespace

DateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second,
                        int millisecond) {
  const double days = static_cast<double>(daysFromCivil(year, month, day) - kDayZeroFromUnixEpoch);
  const int64_t milliseconds =
      ((int64_t{hour} * 60 + minute) * 60 + second) * 1000 + int64_t{millisecond};
  const double time = static_cast<double>(milliseconds) / static_cast<double>(kMillisecondsPerDay);
  return days < 0 ? days - time : days + time;
}

DateTime encodeCivilTime(const platform::CivilTime& t) {
  return encodeDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
}

SplitDateTime splitDateTime(DateTime value) {
  const int64_t total = std::llround(std::fabs(value) * static_cast<double>(kMillisecondsPerDay));
  SplitDateTime split;
  split.days = total / kMillisecondsPerDay;
  split.millisecondsOfDay = total % kMillisecondsPerDay;
  if (value < 0) split.days = -split.days;
  return split;
}

CivilDate civilDateOfDay(int64_t days) {
  const platform::CivilDay civil = platform::civilFromDays(days + kDayZeroFromUnixEpoch);
  CivilDate date;
  date.year = civil.year;
  date.month = civil.month;
  date.day = civil.day;
  return date;
}

DateTime LocalNow(platform::Platform& platform) { return encodeCivilTime(platform.localNow()); }

DateTime UtcNow(platform::Platform& platform) { return encodeCivilTime(platform.utcNow()); }

DateTime UtcClock::now(platform::Platform& platform) {
  const platform::CivilTime t = platform.utcNow();
  if (t.millisecond != last_.millisecond || t.second != last_.second || t.minute != last_.minute ||
      t.hour != last_.hour || t.day != last_.day || t.month != last_.month ||
      t.year != last_.year) {
    last_ = t;
    lastValue_ = encodeCivilTime(t);
  }
  return lastValue_;
}

DateTime UtcNowToMinute(platform::Platform& platform) {
  const platform::CivilTime t = platform.utcNow();
  return encodeDateTime(t.year, t.month, t.day, t.hour, t.minute);
}

std::optional<DateTime> ParseMonthDayYear(std::string_view text, platform::Platform& platform) {
  const int currentYear = platform.localNow().year;
  if (auto value = readDateAndTime(text, currentYear)) return value;
  return readTimeAlone(text);
}

std::string FormatDateTimeText(DateTime value, std::string_view pattern,
                               const platform::LocaleInfo& locale) {
  const SplitDateTime split = splitDateTime(value);
  const CivilDate date = civilDateOfDay(split.days);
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

int WeekdayOf(DateTime value) {
  const int64_t days = splitDateTime(value).days;
  return static_cast<int>(((days % 7 + 7) % 7 + 6) % 7) + 1;
}

DateTime FileWriteTime(platform::Platform& platform, const std::string& path) {
  const auto written = platform.fileWriteTime(path);
  if (!written) return 0;
  return encodeDateTime(written->year, written->month, written->day, written->hour, written->minute,
                        written->second / 2 * 2);
}

}  // namespace orb::calendar
