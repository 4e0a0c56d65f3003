// Logging one QSO: the checks of the sent and received exchange, the
// multiplier, and the three lines handed back to the host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qso/station.h"
#include "text/composed_text.h"

namespace orb::mult {
struct MultiplierData;
}
namespace orb::platform {
class Platform;
}

namespace orb::qso {

// The sent text's two parts, as views into it: the exchange before the
// first ":" (at most 100 characters) and the date and time after it (at
// most 15). Runs of ":" count as one; a leading ":" is skipped.
struct SentText {
  std::string_view exchange;
  std::string_view dateTime;
};
SentText splitSentText(std::string_view text);

inline constexpr std::string_view logFileMark = ";LOG_";

// Every line LOGQSO composes fits 160 characters.
using ComposedLine = text::ComposedText<160>;
using text::UpperCased;

struct LoggedQso {
  LoggedQso() {}              // leaves the lines' inline storage unwritten
  ComposedLine logFileLine;   // ";LOG_" and the QSO line
  ComposedLine dupeInfoLine;  // band, mode, call_band, report
  // The line the host stores in its log.
  std::string_view qsoLine() const { return logFileLine.view().substr(logFileMark.size()); }
};

// The lines of a logged QSO, or none: what an optional gives, without the
// clearing of the lines' storage that std::optional does on construction.
class LogQsoResult {
 public:
  explicit operator bool() const { return logged_; }
  const LoggedQso* operator->() const { return &qso_; }
  const LoggedQso& operator*() const { return qso_; }
  // Marks the result logged and gives its lines to be composed.
  LoggedQso& emplace() {
    logged_ = true;
    return qso_;
  }

 private:
  LoggedQso qso_;
  bool logged_ = false;
};

// Checks both exchanges (showing the message of the first failing check),
// marks the multiplier unless `skipMultCheck`, composes the lines and
// advances the counters. A call that fails changes nothing and returns
// nothing. The lines are whole: the host buffer's capacity cuts them.
LogQsoResult logQso(Station& station, mult::MultiplierData& multipliers,
                    platform::Platform& platform, std::string_view sentText,
                    std::string_view receivedText, bool skipMultCheck);

}  // namespace orb::qso
