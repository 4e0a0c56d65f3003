// The step the prefix and the multiplier loaders share: the source files a
// definition names are first all checked to open, then each is read and
// validated, so that one open lists every missing file, or else every
// invalid one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orb::platform {
class Platform;
}

namespace orb::mult {

// Checks that every path opens; each that does not shows "<kind> source
// file is missing:<path>" (or why it is too large to read). When all open,
// hands each path in turn to `readValid`, which reads the file and says
// whether it is valid; each invalid one shows "<kind> source file is
// invalid:<path>". True when every file opened and was valid.
bool readSourceFiles(platform::Platform& platform, std::string_view kind,
                     const std::vector<std::string>& paths,
                     const std::function<bool(const std::string& path)>& readValid);

}  // namespace orb::mult
