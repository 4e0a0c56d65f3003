// The exchange checks the host asks about: names by index and extraction of
// the field of an index.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orb::qso {

// Checks reported to the host; the table holds one more ("Prefix") that can
// still be named and extracted by index.
inline constexpr int32_t reportedCheckCount = 3;

// "Call", "RST", "Seq.No.", "Prefix" for 0..3; nothing for any other index.
std::optional<std::string_view> checkNameAtIndex(int32_t index);
// Index among the reported checks whose name is "Prefix" (any case), else -1.
int32_t multCheckIndex();
// The extractor of that index applied with that capacity; empty for an
// index outside the table.
std::string parseCheckAtIndex(int32_t index, std::string_view text, int capacity);

}  // namespace orb::qso
