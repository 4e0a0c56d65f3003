// The module-wide state: contest texts, own-station fields, file names,
// counters, the current radio parameters and the frame's own lists.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qso/radio.h"

namespace orb::frame {

// Capacities of the text fields, in characters.
namespace capacity {
inline constexpr int contestName = 100;
inline constexpr int shortName = 50;
inline constexpr int sponsor = 50;
inline constexpr int path = 260;
inline constexpr int contestStartText = 20;
inline constexpr int webAddress = 100;
inline constexpr int operatorClass = 99;
inline constexpr int operatorPosition = 1;
inline constexpr int operatorId = 12;
inline constexpr int ownCall = 12;
}  // namespace capacity

// The six web addresses, in the order the definition keys fill them.
enum WebAddress { RulesCw, RulesSsb, RecordsCw, RecordsSsb, TipsCw, TipsSsb, WebAddressCount };

// Operator, mode, band and power category lists.
enum Category { OperatorClasses, ModeClasses, BandClasses, PowerClasses, CategoryCount };
using CategoryLists = std::array<std::vector<std::string>, CategoryCount>;

struct ModuleState {
  std::string contestName;
  std::string shortName;
  std::string sponsor;
  std::string logsSubdirectory;
  std::string contestStartText;
  std::array<std::string, WebAddressCount> webAddresses;
  std::string operatorClass;
  std::string operatorPosition;
  std::string operatorId = "Unknown";
  std::string ownCall;        // the base call sign, or empty; set with the next
  std::string ownCallPadded;  // ownCall with blanks to 10 characters
  std::string logFileName;
  std::string callDataFileName;
  std::string adifTagFileName;
  std::string dllFileName;
  std::string sponsorLogoFileName;
  int32_t qsoIdNumber = 1;
  int32_t qsoNumber = 0;
  int32_t lastLoggedSerial = 0;
  qso::RadioParams radio;
  qso::LoggedRadioWords loggedRadioWords;                    // of `radio`, for LOGQSO
  std::optional<CategoryLists> categories;                   // absent until an open builds them
  std::optional<std::vector<std::string>> contestMenuItems;  // absent until an open builds them
};

}  // namespace orb::frame
