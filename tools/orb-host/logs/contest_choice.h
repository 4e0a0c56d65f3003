// Which bundled contest a log is scored with, and whether a log's QSOs are
// of the mode its contest scores: the CW edition counts only CW QSOs, the
// SSB edition only phone QSOs, so a log of the other mode would score 0.
#pragma once

#include <string>

#include "logs/log_reader.h"
#include "module/host_context.h"
#include "module/module_exports.h"

namespace orb::host {

struct ContestChoice {
  std::string definition;  // the full path of the definition file
  bool fromLog = false;    // chosen by the log's QSOs, not given
};

// The definition `given` (--contest) when it is not empty; else the bundled
// one the log's QSOs choose: ORB-SSB.def when most are phone QSOs, else
// ORB-CW.def (also for a log without QSOs). Throws UserError for a log with
// as many QSOs of each mode, and when the definition cannot be read.
ContestChoice chooseContest(const HostContext& context, const std::string& given,
                            const ModeCounts& modes);

// For a log whose CONTEST: line (`logContest`) names another contest than
// the one it is scored as (`shortName`, the definition's CONTEST_SHORTNAME):
// "its CONTEST: line names CQ-WW-CW, not ORB-CW, the contest it is scored
// as". "" when it names that one (in any letter case) or none.
std::string otherContestWarning(const std::string& logContest, const std::string& shortName);

// The mode the open contest scores, as the module names it: "CW" or "PH".
std::string contestMode(const ModuleExports& module);

// Empty when the log has QSOs of the open contest's mode (or none at all);
// else why it does not match, e.g. "its 12 QSOs are all phone QSOs, and
// this contest scores CW QSOs only".
std::string modeMismatch(const ModuleExports& module, const ModeCounts& modes);

// How many of the log's QSOs are of the mode the open contest does not score.
int qsosOfOtherMode(const ModuleExports& module, const ModeCounts& modes);

}  // namespace orb::host
