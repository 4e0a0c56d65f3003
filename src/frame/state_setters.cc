#include "frame/state_setters.h"

#include "mult/text_utils.h"

namespace orb::frame {

using mult::copyBounded;

void setContestName(ModuleState& state, std::string_view name) {
  state.shortName = copyBounded(name, capacity::shortName);
}

void setOperatorClass(ModuleState& state, std::string_view operatorClass) {
  state.operatorClass = copyBounded(operatorClass, capacity::operatorClass);
}

void setOperatorPosition(ModuleState& state, std::string_view position) {
  state.operatorPosition = copyBounded(position, capacity::operatorPosition);
}

void setOperatorId(ModuleState& state, std::string_view id) {
  const std::string stored = copyBounded(id, capacity::operatorId);
  state.operatorId = mult::removeBlanks(copyBounded(id, static_cast<int>(id.size()))).empty()
                         ? std::string("Unknown")
                         : stored;
}

void setLogFileName(ModuleState& state, std::string_view path) {
  state.logFileName = copyBounded(path, capacity::path);
}

void initQsoIdNumber(ModuleState& state) {
  state.qsoIdNumber = 1;
  state.qsoNumber = 0;
}

int32_t nextSerialNumber(const ModuleState& state) {
  return state.qsoNumber > 0 ? state.qsoNumber : 1;
}

}  // namespace orb::frame
