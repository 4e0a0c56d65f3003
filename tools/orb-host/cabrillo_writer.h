// The Cabrillo 3.0 log orb-host writes: header, the module's QSO lines,
// END-OF-LOG.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "log_reader.h"
#include "module_exports.h"
#include "options.h"

namespace orb::host {

struct CabrilloHeader {
  std::string contest, callsign;
  // CATEGORY-OPERATOR, -BAND, -MODE, -POWER in this order, as tag and value.
  std::vector<std::pair<std::string, std::string>> categories;
  int32_t claimedScore = 0;
  std::vector<std::pair<std::string, std::string>> kept;  // other lines of the input header
};

// The four categories: from the option when given (it must be one the
// contest offers), else from the log's header, else the contest's first.
std::vector<std::pair<std::string, std::string>> chooseCategories(const ModuleExports& module,
                                                                  const Arguments& arguments,
                                                                  const LogFile& log);

// The header lines of a Cabrillo input that orb-host copies unchanged: all
// but the ones it writes itself.
std::vector<std::pair<std::string, std::string>> keptHeaderLines(const LogFile& log);

// The whole log; every module QSO line is converted with
// LOGVIEWTOCABRILLOLINE.
std::string cabrilloLog(const ModuleExports& module, const CabrilloHeader& header,
                        const std::vector<std::string>& qsoLines);

}  // namespace orb::host
