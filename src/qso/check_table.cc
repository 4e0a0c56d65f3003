/*
 * Ties each check name to the function that extracts its field, so that a name and an extraction
 * asked for by the same index belong together; both go through one bounds-checked lookup.
 */
#include "qso/check_table.h"

#include <array>

#include "qso/exchange_fields.h"
#include "text/ascii.h"

namespace orb::qso {

namespace {

struct Check {
  std::string_view name;
  std::string (*extract)(std::string_view text, int capacity);
};

// The position is the index callers pass, and the reported checks are the first three, so "Prefix"
// has to stay behind them to remain unreported.
constexpr std::array<Check, 4> checks{{
    {"Call", findCall},
    {"RST", findRst},
    {"Seq.No.", findSerial},
    {"Prefix", findPrefix},
}};

const Check* checkAt(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(checks.size())) return nullptr;
  return &checks[static_cast<size_t>(index)];
}

}  // namespace

std::optional<std::string_view> checkNameAtIndex(int32_t index) {
  const Check* check = checkAt(index);
  if (!check) return std::nullopt;
  return check->name;
}

int32_t multCheckIndex() {
  for (int32_t i = 0; i < reportedCheckCount; ++i)
    if (text::equalsIgnoreCase(checks[static_cast<size_t>(i)].name, "Prefix")) return i;
  return -1;
}

std::string parseCheckAtIndex(int32_t index, std::string_view text, int capacity) {
  const Check* check = checkAt(index);
  return check ? check->extract(text, capacity) : std::string();
}

}  // namespace orb::qso
