// Runs the chosen tests again on other displays: each setting is a
// resolution in pixels per inch, optionally with a face that replaces
// "MS Sans Serif" ("120" or "144:DejaVu Sans Mono"). The settings are those
// of this program's own Wine prefix (the user's LogPixels and the system's
// font substitutes), read by each new process, so every setting runs in a
// fresh process of this program; the values found are put back afterwards.
#pragma once

#include <string>
#include <vector>

namespace orbwin {

// 0 when every run passed.
int runAtEverySetting(const std::vector<std::string>& settings,
                      const std::vector<std::string>& filters);

}  // namespace orbwin
