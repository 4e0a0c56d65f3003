// spots: feed DX spot lines to the module and list each band's spots.
#include <climits>
#include <string>
#include <vector>

#include "base/options.h"
#include "commands/commands.h"
#include "files/host_output.h"
#include "module/module_api.h"
#include "text/ascii.h"

namespace orb::host {

namespace {

// Turns the --sort word into the number the module's sort call takes. An omitted option arrives as
// empty text and gets 0, the same as "freq". The match is exact, so "Freq" is refused, unlike the
// continent and source names, which are taken in any case. Any other word throws UserError.
int32_t sortMethod(const std::string& name) {
  if (name.empty() || name == "freq") return 0;
  if (name == "freq-down") return 1;
  if (name == "newest") return 2;
  if (name == "oldest") return 3;
  throw UserError("--sort takes freq, freq-down, newest or oldest, not \"" + name + "\"");
}

// The continent text a host hands the module for a continent's name or
// abbreviation, in any case.
std::string continentText(const std::string& option, const std::string& value) {
  struct Continent {
    const char* text;  // as the module reads it
    const char* name;
    const char* abbreviation;
  };
  // Three spellings lead to one text: "north america", "na" and "N. America" each return "N.
  // America", the first column. The other two columns are only compared with what the user typed
  // and never reach the module.
  static const Continent continents[] = {
      {"N. America", "North America", "NA"},
      {"S. America", "South America", "SA"},
      {"Europe", "Europe", "EU"},
      {"Asia", "Asia", "AS"},
      {"Africa", "Africa", "AF"},
      {"Oceania", "Oceania", "OC"},
  };
  // Empty text means the option was not given and stays empty, so that no continent is filtered;
  // it must not fall through to the error below.
  if (value.empty()) return value;
  for (const Continent& c : continents)
    if (text::equalsIgnoreCase(value, c.text) || text::equalsIgnoreCase(value, c.name) ||
        text::equalsIgnoreCase(value, c.abbreviation))
      return c.text;
  throw UserError("--" + option +
                  " takes North America, South America, Europe, Asia, Africa, Oceania or NA, SA, "
                  "EU, AS, AF, OC, not \"" +
                  value + "\"");
}

std::string sourceText(const std::string& value) {
  if (value.empty()) return value;
  // Returns the list's own spelling, not the user's: "cluster" gives "Cluster".
  for (const char* source : {"Local", "Cluster"})
    if (text::equalsIgnoreCase(value, source)) return source;
  throw UserError("--source takes Local or Cluster, not \"" + value + "\"");
}

// Adds up the module's spot counts over `bands`. Called before and after a line is handed over, it
// shows whether the store grew, which tells a new spot from a refreshed one.
int32_t storedSpots(const ModuleExports& m, const std::vector<Band>& bands) {
  int32_t total = 0;
  for (const Band& band : bands) {
    // Starts at 0 for each band, so a call that writes no count adds nothing.
    int32_t n = 0;
    m.NUMSPOTSONBAND(band.name.c_str(), &n);
    total += n;
  }
  return total;
}

struct SpotsArguments {
  // Left empty when the option is not given: an empty continent or source filters nothing, and an
  // empty `sort` means freq. They keep the user's spelling; runSpots converts them to the
  // module's.
  std::string contest, spottedContinent, spotterContinent, source, sort;
  // Limits outside a band make the module use the band's own limits.
  int maxAge = 60, lower = 0, upper = INT_MAX;
  bool all = false;
  std::vector<std::string> files;
};

constexpr CommandHelp spotsHelp = {
    .usage =
        "usage: orb-host spots [--contest FILE] SPOTFILE [--max-age MIN]\n"
        "                      [--lower KHZ] [--upper KHZ] [--spotted-continent C]\n"
        "                      [--spotter-continent C] [--source Local|Cluster]\n"
        "                      [--sort freq|freq-down|newest|oldest] [--all]\n",
    .before =
        "\n"
        "Hands every line of SPOTFILE (SPOT:source,spotter,kHz,call,hhmmZ) to the\n"
        "module's spot store, then sets the filter and the sort order and prints the\n"
        "band map of each band as a host lists it (call:kHz:spotter:age in minutes).\n"
        "\n",
    .after =
        "\n"
        "A continent C is North America, South America, Europe, Asia, Africa or\n"
        "Oceania, or NA, SA, EU, AS, AF, OC (also N. America, S. America), a source\n"
        "Local or Cluster, each in any case.\n",
    .column = 25,
};

// Ties each option to a field of `given`, which parse fills later, so `given` must outlive the
// returned line. The checks for continent, source and sort run the same converters as runSpots but
// drop the result: they only find a bad value while the line is parsed.
CommandLine spotsLine(SpotsArguments& given) {
  CommandLine line("spots", spotsHelp);
  line.text("--contest", "FILE", given.contest);
  line.number("--max-age", "MIN", given.maxAge, 1,
              [](int value) {
                return "--max-age takes a number of minutes of at least 1, not " +
                       std::to_string(value);
              })
      .listed("spots at most MIN minutes old, at least 1 (default 60)");
  // The help term names both limits, so --upper below has no help text of its own.
  line.number("--lower", "KHZ", given.lower)
      .term("--lower KHZ, --upper KHZ")
      .listed(
          "only spots within these limits (default: each\n"
          "band's own; limits beyond a band mean its own)");
  line.number("--upper", "KHZ", given.upper);
  line.text("--spotted-continent", "C", given.spottedContinent,
            [](const std::string& value) {
              return faultOf([&] { continentText("spotted-continent", value); });
            })
      .listed("only spots of stations of continent C (default all)");
  line.text("--spotter-continent", "C", given.spotterContinent,
            [](const std::string& value) {
              return faultOf([&] { continentText("spotter-continent", value); });
            })
      .listed("only spots by spotters of continent C (default all)");
  line.text("--source", "S", given.source,
            [](const std::string& value) { return faultOf([&] { sourceText(value); }); })
      .listed("only Local or only Cluster spots (default both)");
  line.text("--sort", "ORDER", given.sort,
            [](const std::string& value) { return faultOf([&] { sortMethod(value); }); })
      .listed("freq, freq-down, newest or oldest (default freq)");
  line.flag("--all", given.all).listed("also print the stored spot lines, hidden ones included");
  line.arguments(given.files);
  return line;
}

// Works in a fixed order: arguments and spot file first, then the contest, then every spot line,
// then filter and sort order, and last the lists. The report is gathered in `out` and written once
// at the end.
int runSpots(HostContext& context, const std::vector<std::string>& args) {
  SpotsArguments given;
  spotsLine(given).parse(args);
  if (given.files.size() != 1) throw UserError("spots needs exactly one SPOTFILE");
  const std::string definition = context.readableDefinition(given.contest);
  const int32_t maxAge = given.maxAge;
  const std::string spotted = continentText("spotted-continent", given.spottedContinent);
  const std::string spotter = continentText("spotter-continent", given.spotterContinent);
  const std::string source = sourceText(given.source);
  const int32_t lower = given.lower;
  const int32_t upper = given.upper;
  const int32_t method = sortMethod(given.sort);
  const std::string spotFile = given.files.front();
  // The file is read before the contest is opened, so an unreadable file ends the command without
  // touching the module's contest.
  const auto lines = context.platform->readLines(systemPath(spotFile));
  if (!lines) throw UserError("cannot read spot file " + spotFile);

  LoadedModule& module = *context.module;
  const ModuleExports& m = module.exports();
  // Stays open until the function returns, because the bands, the spot store and the lists below
  // are all asked of the module while this contest is loaded.
  OpenContest contest(module, definition);
  if (!contest.ok())
    throw UserError("the module could not open the contest definition " +
                    context.shownDefinition(definition));
  const std::vector<Band> bands = readBands(m);

  std::string out;
  int fresh = 0, refreshed = 0;
  std::vector<std::string> problems;
  size_t number = 0;
  for (std::string_view view : *lines) {
    ++number;
    if (view.find_first_not_of(" \t") == std::string_view::npos) continue;
    const std::string line(view);
    const std::string where = "line " + std::to_string(number);
    // The mark may stand anywhere in the line, so text in front of "SPOT:" does not make the line
    // malformed.
    if (line.find("SPOT:") == std::string::npos) {
      problems.push_back(where + ": malformed: not a spot line");
      continue;
    }
    // ISNEWSPOT answers yes both for a spot it adds and for one that replaces an older one, so the
    // total has to be taken before the call. With 4 stored before, 5 afterwards counts as new, and
    // 4 afterwards as refreshed.
    const int32_t before = storedSpots(m, bands);
    orb_bool isNew = 0;
    module.watch([&] { m.ISNEWSPOT(line.c_str(), &isNew); });
    if (!isNew)
      problems.push_back(where +
                         ": not filed: outside the band plan, or not newer than the stored spot");
    else if (storedSpots(m, bands) > before)
      ++fresh;
    else
      ++refreshed;
  }
  // Set after the lines are filed and before the lists are read, as the shown texts below depend
  // on it. The upper limit goes before the lower one here, the reverse of the options' order.
  m.SETSPOTFILTERPARMS(maxAge, upper, lower, spotted.c_str(), spotter.c_str(), source.c_str());
  m.SETSPOTSORTINGMETHOD(method);

  out += "Spot file: " + spotFile + ": " + std::to_string(fresh) + " new, " +
         std::to_string(refreshed) + " refreshed, " + std::to_string(problems.size()) +
         " not filed\n";
  for (const std::string& problem : problems) out += "  " + problem + "\n";
  for (const Band& band : bands) {
    int32_t count = 0;
    // Counts the stored spots, hidden ones included, so the loop visits each stored index and not
    // only those that pass the filter.
    m.NUMSPOTSONBAND(band.name.c_str(), &count);
    std::vector<std::string> shown, stored;
    for (int32_t i = 0; i < count; ++i) {
      // The buffer is zeroed and one character longer than the capacity passed on, so the text
      // ends in a zero even when the capacity is used up, and stays empty when nothing is written.
      char buffer[textCapacity + 1] = {};
      m.SPOTDATAATINDEXTHISBAND(i, band.name.c_str(), buffer, textCapacity);
      // Empty text marks a spot the filter hides. With 5 stored and 2 hidden, the heading reads "3
      // shown of 5 stored".
      if (buffer[0]) shown.emplace_back(buffer);
      char all[textCapacity + 1] = {};
      m.ALLSPOTDATAATINDEXTHISBAND(i, band.name.c_str(), all, textCapacity);
      stored.emplace_back(all);
    }
    out += "Band " + band.name + ": " + std::to_string(shown.size()) + " shown of " +
           std::to_string(count) + " stored\n";
    for (const std::string& spot : shown) out += "  " + spot + "\n";
    if (given.all)
      for (const std::string& spot : stored) out += "  stored: " + spot + "\n";
  }
  writeShown(out);
  // A line that was not filed or a message from the contest changes the exit status, though the
  // lists have been printed in full.
  return problems.empty() && contest.messages().empty() ? 0 : exitProblems;
}

}  // namespace

// Help and parsing both go through spotsLine, so an option added there appears in both.
const Command spotsCommand = {"spots", "feed DX spots and print each band's spot list",
                              helpOf<SpotsArguments, spotsLine>, runSpots};

}  // namespace orb::host
