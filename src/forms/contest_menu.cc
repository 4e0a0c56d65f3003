/*
 * Supplies the contest menu's entries, maps a chosen entry's text to its action and computes which
 * web address a request means.
 */
#include "forms/contest_menu.h"

#include "text/ascii.h"

namespace orb::forms {

int32_t menuItemCount(const MenuItems& items) {
  return items ? static_cast<int32_t>(items->size()) : 0;
}

std::vector<std::string> contestMenuItems(std::string_view contestName) {
  return {"ORB Tools", std::string(statisticsEntry), "About " + std::string(contestName)};
}

std::string menuItemAt(const MenuItems& items, int32_t index) {
  if (!items || index < 0 || static_cast<size_t>(index) >= items->size()) return {};
  return (*items)[static_cast<size_t>(index)];
}

MenuAction menuActionOf(std::string_view entry) {
  // Tested first, so an entry "About " plus a contest name containing "Prepare Statistics" still
  // opens the About window.
  if (entry.find("About") != std::string_view::npos) return MenuAction::About;
  if (entry.find(statisticsEntry) != std::string_view::npos) return MenuAction::PrepareStatistics;
  return MenuAction::None;
}

int webAddressIndex(std::string_view kind, std::string_view mode) {
  int kindIndex = 0;
  if (text::equalsIgnoreCase(kind, "Records"))
    kindIndex = 1;
  else if (text::equalsIgnoreCase(kind, "Tips"))
    kindIndex = 2;
  // Each kind takes two places, CW then SSB: Tips with SSB gives 2 * 2 + 1 = 5.
  return kindIndex * 2 + (text::equalsIgnoreCase(mode, "SSB") ? 1 : 0);
}

}  // namespace orb::forms
