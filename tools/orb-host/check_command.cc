// check: open a contest definition and report what the module loaded.
#include <string>
#include <vector>

#include "calendar/date_time.h"
#include "commands.h"
#include "frame/loaded_data.h"
#include "module_api.h"
#include "options.h"

namespace orb::host {

namespace {

// The separator goes in only once `out` holds text, so {"CW", "SSB"} gives "CW, SSB" and a leading
// empty string leaves no stray comma. An empty list reads "(none)", which keeps every report line
// filled.
std::string joined(const std::vector<std::string>& texts) {
  if (texts.empty()) return "(none)";
  std::string out;
  for (const std::string& text : texts) out += (out.empty() ? "" : ", ") + text;
  return out;
}

// The zeroed buffer is one byte longer than the length passed, so the text stays terminated even
// when all 100 characters are used. A buffer left empty reads "(none)".
std::string url(const char* kind, const char* mode) {
  char buffer[101] = {};  // GETURL writes at most 100 characters
  GETURL(kind, mode, buffer, 100);
  return buffer[0] ? buffer : "(none)";
}

// Calls any export of this shape, a buffer and its capacity, and copies the result into a string.
// The extra zeroed byte ends the text when the export fills the whole capacity, and an export that
// writes nothing gives an empty string.
std::string text(void(ORB_CALL* get)(char*, int32_t)) {
  char buffer[kTextCapacity + 1] = {};
  get(buffer, kTextCapacity);
  return buffer;
}

// Describes only the session at index 0, whatever the count says. The buffers start zeroed, so a
// definition or first day that is not filled in prints as "(none)".
void reportSessions(std::string& out) {
  int32_t count = 0;
  NUMCONTESTSESSIONS(&count);
  char firstDay[kTextCapacity + 1] = {}, definition[kTextCapacity + 1] = {};
  GETSESSIONATINDEX(0, firstDay, definition, kTextCapacity, kTextCapacity);
  out += "Sessions: " + std::to_string(count) + "\n";
  out += "  definition: " + std::string(definition[0] ? definition : "(none)") + "\n";
  out += "  first day:  " + std::string(firstDay[0] ? firstDay : "(none)") + "\n";
  out += "  start:      " + text(GETSTARTTIMEOFSESSION) + "\n";
  out += "  end:        " + text(GETENDTIMEOFSESSION) + "\n";
  std::string remaining = text(GETREMAINTIMEINSESSION);
  // Drops the padding in front so the line keeps the two-space indent of the others. For a text
  // that is empty or all spaces the search returns npos, and the erase then clears the whole
  // string.
  remaining.erase(0, remaining.find_first_not_of(' '));
  out += "  " + remaining + "\n";
}

// The export hands nothing back here: the countdown is read from the platform, so SHOWCOUNTDOWN
// has to come first. No countdown, or one with target 0, means no known start.
void reportNextStart(HostPlatform& platform, std::string& out) {
  SHOWCOUNTDOWN();
  const auto& countdown = platform.lastCountdown();
  if (!countdown || countdown->target == 0) {
    out += "Next start: none known\n";
    return;
  }
  out += "Next start: " +
         calendar::FormatDateTimeText(countdown->target, "dd-mmm-yyyy hh:nn", platform.locale()) +
         " (countdown " + countdown->panel + ")\n";
}

void reportPrefixData(std::string& out) {
  // No export gives these counts: the module reports them to its tools.
  const frame::PrefixDataSummary prefixes = frame::prefixDataSummary();
  if (!prefixes.loaded) {
    out += "Prefix data: not loaded\n";
    return;
  }
  out += "Prefix data: " + std::to_string(prefixes.files.size()) + " file(s), " +
         std::to_string(prefixes.records) + " records, " + std::to_string(prefixes.countries) +
         " countries, " + std::to_string(prefixes.aliases) + " aliases\n";
  for (const std::string& file : prefixes.files) out += "  " + file + "\n";
}

// Adds up the primary multipliers group by group, so two groups of 40 and 10 are reported as 50.
void reportMultipliers(std::string& out) {
  const std::vector<std::string> groups = readList(NUMMULTGROUPS, MULTGROUPNAMEATINDEX);
  char type[kTextCapacity + 1] = {};
  GETMULTTYPE(type, kTextCapacity);
  out += "Multipliers: contest prefixes, counted " + std::string(type) + "; " +
         std::to_string(groups.size()) + " multiplier group(s)";
  int32_t total = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(groups.size()); ++i) {
    // Starts from 0 for each group, so a count from the previous group can't be added twice.
    int32_t n = 0;
    NUMPRIMARYMULTSTHISGROUP(i, &n);
    total += n;
  }
  // Without groups the line ends here, with no total of 0 shown.
  out += groups.empty() ? "\n" : ", " + std::to_string(total) + " primary multipliers\n";
  for (const std::string& group : groups) out += "  " + group + "\n";
}

}  // namespace

// Builds the whole report in one string and writes it once at the end, so an error thrown on the
// way prints no partial report.
int runCheck(HostContext& context, const std::vector<std::string>& args) {
  const Arguments arguments(args, {{"contest"}});
  if (!arguments.positionals().empty())
    throw UserError("check takes no arguments (the definition is given with --contest)");
  const std::string definition = context.readableDefinition(arguments.value("contest"));
  HostPlatform& platform = *context.platform;
  // Opened before the queries below and held until the function returns, since they ask the module
  // about this contest.
  OpenContest contest(definition);

  std::string out = "Definition: " + definition + "\n";
  // A failed open doesn't end the report: the remaining sections are still written, and the
  // failure shows here and as exit status 1.
  out += std::string("Opened: ") + (contest.ok() ? "yes" : "no") + "\n";
  out += "Contest: " + definitionValue(definition, "CONTEST_NAME") + "\n";
  out += "Mode: " + joined(readList(NUMMODES, MODEATINDEX)) + "\n";
  const std::vector<Band> bands = readBands();
  out += "Bands: " + std::to_string(bands.size()) + "\n";
  for (const Band& band : bands)
    out += "  " + band.name + ": " + std::to_string(band.lower) + " - " +
           std::to_string(band.upper) + "\n";
  out += "Operator categories: " + joined(readList(NUMOPCLASSES, OPCLASSATINDEX)) + "\n";
  out += "Mode categories: " + joined(readList(NUMMODECLASSES, MODECLASSATINDEX)) + "\n";
  out += "Band categories: " + joined(readList(NUMBANDCLASSES, BANDCLASSATINDEX)) + "\n";
  out += "Power categories: " + joined(readList(NUMPOWERCLASSES, POWERCLASSATINDEX)) + "\n";
  reportSessions(out);
  reportNextStart(platform, out);
  out += "Rules: CW " + url("Rules", "CW") + ", SSB " + url("Rules", "SSB") + "\n";
  out += "Records: CW " + url("Records", "CW") + ", SSB " + url("Records", "SSB") + "\n";
  out += "Tips: CW " + url("Tips", "CW") + ", SSB " + url("Tips", "SSB") + "\n";
  reportPrefixData(out);
  reportMultipliers(out);
  out += "Menu: " + joined(readList(NUMCONTESTMENUITEMS, MENUITEMATINDEX)) + "\n";
  orb_bool adif = 0;
  DLLSUPPORTSADIF(&adif);
  std::vector<std::string> tags;
  // Items with an empty name are left out of both the list and its count.
  for (const std::string& item : adifItems(platform))
    if (!item.empty()) tags.push_back(item);
  out += std::string("ADIF export: ") + (adif ? "offered" : "not offered") + ", " +
         std::to_string(tags.size()) + " named tags: " + joined(tags) + "\n";
  // Read after the queries above, so messages that reached the platform during them are listed as
  // well.
  const std::vector<std::string>& messages = platform.messages();
  out += "Module messages: " + std::to_string(messages.size()) + "\n";
  for (const std::string& message : messages) out += "  " + message + "\n";
  writeOutput("", out);
  return contest.ok() ? 0 : 1;
}

}  // namespace orb::host
