// The simple setters and getters of the module state.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/module_state.h"

namespace orb::frame {

void setContestName(ModuleState& state, std::string_view name);
void setOperatorClass(ModuleState& state, std::string_view operatorClass);
void setOperatorPosition(ModuleState& state, std::string_view position);
// Stored unchanged, at most 12 characters; a text of nothing but blanks,
// tabs, line feeds and carriage returns stores "Unknown".
void setOperatorId(ModuleState& state, std::string_view id);
void setLogFileName(ModuleState& state, std::string_view path);
void initQsoIdNumber(ModuleState& state);
// The serial the host offers next: qsoNumber when above 0, else 1.
int32_t nextSerialNumber(const ModuleState& state);

}  // namespace orb::frame
