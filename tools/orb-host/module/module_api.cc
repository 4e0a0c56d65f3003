/*
 * Wraps the module's C-style exports, which answer through caller-supplied buffers and
 * out-parameters, in functions that return strings and vectors. The band plan is built on the
 * counted-list reader and then searched by frequency. An OpenContest keeps a reference to its
 * LoadedModule and calls it again when it ends, so the module has to outlive it.
 */
#include "module/module_api.h"

#include "base/options.h"
#include "files/host_paths.h"
#include "platform/platform.h"
#include "text/ascii.h"
#include "text/definition_lines.h"

namespace orb::host {

std::vector<std::string> readList(CountExport count, EntryExport entry) {
  int32_t n = 0;
  count(&n);
  std::vector<std::string> result;
  for (int32_t i = 0; i < n; ++i) {
    // One byte longer than the capacity passed on and zeroed for each entry, so a text of 255
    // bytes still ends in a null and an entry left unwritten reads as empty.
    char buffer[textCapacity + 1] = {};
    entry(i, buffer, textCapacity);
    result.emplace_back(buffer);
  }
  return result;
}

std::string readText(void(ORB_CALL* get)(char*, int32_t)) {
  char buffer[textCapacity + 1] = {};
  get(buffer, textCapacity);
  return buffer;
}

std::vector<Band> readBands(const ModuleExports& module) {
  std::vector<Band> bands;
  for (const std::string& name : readList(module.NUMBANDS, module.BANDNAMEATINDEX)) {
    Band band{name, 0, 0};
    module.FREQLIMITSOFBAND(name.c_str(), &band.lower, &band.upper);
    bands.push_back(band);
  }
  return bands;
}

// Both limits are inclusive. The result points into `bands`, so it holds only while that vector
// lives unchanged.
const Band* bandOfFrequency(const std::vector<Band>& bands, int64_t khz) {
  for (const Band& band : bands)
    if (band.lower <= khz && khz <= band.upper) return &band;
  return nullptr;
}

int32_t prefixCheckIndex(const ModuleExports& module) {
  for (int32_t index = 0; index < 16; ++index) {
    char name[textCapacity + 1] = {};
    module.CHECKNAMEATINDEX(index, name, textCapacity);
    if (name[0] == '\0') break;
    if (text::equalsIgnoreCase(name, "Prefix")) return index;
  }
  throw UserError(
      "the module names no \"Prefix\" check, so orb-host cannot tell which multiplier a QSO "
      "brought");
}

std::string definitionValue(const std::string& definitionPath, const std::string& key) {
  const auto lines = platform::current().readLines(definitionPath);
  return lines ? text::valueOfKey(*lines, key) : std::string();
}

OpenContest::OpenContest(LoadedModule& module, const std::string& definitionPath)
    : module_(module) {
  orb_bool ok = 0;
  const std::string path = modulePath(definitionPath);
  messages_ = module.watch([&] { module.exports().OPENCONTESTDATA(path.c_str(), &ok); });
  ok_ = ok != 0;
}

// Runs after a failed open too: ok() being false does not skip the close.
OpenContest::~OpenContest() { module_.exports().CLOSECONTESTDATA(); }

}  // namespace orb::host
