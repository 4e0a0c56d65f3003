// check: open a contest definition and report what the module loaded.
#include <string>
#include <vector>

#include "base/options.h"
#include "commands/commands.h"
#include "files/host_output.h"
#include "module/core_check_report.h"
#include "module/module_api.h"

namespace orb::host {

namespace {

// An empty list becomes "(none)", so a report line is never left blank after its label. The
// separator goes in only once out holds text: {"CW", "SSB"} gives "CW, SSB".
std::string joined(const std::vector<std::string>& texts) {
  if (texts.empty()) return "(none)";
  std::string out;
  for (const std::string& text : texts) out += (out.empty() ? "" : ", ") + text;
  return out;
}

std::string url(const ModuleExports& m, const char* kind, const char* mode) {
  char buffer[101] = {};  // GETURL writes at most 100 characters
  // The limit passed is one less than the buffer, whose last byte stays zero and ends the text. A
  // buffer left untouched reads as empty and gives "(none)".
  m.GETURL(kind, mode, buffer, 100);
  return buffer[0] ? buffer : "(none)";
}

void reportSessions(const ModuleExports& m, std::string& out) {
  int32_t count = 0;
  m.NUMCONTESTSESSIONS(&count);
  char firstDay[textCapacity + 1] = {}, definition[textCapacity + 1] = {};
  // Session 0 is asked for whatever count says, and it alone is described. The zeroed buffers turn
  // into "(none)" when nothing is written to them.
  m.GETSESSIONATINDEX(0, firstDay, definition, textCapacity, textCapacity);
  out += "Sessions: " + std::to_string(count) + "\n";
  out += "  definition: " + std::string(definition[0] ? definition : "(none)") + "\n";
  out += "  first day:  " + std::string(firstDay[0] ? firstDay : "(none)") + "\n";
  out += "  start:      " + readText(m.GETSTARTTIMEOFSESSION) + "\n";
  out += "  end:        " + readText(m.GETENDTIMEOFSESSION) + "\n";
  std::string remaining = readText(m.GETREMAINTIMEINSESSION);
  // Drops leading blanks so that the text lines up under the two-space indent. If it is empty or
  // all blanks, find_first_not_of gives npos and erase empties the string, leaving a blank line.
  remaining.erase(0, remaining.find_first_not_of(' '));
  out += "  " + remaining + "\n";
}

void reportMultipliers(const ModuleExports& m, std::string& out) {
  const std::vector<std::string> groups = readList(m.NUMMULTGROUPS, m.MULTGROUPNAMEATINDEX);
  char type[textCapacity + 1] = {};
  m.GETMULTTYPE(type, textCapacity);
  out += "Multipliers: contest prefixes, counted " + std::string(type) + "; " +
         std::to_string(groups.size()) + " multiplier group(s)";
  int32_t total = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(groups.size()); ++i) {
    // Reset for each group, so a call that writes nothing adds 0 instead of the previous group's
    // count. Groups of 300 and 40 give a total of 340.
    int32_t n = 0;
    m.NUMPRIMARYMULTSTHISGROUP(i, &n);
    total += n;
  }
  // Ends the line begun above. Without groups the total is left out, and the loop below prints
  // nothing.
  out += groups.empty() ? "\n" : ", " + std::to_string(total) + " primary multipliers\n";
  for (const std::string& group : groups) out += "  " + group + "\n";
}

// What checkLine's options write into. The words are collected only so that runCheck can refuse
// them with a message that points to --contest.
struct CheckArguments {
  std::string contest;
  std::vector<std::string> words;
};

constexpr CommandHelp checkHelp = {
    .usage = "usage: orb-host check [--contest FILE]\n",
    .before =
        "\n"
        "Opens the contest definition (default: the bundled ORB-CW.def) and reports\n"
        "what the module loaded: names, mode, bands with their limits, categories,\n"
        "sessions with start and end, the next start, web addresses, multiplier and\n"
        "prefix data, the ADIF tags, and every message the module showed.\n"
        "Exit status 1 when the module's open reports failure, 2 when the module\n"
        "reported load problems (its messages are listed).\n",
};

// The returned line keeps references to given, which must therefore outlive it.
CommandLine checkLine(CheckArguments& given) {
  CommandLine line("check", checkHelp);
  line.text("--contest", "FILE", given.contest);
  line.arguments(given.words);
  return line;
}

// The report is gathered in one string and written at the end, so an exception on the way prints
// none of it. A failed open does not stop it: the report says "Opened: no" and the exit status is
// 1.
int runCheck(HostContext& context, const std::vector<std::string>& args) {
  CheckArguments given;
  checkLine(given).parse(args);
  if (!given.words.empty())
    throw UserError("check takes no arguments (the definition is given with --contest)");
  // An empty name, when --contest was not given, is passed on too; the help promises the bundled
  // definition for it.
  const std::string definition = context.readableDefinition(given.contest);
  LoadedModule& module = *context.module;
  const ModuleExports& m = module.exports();
  // Has to come before the queries below, which ask the module about what it loaded.
  OpenContest contest(module, definition);
  // What only the loaded tables tell, from the core library.
  const CoreReport core = readCoreReport(*context.platform, definition);

  std::string out = "Definition: " + context.shownDefinition(definition) + "\n";
  out += std::string("Opened: ") + (contest.ok() ? "yes" : "no") + "\n";
  out += "Contest: " + definitionValue(definition, "CONTEST_NAME") + "\n";
  out += "Mode: " + joined(readList(m.NUMMODES, m.MODEATINDEX)) + "\n";
  const std::vector<Band> bands = readBands(m);
  out += "Bands: " + std::to_string(bands.size()) + "\n";
  for (const Band& band : bands)
    out += "  " + band.name + ": " + std::to_string(band.lower) + " - " +
           std::to_string(band.upper) + "\n";
  out += "Operator categories: " + joined(readList(m.NUMOPCLASSES, m.OPCLASSATINDEX)) + "\n";
  out += "Mode categories: " + joined(readList(m.NUMMODECLASSES, m.MODECLASSATINDEX)) + "\n";
  out += "Band categories: " + joined(readList(m.NUMBANDCLASSES, m.BANDCLASSATINDEX)) + "\n";
  out += "Power categories: " + joined(readList(m.NUMPOWERCLASSES, m.POWERCLASSATINDEX)) + "\n";
  reportSessions(m, out);
  // Appended without a line break, as is prefixData below, so the text must bring its own.
  out += core.nextStart;
  out += "Rules: CW " + url(m, "Rules", "CW") + ", SSB " + url(m, "Rules", "SSB") + "\n";
  out += "Records: CW " + url(m, "Records", "CW") + ", SSB " + url(m, "Records", "SSB") + "\n";
  out += "Tips: CW " + url(m, "Tips", "CW") + ", SSB " + url(m, "Tips", "SSB") + "\n";
  out += core.prefixData;
  reportMultipliers(m, out);
  out += "Menu: " + joined(readList(m.NUMCONTESTMENUITEMS, m.MENUITEMATINDEX)) + "\n";
  // Starts at 0, so a call that leaves it unset is reported as "not offered". The tag names come
  // from the core report and are listed either way.
  orb_bool adif = 0;
  m.DLLSUPPORTSADIF(&adif);
  out += std::string("ADIF export: ") + (adif ? "offered" : "not offered") + ", " +
         std::to_string(core.adifItems.size()) + " named tags: " + joined(core.adifItems) + "\n";
  // Read after the last query to the module, so that messages shown during the queries can be
  // listed too.
  const std::vector<std::string>& messages = module.messages();
  out += "Module messages: " + std::to_string(messages.size()) + "\n";
  for (const std::string& message : messages) out += "  " + message + "\n";
  writeShown(out);
  // A failed open outranks messages: it gives 1 even when there are some. An open that succeeded
  // gives 2 with one message or more, and 0 with none.
  if (!contest.ok()) return 1;
  return contest.messages().empty() ? 0 : exitProblems;
}

}  // namespace

// The extern declaration in commands.h gives this const external linkage; without that header it
// would be local to its source file and the command table could not link to it.
const Command checkCommand = {"check",
                              "open a contest definition and report what the module loaded",
                              helpOf<CheckArguments, checkLine>, runCheck};

}  // namespace orb::host
