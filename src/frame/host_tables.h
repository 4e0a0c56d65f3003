// The lists the host builds parts of its user interface from: categories,
// modes, log-view columns and message symbols.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/module_state.h"

namespace orb::frame {

// Count and entry of a category list; an absent list counts as empty and an
// index out of range gives the empty text.
int32_t categoryCount(const ModuleState& state, Category list);
std::string categoryAt(const ModuleState& state, Category list, int32_t index);

// "CW" when the short name contains "ORB-CW" (exact case), else "PH".
std::string contestMode(const ModuleState& state);

int32_t logItemCount(const ModuleState& state);      // 12, or 13 for a MULTI class
int32_t fullLogItemCount(const ModuleState& state);  // 16, or 17 for a MULTI class
inline constexpr int32_t fixedLogItemCount = 8;
inline constexpr int32_t fixedFullLogItemCount = 12;
inline constexpr int32_t messageSymbolCount = 2;

// Names of the tables; empty for an index out of range.
std::string_view logItemAt(int32_t index);
std::string_view fullLogItemAt(int32_t index);
std::string_view messageSymbolAt(int32_t index);

}  // namespace orb::frame
