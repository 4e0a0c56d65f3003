// Small helpers around the loaded module's exports as a host calls them:
// buffers sized for each call, counted lists read into vectors, the open
// contest closed again on every way out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "module/loaded_module.h"

namespace orb::host {

// Capacity of every text buffer orb-host hands the module.
inline constexpr int32_t textCapacity = 255;

using CountExport = void(ORB_CALL*)(int32_t*);
using EntryExport = void(ORB_CALL*)(int32_t, char*, int32_t);

// Reads a counted list through its count and entry exports.
std::vector<std::string> readList(CountExport count, EntryExport entry);

// A text through an export that writes one buffer of a capacity.
std::string readText(void(ORB_CALL* get)(char*, int32_t));

struct Band {
  std::string name;
  int32_t lower = 0, upper = 0;
};
std::vector<Band> readBands(const ModuleExports& module);
// The first band of the plan whose limits hold `khz`, or null.
const Band* bandOfFrequency(const std::vector<Band>& bands, int64_t khz);

// The capacity the module derives a multiplier with when it logs a QSO,
// so that a prefix read with it is the one the module counted.
inline constexpr int32_t multiplierCapacity = 6;

// The index of the module's "Prefix" check, whose extractor gives the
// multiplier of an exchange. Throws UserError when the module names none.
int32_t prefixCheckIndex(const ModuleExports& module);

// The value of a key of the definition file, read as the module reads it
// (CONTEST_NAME for a report's title, CONTEST_SHORTNAME for Cabrillo).
std::string definitionValue(const std::string& definitionPath, const std::string& key);

// OPENCONTESTDATA for the object's life, CLOSECONTESTDATA at its end.
class OpenContest {
 public:
  OpenContest(LoadedModule& module, const std::string& definitionPath);
  ~OpenContest();
  OpenContest(const OpenContest&) = delete;
  OpenContest& operator=(const OpenContest&) = delete;
  bool ok() const { return ok_; }
  // The messages the module showed while opening: its load problems.
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  LoadedModule& module_;
  bool ok_ = false;
  std::vector<std::string> messages_;
};

}  // namespace orb::host
