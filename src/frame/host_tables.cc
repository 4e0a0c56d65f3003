/*
 * Answers the count and entry questions of the table exports. Category lists and the mode come
 * from the module state passed in, while the log and message names are constant tables read
 * through one bounds-checked lookup. The two log counts follow the operator class and not the
 * table sizes, so a change to a table does not change its count.
 */
#include "frame/host_tables.h"

#include <array>

namespace orb::frame {
namespace {

constexpr std::array<std::string_view, 12> logItems = {"Op",       "Radio",  "Band",   "Mode",
                                                       "Date",     "UTC",    "MyRST",  "MyNr",
                                                       "His Call", "HisRST", "His Nr", "His Pfx"};

constexpr std::array<std::string_view, 16> fullLogItems = {
    "Op",      "Radio",    "KHz",      "Mode",    "Date", "UTC", "SentCall", "SentRST",
    "SentNo.", "RcvdCall", "RcvdRST.", "RcvdNo.", "",     "",    "",         ""};

constexpr std::array<std::string_view, 2> messageSymbols = {"Rcvd Call", "Sent Number"};

template <size_t N>
std::string_view entryAt(const std::array<std::string_view, N>& table, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= N) return {};
  return table[static_cast<size_t>(index)];
}

// Matches the capitals anywhere in the class: "MULTI-ONE" counts, "Multi-One" does not.
bool isMultiOperator(const ModuleState& state) {
  return state.operatorClass.find("MULTI") != std::string::npos;
}

}  // namespace

int32_t categoryCount(const ModuleState& state, Category list) {
  if (!state.categories) return 0;
  return static_cast<int32_t>((*state.categories)[list].size());
}

std::string categoryAt(const ModuleState& state, Category list, int32_t index) {
  // An absent list counts 0, so this test also keeps the optional from being read while it is
  // empty.
  if (index < 0 || index >= categoryCount(state, list)) return {};
  return (*state.categories)[list][static_cast<size_t>(index)];
}

std::string contestMode(const ModuleState& state) {
  return state.shortName.find("ORB-CW") != std::string::npos ? "CW" : "PH";
}

// With a count of 13, index 12 is past the table and gives the empty text.
int32_t logItemCount(const ModuleState& state) { return isMultiOperator(state) ? 13 : 12; }
int32_t fullLogItemCount(const ModuleState& state) { return isMultiOperator(state) ? 17 : 16; }

std::string_view logItemAt(int32_t index) { return entryAt(logItems, index); }
std::string_view fullLogItemAt(int32_t index) { return entryAt(fullLogItems, index); }
std::string_view messageSymbolAt(int32_t index) { return entryAt(messageSymbols, index); }

}  // namespace orb::frame
