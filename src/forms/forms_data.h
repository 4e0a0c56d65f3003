// Module-wide data of the ADIF export and the About window: the tag list
// built at open and the centred-window setting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "text/definition_lines.h"

namespace orb::platform {
class Platform;
}

namespace orb::forms {

// Capacity of a tag's ADIF field name, in characters.
inline constexpr int tagNameCapacity = 20;
// Number of tags: one per full-log column after "Op" and "Radio".
inline constexpr int tagCount = 14;

// One column of the log mapped to an ADIF field.
struct AdifTag {
  std::string name;           // ADIF field name, at most tagNameCapacity characters
  bool newLineAfter = false;  // a new line follows this field (chosen in the dialog)
  bool endOfRecord = false;   // the record ends after this field (last tag only)
};
using AdifTagList = std::vector<AdifTag>;

struct AdifTagData {
  std::optional<AdifTagList> tags;  // absent until an open builds it
  text::Lines tagFileLines;         // the tag file as read at open
};

// Where the About window is centred: set by SETCENTEREDFORMSINFO; the flag
// is switched off at every open, the area is kept.
struct WindowSettings {
  bool centerForms = false;
  int32_t left = 0, right = 0, top = 0, bottom = 0;
};

// The item names of the full log view that the tags map, in tag order
// (positions 10 to 13 have empty names).
const std::vector<std::string>& tagItemNames();

// Open step 12: reads the tag file and builds the tag list. A tag file that
// cannot be read gives fourteen tags with empty names; the open goes on.
void loadAdifTags(AdifTagData& data, platform::Platform& platform, const std::string& tagFileName);
// Builds the tag list from the tag file's lines.
AdifTagList tagsFromLines(const text::Lines& lines);
void releaseAdifTags(AdifTagData& data);

}  // namespace orb::forms
