// The Cabrillo 3.0 log orb-host writes: header, one QSO line for every QSO
// line of the input in its order, END-OF-LOG.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/options.h"
#include "logs/log_reader.h"
#include "logs/replay.h"
#include "module/module_api.h"

namespace orb::host {

using HeaderLines = std::vector<std::pair<std::string, std::string>>;
// The options given on the command line, by name ("call", "category-band"),
// with their values.
using GivenOptions = std::map<std::string, std::string>;

struct CabrilloHeader {
  std::string contest, callsign;
  // CATEGORY-OPERATOR, -BAND, -MODE, -POWER in this order, then
  // CATEGORY-TRANSMITTER when the log or an option gives it; tag and value.
  HeaderLines categories;
  int32_t claimedScore = 0;
  HeaderLines kept;  // other lines of the input header
};

// The categories. Each comes from its option when given, else from the
// log's header (`logHeader` of the log the user named `logPath`), else (but
// the transmitter) it is the contest's first entry. A value must be one the
// contest's list offers (the transmitter: one of Cabrillo's), in any letter
// case; it is written as the list spells it. A contest without a list of
// the kind takes the value unchecked.
// Throws UserError naming the value, where it came from and the list.
HeaderLines chooseCategories(const ModuleExports& module, const GivenOptions& given,
                             const HeaderLines& logHeader, const std::string& logPath);

// The value of a header tag (the last line of it), or "".
std::string categoryValue(const HeaderLines& categories, const std::string& tag);

// The band of the plan a CATEGORY-BAND value names ("20M" or "20" for the
// band "20"), or null: "ALL", or a value naming no band of the plan.
const Band* bandOfCategory(const std::vector<Band>& plan, const std::string& value);

// The own call for CALLSIGN: --call, else the log's CALLSIGN line, else the
// sent call that every QSO of a log without that line shares. Throws
// UserError for an empty one, or when none can be told.
std::string chooseCallsign(const GivenOptions& given, const LogText& log);

// The header lines of a Cabrillo input that orb-host copies unchanged: all
// but the ones it writes itself.
HeaderLines keptHeaderLines(const HeaderLines& logHeader);

// The Cabrillo QSO lines of a log, one for each QSO line of it in its
// order, made while the log is replayed and handed to `write` (each with
// its line end): a QSO the module logged from its stored line (with the
// reports as the log holds them), a refused one from the fields of the log,
// a malformed one as it stands; each X-QSO line of the log as it stands, in
// its place. A transmitter-ID column of the log is kept.
class CabrilloQsoLines {
 public:
  CabrilloQsoLines(const ModuleExports& module, std::function<void(std::string_view)> write)
      : module_(module), write_(std::move(write)) {}

  // The stored line LOGQSO returned for the QSO being replayed.
  void logged(const std::string& qsoLine) {
    stored_ = qsoLine;
    hasStored_ = true;
  }
  // A line of the log once the replay has dealt with it.
  void line(const LogLine& line);

  int fromModule = 0;  // converted with LOGVIEWTOCABRILLOLINE
  int fromInput = 0;   // refused QSOs, written from the log's fields
  int asWritten = 0;   // malformed QSO lines, copied as they stand

 private:
  void put(std::string line);

  const ModuleExports& module_;
  std::function<void(std::string_view)> write_;
  std::string stored_;
  bool hasStored_ = false;
};

// `line` with its control characters (below 32, and 127) as blanks: what a
// log holds of them (an escape sequence in a call) is no text of a Cabrillo
// file, and a reader takes them for the blanks between words.
std::string withControlsAsBlanks(std::string line);

// A QSO of the log as a Cabrillo QSO line, in the module's column layout.
std::string qsoLineFromFields(const LogQso& qso);

// The log's lines before its QSO lines, and the line that ends it.
std::string cabrilloHead(const CabrilloHeader& header);
inline constexpr std::string_view cabrilloEnd = "END-OF-LOG:\n";

}  // namespace orb::host
