// What every fuzz target shares for the life of its process: a scratch
// folder (removed at exit), the quiet platform installed over it, and a
// small well-formed contest written into the folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "harness/quiet_platform.h"

namespace orb::fuzz {

class FuzzSession {
 public:
  // The one session of the process, set up on first use.
  static FuzzSession& get();

  const std::string& folder() const { return folder_; }
  QuietPlatform& platform() { return platform_; }

  // Writes `content` byte for byte to `name` inside the scratch folder
  // (folders created as needed) and returns the full path.
  std::string write(std::string_view name, std::string_view content) const;
  std::string pathOf(std::string_view name) const { return folder_ + "/" + std::string(name); }

  // A fresh module, as just after loading, with the platform set back.
  void freshModule();

  // The well-formed contest: CW and SSB definitions naming one prefix
  // source, one multiplier source, and the tag file beside the host.
  std::string cwDefinition() const { return pathOf("contests/orb_cw.def"); }
  std::string ssbDefinition() const { return pathOf("contests/orb_ssb.def"); }
  // A fixture definition: `variant` 0 (and every fifth value) gives the CW
  // or SSB one, the others the definitions of the other multiplier types.
  std::string definition(bool ssb, uint8_t variant) const;

 private:
  FuzzSession();
  std::string folder_;
  QuietPlatform platform_;
};

}  // namespace orb::fuzz
