// Placeholder loader until the ADIF export lands.
#include "forms/forms_data.h"

namespace orb::forms {

struct AdifTags {};

AdifTagData::AdifTagData() = default;
AdifTagData::~AdifTagData() = default;

void loadAdifTags(AdifTagData& data, platform::Platform&, const std::string&) {
  data.tags = std::make_unique<AdifTags>();
}

void releaseAdifTags(AdifTagData& data) { data.tags.reset(); }

}  // namespace orb::forms
