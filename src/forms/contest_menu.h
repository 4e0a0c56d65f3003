// The contest menu the host shows and the web addresses it asks for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orb::forms {

using MenuItems = std::optional<std::vector<std::string>>;  // absent before an open

inline constexpr std::string_view statisticsEntry = "Prepare Statistics";
inline constexpr std::string_view statisticsMessage = "Prepare Statistics not yet implemented";

// The entries an open gives the contest menu: "ORB Tools", statisticsEntry
// and "About " followed by the contest name.
std::vector<std::string> contestMenuItems(std::string_view contestName);

int32_t menuItemCount(const MenuItems& items);
// The entry at `index` (from 0); empty outside the list or before an open.
std::string menuItemAt(const MenuItems& items, int32_t index);

// What a chosen entry does: "About" anywhere in it opens the About window,
// else "Prepare Statistics" anywhere in it reports that it is not there yet,
// else nothing (both tests case-sensitive).
enum class MenuAction { None, About, PrepareStatistics };
MenuAction menuActionOf(std::string_view entry);

// Capacity of a web address, in characters.
inline constexpr int webAddressCapacity = 100;

// Which of the six web addresses GETURL gives, as an index into them in the
// order rules CW, rules SSB, records CW, records SSB, tips CW, tips SSB.
// "Records" and "Tips" (any case) choose their kind, any other kind the
// rules; the mode "SSB" (any case) chooses the SSB address, any other the CW one.
int webAddressIndex(std::string_view kind, std::string_view mode);

}  // namespace orb::forms
