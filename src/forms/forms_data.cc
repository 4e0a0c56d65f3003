// Tag loading: each full-log item name looked up as a key of the tag file.
#include "forms/forms_data.h"

#include "platform/platform.h"
#include "text/definition_lines.h"
#include "text/readable_file.h"
#include "text/words.h"

namespace orb::forms {

const std::vector<std::string>& tagItemNames() {
  static const std::vector<std::string> names{
      "KHz",      "Mode",     "Date",    "UTC", "SentCall", "SentRST", "SentNo.",
      "RcvdCall", "RcvdRST.", "RcvdNo.", "",    "",         "",        ""};
  return names;
}

AdifTagList tagsFromLines(const text::Lines& lines) {
  AdifTagList tags;
  tags.reserve(tagCount);
  for (const std::string& item : tagItemNames()) {
    AdifTag tag;
    tag.name = text::copyBounded(text::valueOfKey(lines, item), tagNameCapacity);
    tags.push_back(std::move(tag));
  }
  tags.back().endOfRecord = true;
  return tags;
}

void loadAdifTags(AdifTagData& data, platform::Platform& platform, const std::string& tagFileName) {
  // A missing tag file goes unreported (the tags stay unnamed); one refused
  // for its size is worth a word.
  if (platform.isTooLargeToRead(tagFileName))
    platform.messageBox(text::fileTooLargeMessage(tagFileName));
  data.tagFileLines = platform.readLines(tagFileName).value_or(text::Lines{});
  data.tags = tagsFromLines(data.tagFileLines);
}

void releaseAdifTags(AdifTagData& data) {
  data.tags.reset();
  data.tagFileLines = {};
}

}  // namespace orb::forms
