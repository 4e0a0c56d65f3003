// The module-wide state: contest texts, the own station, file names and
// the frame's own lists.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qso/station.h"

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
  std::string logFileName;
  std::string callDataFileName;
  std::string adifTagFileName;
  std::string dllFileName;
  std::string sponsorLogoFileName;
  qso::Station station;                     // own call, operator, QSO counters and radio
  std::optional<CategoryLists> categories;  // absent until an open builds them
  std::optional<std::vector<std::string>> contestMenuItems;  // absent until an open builds them
};

}  // namespace orb::frame
