// Module-wide data of the ADIF export and the About window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace orb::platform {
class Platform;
}

namespace orb::forms {

struct AdifTags;

struct AdifTagData {
  AdifTagData();
  ~AdifTagData();
  AdifTagData(const AdifTagData&) = delete;
  AdifTagData& operator=(const AdifTagData&) = delete;

  std::unique_ptr<AdifTags> tags;  // null when absent
};

// Where the About window is centred: set by SETCENTEREDFORMSINFO; the flag
// is switched off at every open, the area is kept.
struct WindowSettings {
  bool centerForms = false;
  int32_t left = 0, right = 0, top = 0, bottom = 0;
};

// Open step 12: reads the tag file and builds the tag list.
void loadAdifTags(AdifTagData& data, platform::Platform& platform,
                  const std::string& tagFileName);
void releaseAdifTags(AdifTagData& data);

}  // namespace orb::forms
