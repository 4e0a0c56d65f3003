/*
 * Picks the contest definition for a log and words the warnings for a log that does not suit it.
 * chooseContest works from the QSO counts before a contest is open; contestMode and the two
 * functions built on it ask the module, so they need the contest open. The warnings come back as
 * text, empty when there is nothing to say.
 */
#include "logs/contest_choice.h"

#include "base/options.h"
#include "module/module_api.h"
#include "text/ascii.h"

namespace orb::host {

namespace {

std::string modeName(bool phone) { return phone ? "phone" : "CW"; }

}  // namespace

ContestChoice chooseContest(const HostContext& context, const std::string& given,
                            const ModeCounts& modes) {
  if (!given.empty()) return {context.readableDefinition(given), false};
  // Three of each is an error, but none of either is not: it goes on to the CW default below.
  if (modes.cw == modes.phone && modes.cw > 0)
    throw UserError("the log has as many CW as phone QSOs (" + std::to_string(modes.cw) +
                    " each): name the contest with --contest");
  if (modes.phone <= modes.cw) return {context.readableDefinition(""), true};
  // Without a data folder, readableDefinition("") says so.
  if (context.dataDir.empty()) context.readableDefinition("");
  return {context.readableDefinition(context.dataPath("contests/ORB-SSB.def")), true};
}

std::string otherContestWarning(const std::string& logContest, const std::string& shortName) {
  // Blanks around the name are cut: in "  ORB-CW " the first character is at 2 and the last at 7,
  // giving 7 + 1 - 2 = 6 characters.
  const size_t first = logContest.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::string named =
      logContest.substr(first, logContest.find_last_not_of(" \t") + 1 - first);
  if (text::equalsIgnoreCase(named, shortName)) return {};
  return "its CONTEST: line names " + named + ", not " + shortName +
         ", the contest it is scored as";
}

std::string contestMode(const ModuleExports& module) {
  char mode[textCapacity + 1] = {};
  module.MODEATINDEX(0, mode, textCapacity);
  return mode;
}

std::string modeMismatch(const ModuleExports& module, const ModeCounts& modes) {
  const bool phoneContest = contestMode(module) != "CW";
  const int matching = phoneContest ? modes.phone : modes.cw;
  // One QSO of the right mode is enough for no warning; qsosOfOtherMode counts the rest.
  if (modes.total() == 0 || matching > 0) return {};
  return "its " + std::to_string(modes.total()) + " QSO" +
         (modes.total() == 1 ? " is a " : "s are all ") + modeName(!phoneContest) + " QSO" +
         (modes.total() == 1 ? "" : "s") + ", and this contest scores " + modeName(phoneContest) +
         " QSOs only";
}

int qsosOfOtherMode(const ModuleExports& module, const ModeCounts& modes) {
  // As in modeMismatch, a mode other than "CW" is taken as phone.
  return contestMode(module) != "CW" ? modes.cw : modes.phone;
}

}  // namespace orb::host
