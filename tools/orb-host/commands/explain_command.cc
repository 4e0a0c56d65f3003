// explain: why a call gets its country, continent, multiplier and points.
// The answers come from the loaded module through its exports, as a host
// gets them; where each came from (the entry of the country file, the rule,
// the row of the points table) from the core library's own account of its
// lookup (module/call_explainer.h), which this file only prints.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/options.h"
#include "commands/commands.h"
#include "files/host_output.h"
#include "logs/log_reader.h"
#include "logs/replay.h"
#include "logs/score_report.h"
#include "module/call_explainer.h"
#include "module/module_api.h"
#include "module/prefix_rule.h"
#include "platform/platform.h"
#include "text/ascii.h"
#include "text/call_sign.h"

namespace orb::host {

namespace {

// Builds the text report of the explain command. runExplain reads the arguments, opens the contest
// in the module, replays the log if one is given, and then asks one Explainer for a block of lines
// per call. The Explainer sets two sources side by side: results measured through the module's
// exports and the reasons from the core library, with a note where the two disagree. The order
// matters because the module keeps running state: explaining a call adds points and may mark a
// multiplier, so the replay and the log summary must come first.
constexpr const char* indent = "              ";  // under the text of a labelled line

// The continent numbers of the module and the core library run from 1 to 6, so the index is the
// number less one: 3 is "EU". The names in continentText stand in the same order and must be
// changed together with these.
constexpr const char* continentCodes[] = {"NA", "SA", "EU", "AS", "AF", "OC"};

// Gives code and name together, so 3 becomes "EU (Europe)". Any number outside 1 to 6 becomes
// "unknown"; continentOrigin passes 0 on purpose to get that word.
std::string continentText(int32_t continent) {
  static const char* const names[] = {"North America", "South America", "Europe",
                                      "Asia",          "Africa",        "Oceania"};
  if (continent < 1 || continent > 6) return "unknown";
  return std::string(continentCodes[continent - 1]) + " (" + names[continent - 1] + ")";
}

// The short form for use inside a sentence, with the same range rule as continentText, so an
// unknown continent does not index past the table.
std::string continentCode(int32_t continent) {
  return continent >= 1 && continent <= 6 ? continentCodes[continent - 1] : "unknown";
}

// A text from the command line or a file as it can be shown on one line:
// a byte that is no printable ASCII character is written as \xNN.
std::string shown(const std::string& text) {
  // An empty text would leave a hole in the report line, so it is spelled out as a pair of quotes.
  if (text.empty()) return "\"\" (empty)";
  std::string out;
  for (const char c : text) {
    // Plain char may be signed. Without this cast the byte 0xE9 would reach snprintf as a negative
    // int and print as \xFFFFFFE9 instead of \xE9.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      // An escape takes four characters and the closing zero, so eight bytes are enough.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}

// The module's name of a source file as the system writes it: the module
// joins the source folder with "\", which is "/" to the Linux module too.
std::string shownPath(std::string path) {
#ifndef _WIN32
  for (char& c : path)
    if (c == '\\') c = '/';
#endif
  // The separators are turned before the escaping. The other way round, the backslash of a \xNN
  // escape would be turned into a slash too.
  return shown(path);
}

std::string where(const mult::SourcePlace& place) {
  return shownPath(place.file) + " line " + std::to_string(place.line);
}

// An entry K of a prefix kind reads "K, a prefix of" its country, then the file and line in
// brackets. whyNotUsed's text is appended directly to this one, which is why that text starts with
// a colon.
std::string entryText(const mult::SourceEntry& entry) {
  return shown(entry.text) + (entry.exactCall ? ", an exact call" : ", a prefix") + " of " +
         shown(entry.country) + " (" + where(entry.place) + ")";
}

// Why an entry that matches the call did not decide it.
std::string whyNotUsed(const mult::OtherEntry& other, const mult::CallOrigin& origin) {
  const std::string placedBy = shown(std::string(origin.location.placedBy));
  // ShorterPrefix is the one case that leaves the switch, as its wording depends on what was
  // matched. A new value without its own case would also end up there and be reported as a shorter
  // part. NoEntryDecided gives no text, since there is no deciding entry to compare with.
  switch (other.why) {
    case mult::NotDeciding::NoEntryDecided:
      return "";
    case mult::NotDeciding::OfWholeCall:
      return ": of the whole call, and the location part " + placedBy + " places it";
    case mult::NotDeciding::SameEntryAgain:
      return ": the same entry again, the first is kept";
    case mult::NotDeciding::SameAliasOtherCountry:
      return ": the same alias for another country; of the countries of one alias the tables "
             "keep the one whose primary prefix comes first";
    case mult::NotDeciding::PrefixBesideExactCall:
      return ": a prefix, and an exact call equal to the call decides first";
    case mult::NotDeciding::ShorterPrefix:
      break;
  }
  // The entry was matched against the location part only when the location rule chose that part;
  // with the other readings it was matched against the call.
  if (origin.location.reading == mult::LocationReading::LocationPart)
    return ": a shorter part of the location part " + placedBy;
  return ": a shorter part of the call";
}

// Which part of a call placed it and why, as the location rule read it.
std::string placementText(const Placement& placement) {
  using R = mult::LocationReading;
  const std::string second = shown(placement.secondPart);
  const std::string whole = "the whole call " + shown(placement.placedBy);
  // Each reading but LocationPart returns from within the switch. A reading added to the enum
  // needs a case here, or it falls through to the last return and is described as a location part.
  switch (placement.reading) {
    case R::NotPortable:
      return "the whole text " + shown(placement.placedBy) +
             ": it is no call sign, so no part of it names a location";
    case R::NoSecondPart:
      return whole + ": it has no second part (empty parts between \"/\" are dropped)";
    case R::SecondIsCallSign:
      return whole + ": " + second +
             " after the \"/\" is a call sign, so the call begins with where the station is";
    case R::SecondIsDigit:
      return whole + ": the digit " + second +
             " after the \"/\" is a call area of the home country";
    case R::OperatingSuffix:
      return whole + ": /" + second + " says how the station works, not where";
    case R::ExactCallFirst:
      return whole + ": an exact call equal to it decides before its location part " + second;
    case R::NoAliasBeginsIt:
      return whole + ": no entry begins its location part " + second;
    case R::LocationPart:
      break;
  }
  return "the location part " + shown(placement.placedBy) +
         ": after the \"/\", no call sign, digit or operating suffix, and an entry begins it";
}

std::string countryText(const mult::CallOrigin& origin) {
  // A null country is the sign that no entry matched. The record is a separate pointer and may be
  // null although the country is known; then the name stands alone.
  const mult::Country* country = origin.location.place.country;
  if (!country) return "none: no entry matches the call";
  std::string text = shown(country->name);
  if (const mult::SourceRecord* record = origin.countryRecord)
    text += ", " + shown(record->name) + " (record at " + where(record->place) + ")";
  return text;
}

std::string continentOrigin(const mult::CallOrigin& origin) {
  const mult::CallPlace& place = origin.location.place;
  // This test comes first because the branch for an entry's own continent reads the country's
  // continent for comparison.
  if (!place.country) return continentText(0) + ": no entry matches the call";
  // The entry's own continent goes before the country's, and both are shown so that the override
  // can be seen. The code table is indexed directly here, so this branch counts on a continent
  // from 1 to 6.
  if (origin.continentFromEntry)
    return continentText(place.continent) + ", the entry's own {" +
           continentCodes[place.continent - 1] +
           "} (the country's: " + continentCode(place.country->continent) + ")";
  if (place.continent == 0)
    return continentText(0) +
           ": the country's record names no continent code (NA, SA, EU, AS, "
           "AF, OC)";
  return continentText(place.continent) + ", the country's";
}

std::string rowText(const CallExplanation& call, const OwnStation& own) {
  const std::string row = "row " + std::to_string(call.pointsRow) + " of the points table, ";
  // Rows 1 to 3 have their own wording and any other row is described as different continents. Row
  // 3 names just the own continent, as the call's is the same.
  switch (call.pointsRow) {
    case 1:
      return row + "same country (" + shown(own.country) + ")";
    case 2:
      return row + "both in North America, another country";
    case 3:
      return row + "same continent (" + continentCode(own.continent) + "), another country";
    default:
      return row + "different continents (the call's " + continentCode(call.scoredCallContinent) +
             ", the own " + continentCode(own.continent) + ")";
  }
}

// The first logged QSO of the log that brought a prefix.
struct FirstWorked {
  int line = 0;
  std::string call;
};

// What the module answers for a call, through its exports.
struct ModuleAnswers {
  // Empty when the module derives no prefix; explain and logLine both test for that.
  std::string prefix;
  // The points one trial QSO earned on one band. Messages the module sent during the trial are
  // kept with them, because pointsLines compares the points with the table only when there were
  // none.
  struct BandPoints {
    std::string band;
    bool high = false;
    int32_t points = 0;
    std::vector<std::string> messages;
  };
  std::vector<BandPoints> points;
};

// Holds references to the module, its exports and the core library's explainer, so all of them
// must outlive it. Asking about a call is not free of effects: the trial points stay in the
// module's sums and a looked-up prefix stays marked as worked. noteWorked has to be fed from the
// replay before the first explain that is given a log.
class Explainer {
 public:
  Explainer(LoadedModule& module, const CallExplainer& core, std::vector<Band> bands,
            std::string mode)
      : module_(module), m_(module.exports()), core_(core), mode_(std::move(mode)) {
    prefixIndex_ = prefixCheckIndex(m_);
    // One band of each kind, the first of the band plan.
    for (const Band& band : bands) {
      const bool high = CallExplainer::isHighBand(band.name);
      // A slot is filled only while it is empty, so later bands of the same kind are passed over.
      // A plan without a high band leaves high_ empty, and answersFor then skips it.
      if ((high && !high_) || (!high && !low_)) (high ? high_ : low_) = band;
    }
  }

  // Marks the prefixes the log brought, from its replay.
  void noteWorked(const QsoOutcome& outcome) {
    // A QSO the module did not log brought no prefix, so it must not be named as the first one.
    if (outcome.kind == QsoOutcome::Kind::NotLogged) return;
    const std::string prefix = prefixOf(outcome.receivedText);
    // try_emplace leaves an existing entry alone, so the first QSO noted for a prefix keeps its
    // line and call however many follow.
    if (!prefix.empty())
      firstWorked_.try_emplace(prefix, FirstWorked{outcome.where.line, outcome.qso.receivedCall});
  }

  // The block of lines about one call; `problem` is set when the call is
  // no call sign.
  std::string explain(const std::string& call, const std::optional<LogText>& log, bool& problem) {
    // The module is asked even when the text is no call sign. Such a call still gets its full
    // block, with the problem named on a line of its own.
    const ModuleAnswers answers = answersFor(call);
    const CallExplanation explanation = core_.explain(call);
    const mult::CallOrigin& origin = explanation.origin;
    const mult::ContestPrefixAccount& rule = explanation.prefix;
    std::string out = shown(call) + "\n";
    // The flag is raised here but never lowered, so the caller can pass the same one for a whole
    // list of calls and one bad call is enough to change the exit status.
    if (!text::isCallSign(call)) {
      problem = true;
      out += "  Call:       not a call sign, so the module logs no QSO with it\n";
    } else if (answers.prefix.empty()) {
      // A lone part beside a "/" ("K1ABC/"): the module refuses its QSO.
      problem = true;
      out += "  Call:       no contest prefix, so the module logs no QSO with it\n";
    }
    if (call.find('/') != std::string::npos)
      out += "  Placed by:  " + placementText(placementOf(origin.location)) + "\n";
    out += "  Entry:      " + (origin.decided ? entryText(*origin.decided) : "none") + "\n";
    out += "  Also:       ";
    if (origin.others.empty()) out += "none\n";
    // The first other entry continues the "Also:" line; the following ones start their own line
    // under it. With no others the loop does not run and "none" has closed the line.
    for (size_t i = 0; i < origin.others.size(); ++i)
      out += (i ? indent : "") + entryText(origin.others[i].entry) +
             whyNotUsed(origin.others[i], origin) + "\n";
    out += "  Country:    " + countryText(origin) + "\n";
    out += "  Continent:  " + continentOrigin(origin) + "\n";
    out += "  Prefix:     " + (answers.prefix.empty() ? "none" : shown(answers.prefix)) + ": ";
    // The rule may have worked on another text than the one asked about; it is named only when it
    // differs.
    if (!rule.call.empty() && rule.call != call) out += "the call " + shown(rule.call) + ", ";
    out += shown(prefixRuleText(rule)) + "\n";
    // The line above pairs the module's prefix with the core library's rule. If the two prefixes
    // differ, the rule explains another prefix than the one shown, so the reader must be told.
    if (rule.prefix != answers.prefix)
      out += indent + std::string("the core library makes ") + shown(rule.prefix) +
             ": the loaded module is not the one orb-host was built with\n";
    if (call.find('-') != std::string::npos) {
      // A hyphenated tail is cut only off the exchange's last word.
      const std::string inLine = prefixOf(call + " 599 001");
      // For K1ABC-7 the trial text is "K1ABC-7 599 001". Nothing is printed when both readings
      // give the same prefix.
      if (inLine != answers.prefix)
        out +=
            indent +
            std::string("in a QSO line, where its report and serial follow it, the module makes ") +
            (inLine.empty() ? std::string("no prefix") : shown(inLine)) +
            ": a hyphen stays in a call that is not the exchange's last word\n";
    }
    out += pointsLines(call, answers, explanation);
    // Must stay behind the other questions about this call, as it can mark the prefix as worked in
    // the module.
    if (log) out += logLine(call, answers.prefix, *log);
    return out;
  }

 private:
  std::string prefixOf(const std::string& text) const {
    // The zeroed buffer reads as an empty string when the module writes nothing into it, and the
    // callers take an empty string to mean no prefix.
    char prefix[textCapacity + 1] = {};
    m_.PARSESTRTOCHECKATINDEX(prefixIndex_, text.c_str(), prefix, multiplierCapacity, 0);
    return prefix;
  }

  ModuleAnswers answersFor(const std::string& call) {
    ModuleAnswers answers;
    answers.prefix = prefixOf(call);
    // Low before high fixes the order of the figures on the "Points:" line.
    for (const std::optional<Band>* band : {&low_, &high_}) {
      if (!*band) continue;
      // The points of one QSO are measured as the growth of the module's running sums, so nothing
      // else may add points between the two readings. Both sums are read because the mode decides
      // which one grows: CW from 120 to 123 with PH still at 40 gives 3.
      int32_t cwBefore = 0, phBefore = 0, cwAfter = 0, phAfter = 0;
      m_.GETCWPOINTS(&cwBefore);
      m_.GETPHPOINTS(&phBefore);
      ModuleAnswers::BandPoints points{(*band)->name, band == &high_, 0, {}};
      points.messages = module_.watch(
          [&] { m_.ADDQSOPOINTS(call.c_str(), (*band)->name.c_str(), mode_.c_str(), 0); });
      // Unsigned arithmetic keeps the difference right across the wrap: from 2147483647 to
      // -2147483646 is still 3, where a signed subtraction would overflow, which is undefined.
      m_.GETCWPOINTS(&cwAfter);
      m_.GETPHPOINTS(&phAfter);
      // The module's sums wrap at 32 bits; so does their difference.
      points.points =
          static_cast<int32_t>(static_cast<uint32_t>(cwAfter) - static_cast<uint32_t>(cwBefore) +
                               static_cast<uint32_t>(phAfter) - static_cast<uint32_t>(phBefore));
      answers.points.push_back(std::move(points));
    }
    return answers;
  }

  // Whether the module counts `prefix` as worked: marking it worked does not
  // raise the multiplier count. The answer is kept per prefix, as the mark
  // itself changes the count.
  bool countedAsWorked(const std::string& call, const std::string& prefix) {
    // Suppose two calls on the command line share the prefix K1, which is not yet worked. The
    // first lookup marks it; without the kept answer the second would find the count unchanged and
    // report K1 as worked before.
    const auto known = counted_.find(prefix);
    if (known != counted_.end()) return known->second;
    int32_t before = 0, after = 0;
    m_.GETMULTCOUNTONMODE(mode_.c_str(), &before);
    // atoi takes the leading digits of the band name, and a name that starts with none gives 0,
    // the same value as when there is no low band.
    const int32_t band = low_ ? std::atoi(low_->name.c_str()) : 0;
    module_.watch([&] { m_.MARKMULTWORKED(call.c_str(), mode_.c_str(), band); });
    m_.GETMULTCOUNTONMODE(mode_.c_str(), &after);
    // An unchanged count means the prefix was there already. The answer is stored in the same step
    // that returns it.
    return counted_[prefix] = after == before;
  }

  // Null when no logged QSO brought the prefix. The pointer leads into the map and stays valid
  // while the entry is there; nothing here removes entries.
  const FirstWorked* firstWorked(const std::string& prefix) const {
    const auto found = firstWorked_.find(prefix);
    return found == firstWorked_.end() ? nullptr : &found->second;
  }

  std::string pointsLines(const std::string& call, const ModuleAnswers& answers,
                          const CallExplanation& explanation) const {
    // A band is either high or low, so a plan with at least one band fills a slot. No points at
    // all therefore means an empty plan.
    if (answers.points.empty()) return "  Points:     none: the band plan has no band\n";
    std::string out = "  Points:     ";
    // Collected apart from the main line, because the row's text and the "scored as" line have to
    // come before these notes.
    std::string notes;
    for (size_t i = 0; i < answers.points.size(); ++i) {
      const ModuleAnswers::BandPoints& points = answers.points[i];
      out += (i ? ", " : "") + std::to_string(points.points) + " on " + shown(points.band) +
             (points.high ? " (a high band)" : " (a low band)");
      const int32_t rowPoints =
          points.high ? explanation.highBandPoints : explanation.lowBandPoints;
      for (const std::string& message : points.messages)
        notes += indent + std::string("module message on ") + shown(points.band) + ": " +
                 shown(message) + "\n";
      // The points are held against the table row only when the module sent no message; otherwise
      // its message stands in place of the comparison.
      if (points.messages.empty() && points.points != rowPoints)
        notes += indent + std::string("the row gives ") + std::to_string(rowPoints) + " on " +
                 shown(points.band) +
                 ": the loaded module is not the one orb-host was built with\n";
    }
    out += ": " + rowText(explanation, core_.own()) + "\n";
    // For K1ABC_X the scored call is K1ABC, so the points belong to a shorter text than the one in
    // the heading.
    if (explanation.scoredCall != call)
      out += indent + std::string("scored as the call ") + shown(explanation.scoredCall) +
             ": the module reads a call up to its first \"_\"\n";
    return out + notes;
  }

  std::string logLine(const std::string& call, const std::string& prefix, const LogText& log) {
    // Returns before countedAsWorked, so that no mark is set for a call without a prefix.
    if (prefix.empty()) return "  Log:        no prefix, so nothing to look for in the log\n";
    const bool counted = countedAsWorked(call, prefix);
    const FirstWorked* first = firstWorked(prefix);
    const std::string where =
        first ? "line " + std::to_string(first->line) + " (" + shown(first->call) + ")" : "";
    std::string text = "  Log:        " + shown(prefix);
    // Two independent findings meet here: the module's count and the QSOs noted during the replay.
    // The first two branches are the cases where they agree, the last two where they do not. The
    // last branch is reached only with a first QSO, so its place is not empty there.
    if (counted && first)
      text += " already worked in " + shown(log.path) + ", first at " + where;
    else if (!counted && !first)
      text += " not yet worked in " + shown(log.path);
    else if (counted)
      text += " counted as worked by the module, but no QSO of " + shown(log.path) +
              " that it logged brought it";
    else
      text += " not counted by the module, although " + where + " brought it";
    return text + "\n";
  }

  LoadedModule& module_;
  const ModuleExports& m_;
  const CallExplainer& core_;
  std::string mode_;
  int32_t prefixIndex_ = 0;
  // Either may be empty. countedAsWorked passes band 0 when there is no low band.
  std::optional<Band> low_, high_;
  // Keyed without regard to case, as is the map below, so the same prefix in other letter case
  // finds the same entry.
  std::map<std::string, FirstWorked, text::LessIgnoreCase> firstWorked_;
  std::map<std::string, bool, text::LessIgnoreCase> counted_;
};

// The sent call of the log's first QSO, or "".
std::string firstSentCall(std::string_view text) {
  LogLineReader reader(text);
  LogLine line;
  while (reader.next(line))
    if (line.kind == LogLine::Kind::Qso) return line.qso.sentCall;
  return {};
}

// The own call: --call, else the log's own, else the bundled demo's.
std::string chooseOwnCall(const HostContext& context, const std::optional<std::string>& given,
                          const std::optional<LogText>& log) {
  // An empty --call is an error and does not fall back to the log, so a mistyped command does not
  // quietly get another own call.
  if (given) {
    if (given->empty()) throw UserError("--call needs the own call");
    return *given;
  }
  // The call in the log's header goes before the one sent in its first QSO. A log with neither
  // falls through to the sample log.
  if (log && !log->overview.headerCall.empty()) return log->overview.headerCall;
  if (log)
    if (const std::string sent = firstSentCall(log->text); !sent.empty()) return sent;
  const std::string demoLog = context.dataPath("sample-log-cw.cbr");
  std::string call;
  // The file is tested before it is read, so a missing sample log leads to the message below,
  // which tells the user what to give.
  if (!context.dataDir.empty() && platform::current().canOpenForReading(demoLog))
    call = overviewOf(readLogText(demoLog)).headerCall;
  if (call.empty())
    throw UserError(
        "explain needs the own call: give it with --call OWN (the default, the own "
        "call of the bundled sample log, cannot be read)");
  return call;
}

// Filled by the parser. An option left out and one given as empty text look the same here, so
// runExplain asks the command line which options were given.
struct ExplainArguments {
  std::string contest, call, log;
  std::vector<std::string> calls;
};

constexpr CommandHelp explainHelp = {
    .usage = "usage: orb-host explain [--contest FILE] [--call OWN] [--log LOG] CALL...\n",
    .before =
        "\n"
        "Says for each CALL why it gets its country, continent, multiplier and\n"
        "points: the entry of the country file that decided it (an exact call\n"
        "=CALL or a prefix, with its file and line) and every other entry that\n"
        "matched; the country and where its continent comes from (the country's\n"
        "record or the entry's own {XX}); the contest prefix the module derives and\n"
        "the rule that made it; the points the module gives on the first low and\n"
        "the first high band of the band plan against OWN, with the row of the\n"
        "points table. With --log, the log is replayed first and each prefix is\n"
        "looked for in it: whether the module counts it as worked, and the line of\n"
        "the QSO that first brought it.\n"
        "OWN is by default the log's own call, else the own call of the bundled\n"
        "sample log. Exit status 2 when a CALL is no call sign, the own call has no\n"
        "country, the contest loaded with problems or the log had problems.\n",
};

// Ties each option to a field of `given`, which the line fills when it parses, so `given` must
// outlive it. The command table below passes this function to helpOf as well, so help and parsing
// share one list of options.
CommandLine explainLine(ExplainArguments& given) {
  CommandLine line("explain", explainHelp);
  line.text("--contest", "FILE", given.contest);
  line.call("--call", "OWN", given.call);
  line.text("--log", "LOG", given.log);
  line.arguments(given.calls);
  return line;
}

}  // namespace

int runExplain(HostContext& context, const std::vector<std::string>& args) {
  ExplainArguments given;
  CommandLine line = explainLine(given);
  line.parse(args);
  const std::vector<std::string>& calls = given.calls;
  // Checked before the contest is opened, so a command without calls ends without touching the
  // module.
  if (calls.empty()) throw UserError("explain needs at least one CALL");
  const std::string definition = context.readableDefinition(given.contest);
  std::optional<LogText> log;
  if (line.given("--log")) log = readLogForReplay(given.log);
  const std::string ownCall =
      chooseOwnCall(context, line.given("--call") ? std::optional(given.call) : std::nullopt, log);

  LoadedModule& module = *context.module;
  const ModuleExports& m = module.exports();
  OpenContest contest(module, definition);
  if (!contest.ok())
    throw UserError("the module could not open the contest definition " + definition);
  // What the core library's tables say, against the same definition and own call.
  const CallExplainer core(*context.platform, definition, ownCall);
  // The first mode the module lists is used for the trial QSOs and the multiplier count, and "CW"
  // stands in when it lists none.
  const std::vector<std::string> modes = readList(m.NUMMODES, m.MODEATINDEX);
  Explainer explainer(module, core, readBands(m), modes.empty() ? "CW" : modes.front());

  std::optional<ReplayResult> replay;
  if (log) {
    // The replay reports each outcome to the Explainer through this callback, which fills the list
    // of first QSOs that logLine later looks in.
    Replay logReplay(module, ownCall, {},
                     [&](const QsoOutcome& outcome) { explainer.noteWorked(outcome); });
    replayLogText(logReplay, *log);
    replay = logReplay.finish();
  }
  // The replay sets the own call at its first QSO.
  if (!log || log->overview.modes.total() == 0)
    module.watch([&] { m.UPDATESENTCALL(ownCall.c_str()); });

  std::string out = "Contest: " + shown(definitionValue(definition, "CONTEST_NAME")) + " (" +
                    shown(context.shownDefinition(definition)) + ")\n";
  if (!contest.messages().empty()) {
    out += "Load problems: " + std::to_string(contest.messages().size()) + "\n";
    for (const std::string& message : contest.messages()) out += "  " + shown(message) + "\n";
  }
  const OwnStation& own = core.own();
  out += "Own call: " + shown(ownCall) + ": ";
  // Three states are told apart: no base call at all, a call with a country, and a valid call that
  // no entry matches. The first and the last both leave `found` unset and so count as a problem
  // below.
  if (own.baseCall.empty()) {
    out += "not a call sign, so the module keeps no own call and knows no own country\n";
  } else if (own.found) {
    // The module may keep a shorter call than the one given; the difference is shown because the
    // country is worked out from what was given or kept.
    if (own.baseCall != ownCall) out += "kept as " + shown(own.baseCall) + ", ";
    out += "country " + shown(own.country);
    if (own.record)
      out += " (" + shown(own.record->name) + ", record at " + where(own.record->place) + ")";
    out += ", continent " + continentText(own.continent) + "\n";
    if (own.givenCall.find('/') != std::string::npos)
      out += "  Placed by:  " +
             (own.byBaseCall ? "the base call " + shown(own.baseCall) + ", as " +
                                   shown(own.givenCall) + " finds no country"
                             : placementText(own.placement)) +
             "\n";
  } else {
    out += "no entry of the prefix data matches it, so its country and continent are unknown\n";
  }
  if (replay) {
    // Read before any call is explained, because those lookups mark prefixes as worked and would
    // raise the count beyond what the log brought.
    int32_t multipliers = 0;
    m.GETMULTCOUNTONMODE(modes.empty() ? "CW" : modes.front().c_str(), &multipliers);
    out += "Log: " + shown(log->path) + ": " + std::to_string(replay->qsoLines) +
           " QSO lines replayed, " + std::to_string(multipliers) + " multipliers worked";
    if (!replay->refusals.empty() || !replay->malformed.empty())
      out += ", " + std::to_string(replay->refusals.size()) + " refused, " +
             std::to_string(replay->malformed.size()) + " malformed (orb-host score lists them)";
    out += "\n";
  }
  bool problems = !contest.messages().empty() || !own.found;
  if (replay) {
    // The load messages are put into the replay's result before hasProblems judges it.
    replay->loadProblems = contest.messages();
    problems = problems || hasProblems(*replay);
  }
  // The calls are explained in the order given, and each can raise the shared flag.
  for (const std::string& call : calls) out += "\n" + explainer.explain(call, log, problems);
  // The report is written in one piece at the end, so an error thrown on the way leaves no half
  // report on standard output.
  writeStandardOutput(out);
  return problems ? exitProblems : 0;
}

const Command explainCommand = {"explain", "say why calls get their country, multiplier and points",
                                helpOf<ExplainArguments, explainLine>, runExplain};

}  // namespace orb::host
