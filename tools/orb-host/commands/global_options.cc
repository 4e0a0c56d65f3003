/*
 * Reads the options that stand outside any command and prints the program's help from the same
 * option table. globalLine binds that table to a GlobalValues, and splitting, checking and help
 * each call it with a fresh one, so parsing and help text stay in step. splitGlobalOptions has to
 * run first, as it fills given and rest; checkGlobalOptions then reads given alone and sets the
 * typed fields. Until both have run, dataDir, module, cty and now hold nothing.
 */
#include "commands/global_options.h"

#include <chrono>
#include <cstdio>

#include "commands/command_line.h"
#include "commands/commands.h"

namespace orb::host {

namespace {

#ifdef _WIN32
#define MODULE_DEFAULT "ORB.dll beside orb-host.exe"
#else
// Joined to the help text as adjacent string literals, so ORB_HOST_LIBDIR has to be a string
// literal as well.
#define MODULE_DEFAULT "libORB.so beside the\nprogram, else in ../" ORB_HOST_LIBDIR " beside it"
#endif

// The text between the usage lines and the list of global options: what
// orb-host is and its commands.
const std::string& programIntroduction() {
  // Built on the first call and kept until the program ends: globalLine hands out its c_str(),
  // which has to outlive every CommandLine made there.
  static const std::string text = [] {
    std::string intro =
        "\n"
        "The reference host of the ORB contest module: it loads a contest and drives\n"
        "the module through its exports as a contest-logging host does.\n"
        "\n"
        "Commands:\n";
    for (const Command* command : commands()) {
      // Room for 159 characters; snprintf cuts a longer line, and its newline with it, so
      // summaries have to stay short.
      char line[160];
      std::snprintf(line, sizeof line, "  %-11s %s\n", command->name, command->summary);
      intro += line;
    }
    return intro + "\nGlobal options:\n";
  }();
  return text;
}

// The values as typed. The time is still text here, since checkGlobalOptions converts it after the
// parse.
struct GlobalValues {
  std::string dataDir, module, now, cty;
};

constexpr const char* programUsage =
    "usage: orb-host [--data DIR] [--module FILE] [--now \"YYYY-MM-DD HH:MM\"]\n"
    "                [--cty FILE] COMMAND [OPTIONS] [ARGS]\n"
    "       orb-host COMMAND --help\n";

constexpr const char* programEnd =
    "\n"
    "Messages of the module are printed on standard error, each on one line\n"
    "beginning with \"orb-host: module message: \".\n"
    "\n"
    "Output files (-o OUT): an OUT that is one of the inputs (under any name or\n"
    "link) is refused; a file is written to a temporary file beside it and\n"
    "renamed over it only when complete, so a failure leaves an earlier file of\n"
    "the name as it was; a symbolic link has its target written; a device, a\n"
    "pipe or FIFO and \"-\" (standard output) are written directly.\n"
    "\n"
    "Exit status: 0 done, 1 an error (one line on standard error), 2 done with\n"
    "problems (load problems of the contest, malformed lines, refused QSOs).\n";

// The options write into `given`, so it has to outlive the returned CommandLine.
CommandLine globalLine(GlobalValues& given) {
  CommandLine line("orb-host", {programUsage, programIntroduction().c_str(), programEnd, 17});
  line.text("--data", "DIR", given.dataDir)
      .listed(
          "the folder of the bundled data (contests/, cty.dat, tag file);\n"
          "by default data beside the program, or ../share/orb beside it");
  line.text("--module", "FILE", given.module)
      .listed("the module to load; by default " MODULE_DEFAULT);
  // The check returns the error message, or an empty string for a value it accepts.
  line.text("--now", "TIME", given.now,
            [](const std::string& text) {
              // An empty time leaves the clock as it is.
              return text.empty() || timeOfNow(text)
                         ? std::string()
                         : "--now needs a time such as \"2025-05-24 12:00\", not \"" + text + "\"";
            })
      .listed(
          "fix the module's clock (local time and UTC) at TIME,\n"
          "e.g. \"2025-05-24 12:00\" (a log's first QSO sets it for\n"
          "scoring the log)");
  line.text("--cty", "FILE", given.cty)
      .listed(
          "the country file of every contest opened: the contest's\n"
          "prefix sources are this one file (a newer cty.dat), in\n"
          "place of the definition's PREFIXSOURCE lines");
  return line;
}

}  // namespace

std::optional<platform::UnixMilliseconds> timeOfNow(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = -1, minute = -1, second = 0;
  char separator = 0;
  // n counts the fields read: "2025-05-24 12:00" gives 6, and with ":30" added 7. %c skips no
  // blanks, so the separator is exactly the character after the day.
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &year, &month, &day,
                            &separator, &hour, &minute, &second);
  namespace chrono = std::chrono;
  const bool dateInRange = year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
  // A month or day out of range is replaced by 1, so that no negative number is cast to unsigned;
  // dateInRange still refuses the text below.
  const chrono::year_month_day date{chrono::year{year},
                                    chrono::month{static_cast<unsigned>(dateInRange ? month : 1)},
                                    chrono::day{static_cast<unsigned>(dateInRange ? day : 1)}};
  // date.ok() catches what the ranges let through, such as 2025-02-30.
  if (n < 6 || (separator != ' ' && separator != 'T') || !dateInRange || !date.ok() || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || (n == 7 && (second < 0 || second > 59)))
    return std::nullopt;
  if (n == 6) second = 0;
  const chrono::sys_seconds time = chrono::sys_days{date} + chrono::hours{hour} +
                                   chrono::minutes{minute} + chrono::seconds{second};
  // The text is taken as UTC: "1970-01-02 00:01" is 86,460 seconds after the epoch and gives
  // 86,460,000.
  return chrono::milliseconds{time.time_since_epoch()}.count();
}

GlobalOptions splitGlobalOptions(const std::vector<std::string>& args) {
  GlobalValues values;
  GlobalOptions options;
  // The values are scratch here; only the two lists of words are kept.
  options.given = globalLine(values).takeOwn(args, options.rest);
  return options;
}

void checkGlobalOptions(GlobalOptions& options) {
  GlobalValues values;
  globalLine(values).parse(options.given);
  options.dataDir = values.dataDir;
  options.module = values.module;
  options.cty = values.cty;
  // An empty --now leaves options.now without a value, which is how the clock stays untouched.
  if (!values.now.empty()) options.now = timeOfNow(values.now);
}

std::string programHelp() {
  GlobalValues values;
  return globalLine(values).help();
}

}  // namespace orb::host
