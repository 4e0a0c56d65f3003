/*
 * Supplies the small building blocks of the report page: colours, labels and keys for bands and
 * logs, number cells, prefix lists and times. The functions keep no changing state and return
 * finished strings. HTML escaping happens in prefixList alone, so callers of the others escape
 * band names themselves.
 */
#include "report/report_parts.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "report/html_text.h"
#include "text/ascii.h"

namespace orb::host {

namespace {

const char* const logColours[] = {"#1f6feb", "#d1495b", "#2a9d8f"};

}  // namespace

void sortPrefixes(std::vector<std::string>& prefixes) {
  std::sort(prefixes.begin(), prefixes.end(), text::LessIgnoreCase{});
}

std::string bandColour(const std::string& band) {
  static const std::map<std::string, std::string> colours = {
      {"160", "#7f2704"}, {"80", "#d94801"}, {"40", "#e9a800"}, {"20", "#2b9348"},
      {"15", "#1f78b4"},  {"10", "#6a3d9a"}, {"6", "#c51b7d"},
  };
  const auto it = colours.find(band);
  // A band missing from the table, such as "?", gets a neutral grey.
  return it == colours.end() ? "#8a8f98" : it->second;
}

std::string bandLabel(const std::string& band) { return band == "?" ? "off band" : band + " m"; }

// Colours repeat after three logs: index 3 gets the first one again.
std::string logColour(size_t index) { return logColours[index % 3]; }

std::string logKey(size_t index) { return "log-" + std::to_string(index + 1); }

std::string td(const std::string& column, int64_t value) {
  return "<td data-col=\"" + column + "\">" + grouped(value) + "</td>";
}

std::string prefixList(const std::vector<std::string>& prefixes) {
  constexpr size_t foldAbove = 40;
  std::string list = "<ul class=\"prefixes\">";
  for (const std::string& prefix : prefixes) list += "<li>" + escaped(prefix) + "</li>";
  list += "</ul>";
  // Forty prefixes are still shown openly; 41 are folded.
  if (prefixes.size() <= foldAbove) return list;
  return "<details class=\"folded\"><summary>Show all " +
         grouped(static_cast<int64_t>(prefixes.size())) + "</summary>" + list + "</details>";
}

HourAxis axisOf(const LogReport& log) { return {log.hours.startMinute, log.hours.hours}; }

std::string timeText(int64_t minute) {
  char text[8];
  // Adding 60 before the second remainder keeps minutes before 1970 within 0 to 59: -1 gives 59.
  std::snprintf(text, sizeof text, ":%02d", static_cast<int>(((minute % 60) + 60) % 60));
  return dateOfMinute(minute) + " " + hourOfMinute(minute) + text + "Z";
}

}  // namespace orb::host
