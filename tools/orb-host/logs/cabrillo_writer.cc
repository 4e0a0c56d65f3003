/*
 * Builds the text of a Cabrillo log from a replayed input log: first the head, then one line at a
 * time. The choose functions settle the categories and the own call, looking at the command line
 * before the log itself, and keptHeaderLines picks what is copied; cabrilloHead turns these into
 * text. CabrilloQsoLines works during the replay and carries one piece of state between calls, the
 * stored line given to logged(), which the next call of line() uses up. So logged() has to come
 * before line() for the same QSO. Input that settles nothing ends in a UserError that tells the
 * user what to give.
 */
#include "logs/cabrillo_writer.h"

#include <set>

#include "logs/logged_reports.h"
#include "text/ascii.h"

#ifndef ORB_HOST_VERSION
// Has to be a string literal, since cabrilloHead joins it to its neighbours at compile time.
#define ORB_HOST_VERSION "0"
#endif

namespace orb::host {

namespace {

// Both exports are set or both are null; chooseCategories tests `count` alone before it uses the
// two.
struct CategoryKind {
  const char* tag;
  const char* option;
  // The contest's list through its count and entry exports; null for a
  // category the contest has no list of.
  CountExport ModuleExports::*count;
  EntryExport ModuleExports::*entry;
};

// The order here is the order of the category lines in the written head.
const CategoryKind categoryKinds[] = {
    {"CATEGORY-OPERATOR", "category-operator", &ModuleExports::NUMOPCLASSES,
     &ModuleExports::OPCLASSATINDEX},
    {"CATEGORY-BAND", "category-band", &ModuleExports::NUMBANDCLASSES,
     &ModuleExports::BANDCLASSATINDEX},
    {"CATEGORY-MODE", "category-mode", &ModuleExports::NUMMODECLASSES,
     &ModuleExports::MODECLASSATINDEX},
    {"CATEGORY-POWER", "category-power", &ModuleExports::NUMPOWERCLASSES,
     &ModuleExports::POWERCLASSATINDEX},
    {"CATEGORY-TRANSMITTER", "category-transmitter", nullptr, nullptr},
};

// The transmitter categories of the Cabrillo format; no contest lists them.
const std::vector<std::string> transmitterCategories = {"ONE", "TWO", "LIMITED", "UNLIMITED",
                                                        "SWL"};

// Tags orb-host writes itself; everything else of an input header is kept.
const char* const writtenTags[] = {
    "START-OF-LOG",
    "END-OF-LOG",
    "CREATED-BY",
    "CONTEST",
    "CALLSIGN",
    "CLAIMED-SCORE",
    "QSO",
    "X-QSO",
    "CATEGORY-OPERATOR",
    "CATEGORY-BAND",
    "CATEGORY-MODE",
    "CATEGORY-POWER",
    "CATEGORY-TRANSMITTER",
};

// For the list at the end of an error message, where an empty one reads "none".
std::string joined(const std::vector<std::string>& texts) {
  std::string list;
  for (const std::string& text : texts) list += (list.empty() ? "" : ", ") + text;
  return list.empty() ? "none" : list;
}

// Blanks put in front of `text` until it has `width` characters.
std::string rightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Blanks put after `text` until it has `width` characters.
std::string padded(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// A blank is added only when the line does not end in one, so the column never sticks to the
// exchange and no second blank appears.
std::string withTransmitter(std::string line, const std::string& transmitter) {
  if (transmitter.empty()) return line;
  if (!line.empty() && line.back() != ' ') line += ' ';
  return line + transmitter;
}

}  // namespace

// There is no early exit, so of several lines with the tag the last one counts.
std::string categoryValue(const HeaderLines& categories, const std::string& tag) {
  std::string value;
  for (const auto& [name, text] : categories)
    if (name == tag) value = text;
  return value;
}

// Goes through categoryKinds once and adds at most one line for each kind. With "20m" in the log's
// header and "20M" in the contest's list, the line written is CATEGORY-BAND: 20M.
HeaderLines chooseCategories(const ModuleExports& module, const GivenOptions& given,
                             const HeaderLines& logHeader, const std::string& logPath) {
  HeaderLines categories;
  for (const CategoryKind& kind : categoryKinds) {
    const bool contestList = kind.count != nullptr;
    const std::vector<std::string> offered =
        contestList ? readList(module.*kind.count, module.*kind.entry) : transmitterCategories;
    const auto option = given.find(kind.option);
    const bool fromOption = option != given.end();
    const std::string wanted = fromOption ? option->second : categoryValue(logHeader, kind.tag);
    // An empty header value counts as not given and takes the default. An option given as empty
    // text goes on to the check instead and is refused there.
    if (wanted.empty() && !fromOption) {
      // Not given: the contest's first entry; a transmitter only when given.
      if (contestList) categories.emplace_back(kind.tag, offered.empty() ? "" : offered.front());
      continue;
    }
    // A contest without a list of the kind has nothing to check against.
    std::string value = offered.empty() ? wanted : std::string();
    for (const std::string& entry : offered)
      if (text::equalsIgnoreCase(entry, wanted)) value = entry;
    // Empty when no entry matched, or when an empty option met a contest without a list; the
    // message then ends in "(none)".
    if (value.empty()) {
      const std::string given = fromOption
                                    ? "--" + std::string(kind.option) + " " + wanted
                                    : std::string(kind.tag) + ": " + wanted + " of " + logPath;
      throw UserError(given + " is not " +
                      (contestList ? "offered by the contest" : "a Cabrillo category") + " (" +
                      joined(offered) + ")");
    }
    categories.emplace_back(kind.tag, value);
  }
  return categories;
}

// The result points into `plan`, so it is valid only as long as that vector lives and is not
// changed.
const Band* bandOfCategory(const std::vector<Band>& plan, const std::string& value) {
  for (const Band& band : plan)
    if (text::equalsIgnoreCase(value, band.name) || text::equalsIgnoreCase(value, band.name + "M"))
      return &band;
  return nullptr;
}

namespace {

// The sent calls of the log's QSOs, told apart without regard to case.
std::set<std::string, text::LessIgnoreCase> sentCallsOf(std::string_view text) {
  // The set keeps the spelling it meets first, and chooseCallsign returns that one when it is the
  // only call.
  std::set<std::string, text::LessIgnoreCase> sent;
  LogLineReader reader(text);
  LogLine line;
  while (reader.next(line))
    if (line.kind == LogLine::Kind::Qso) sent.insert(line.qso.sentCall);
  return sent;
}

}  // namespace

std::string chooseCallsign(const GivenOptions& given, const LogText& log) {
  const auto blank = [](const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
  };
  // An option that is present decides alone: a blank one is an error and does not fall back to the
  // log. The call is returned as given, without trimming.
  if (const auto option = given.find("call"); option != given.end()) {
    const std::string& call = option->second;
    if (blank(call)) throw UserError("--call needs the own call, not an empty text");
    return call;
  }
  // Whether the line exists is asked apart from its value, so that an empty CALLSIGN line gets its
  // own message and the sent calls are not consulted.
  bool hasLine = false;
  for (const auto& [tag, value] : log.overview.header) hasLine = hasLine || tag == "CALLSIGN";
  if (hasLine) {
    if (blank(log.overview.headerCall))
      throw UserError("the CALLSIGN line of " + log.path +
                      " is empty; give the own call with --call CALL");
    return log.overview.headerCall;
  }
  const std::set<std::string, text::LessIgnoreCase> sent = sentCallsOf(log.text);
  // No QSOs at all, or a single shared call that is blank, also end in the error below, then
  // without the part about different calls.
  if (sent.size() == 1 && !blank(*sent.begin())) return *sent.begin();
  throw UserError(log.path + " has no CALLSIGN line" +
                  (sent.size() > 1
                       ? " and its QSOs send " + std::to_string(sent.size()) + " different calls"
                       : std::string()) +
                  "; give the own call with --call CALL");
}

// Tags are compared with their letter case. Lines that are kept stay in file order, repeated tags
// included.
HeaderLines keptHeaderLines(const HeaderLines& logHeader) {
  HeaderLines kept;
  for (const auto& [tag, value] : logHeader) {
    bool written = false;
    for (const char* own : writtenTags) written = written || tag == own;
    if (!written) kept.emplace_back(tag, value);
  }
  return kept;
}

std::string withControlsAsBlanks(std::string line) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
  // blanked too. One blank replaces one character, so the columns do not move.
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return line;
}

// The widths are minimums: 7005 kHz becomes " 7005" and a report of "59" becomes " 59", while a
// longer field is never cut and pushes the rest to the right.
std::string qsoLineFromFields(const LogQso& qso) {
  std::string line = "QSO: " + rightAligned(std::to_string(qso.khz), 5) + " " + qso.mode + " " +
                     qso.date + " " + qso.time + " " + padded(qso.sentCall, 10) + " " +
                     rightAligned(qso.sentRst, 3) + " " + rightAligned(qso.sentExchange, 4) + " " +
                     padded(qso.receivedCall, 10) + " " + rightAligned(qso.receivedRst, 3) + " " +
                     rightAligned(qso.receivedExchange, 5);
  return withTransmitter(line, qso.transmitter);
}

void CabrilloQsoLines::put(std::string line) {
  // Done before the line end is added, because a newline is itself a control character and would
  // become a blank.
  line = withControlsAsBlanks(std::move(line));
  line += '\n';
  write_(line);
}

void CabrilloQsoLines::line(const LogLine& line) {
  // Taken and cleared whatever the kind of line, so a stored line can never be used for a later
  // QSO.
  const bool stored = hasStored_;
  hasStored_ = false;
  switch (line.kind) {
    case LogLine::Kind::Qso: {
      const LogQso& qso = line.qso;
      // Zeroed, so that a refused QSO and one the module leaves unconverted both show as an empty
      // text. The extra byte lies beyond the capacity told to the module.
      char buffer[textCapacity + 1] = {};
      if (stored) {
        const std::string asLogged = withLoggedFields(stored_, qso);
        module_.LOGVIEWTOCABRILLOLINE(asLogged.c_str(), buffer, textCapacity);
      }
      // A stored line the module does not convert still is a QSO of the log.
      if (buffer[0] == '\0') {
        // The transmitter column is already added by qsoLineFromFields; only the module's line
        // below needs it put on.
        put(qsoLineFromFields(qso));
        ++fromInput;
      } else {
        put(withTransmitter(buffer, qso.transmitter));
        ++fromModule;
      }
      break;
    }
    case LogLine::Kind::Malformed:
      // Other malformed lines are dropped and not counted.
      if (!line.malformed.qsoLine) break;
      put(line.malformed.text);
      ++asWritten;
      break;
    case LogLine::Kind::Header:
      // An X-QSO line stays one, where it stood.
      if (line.tag == "X-QSO") put("X-QSO: " + line.value);
      break;
    case LogLine::Kind::Blank:
      break;
  }
}

// Ends after the kept lines and leaves out END-OF-LOG, since the QSO lines still have to follow.
std::string cabrilloHead(const CabrilloHeader& header) {
  std::string out = "START-OF-LOG: 3.0\n";
  out += "CREATED-BY: orb-host " ORB_HOST_VERSION "\n";
  out += "CONTEST: " + header.contest + "\n";
  out += "CALLSIGN: " + header.callsign + "\n";
  for (const auto& [tag, value] : header.categories) out += tag + ": " + value + "\n";
  out += "CLAIMED-SCORE: " + std::to_string(header.claimedScore) + "\n";
  // Blanked before the line end is joined on, for the same reason as in put().
  for (const auto& [tag, value] : header.kept)
    out += withControlsAsBlanks(tag + ": " + value) + "\n";
  return out;
}

}  // namespace orb::host
