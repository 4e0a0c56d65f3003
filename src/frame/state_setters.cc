/*
 * Writes single fields of the module state, cutting the texts to their field capacity, and derives
 * the next serial from the QSO counter.
 */
#include "frame/state_setters.h"

#include "text/words.h"

namespace orb::frame {

using text::copyBounded;

// Fills shortName, the text contestMode searches; contestName stays untouched.
void setContestName(ModuleState& state, std::string_view name) {
  state.shortName = copyBounded(name, capacity::shortName);
}

void setOperatorClass(ModuleState& state, std::string_view operatorClass) {
  state.operatorClass = copyBounded(operatorClass, capacity::operatorClass);
}

void setOperatorPosition(ModuleState& state, std::string_view position) {
  state.station.operatorPosition = copyBounded(position, qso::capacity::operatorPosition);
}

void setOperatorId(ModuleState& state, std::string_view id) {
  const std::string stored = copyBounded(id, qso::capacity::operatorId);
  // The blank test reads the whole id, not the cut one: 12 blanks followed by "A" store the
  // blanks, not "Unknown".
  state.station.operatorId =
      text::removeBlanks(copyBounded(id, static_cast<int>(id.size()))).empty()
          ? std::string("Unknown")
          : stored;
}

void setLogFileName(ModuleState& state, std::string_view path) {
  state.logFileName = copyBounded(path, capacity::path);
}

void initQsoIdNumber(ModuleState& state) {
  state.station.qsoIdNumber = 1;
  state.station.qsoNumber = 0;
}

// Right after initQsoIdNumber the counter is 0, so this gives 1.
int32_t nextSerialNumber(const ModuleState& state) {
  return state.station.qsoNumber > 0 ? state.station.qsoNumber : 1;
}

}  // namespace orb::frame
