// Small wrappers around the module's exports as a host calls them: buffers
// sized for each call, counted lists read into vectors, the open contest
// closed again on every way out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orb.h"

namespace orb::host {

// Capacity of every text buffer orb-host hands the module.
inline constexpr int32_t kTextCapacity = 255;

using CountExport = void(ORB_CALL*)(int32_t*);
using EntryExport = void(ORB_CALL*)(int32_t, char*, int32_t);

// Reads a counted list through its count and entry exports.
std::vector<std::string> readList(CountExport count, EntryExport entry);

struct Band {
  std::string name;
  int32_t lower = 0, upper = 0;
};
std::vector<Band> readBands();
// The first band of the plan whose limits hold `khz`, or null.
const Band* bandOfFrequency(const std::vector<Band>& bands, int64_t khz);

// The value of a key of the definition file, read as the module reads it
// (CONTEST_NAME for a report's title, CONTEST_SHORTNAME for Cabrillo).
std::string definitionValue(const std::string& definitionPath, const std::string& key);

// OPENCONTESTDATA for the object's life, CLOSECONTESTDATA at its end.
class OpenContest {
 public:
  explicit OpenContest(const std::string& definitionPath);
  ~OpenContest();
  OpenContest(const OpenContest&) = delete;
  OpenContest& operator=(const OpenContest&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

}  // namespace orb::host
