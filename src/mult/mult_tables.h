// The multiplier sources of the open contest and what they load: the
// primary multipliers, their working copies with status, and the groups.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mult/mult_status.h"

namespace orb::mult {

struct MultLocation {
  std::string longName;  // at most 25 characters
  int32_t cqZone = 0;
  int32_t ituZone = 0;
  std::string region;  // the group's name, at most 20 characters
  float latitude = 0;
  float longitude = 0;
};

struct PrimaryMult {
  std::string name;  // at most 6 characters
  MultLocation location;
  MultStatus status;
  MultType type = MultType::None;
};

enum class MultSourceKind { Listed = 0, Inside = 1, Outside = 2 };

struct MultSource {
  std::string path;
  MultSourceKind kind = MultSourceKind::Listed;
  MultType type = MultType::None;
  std::vector<std::string> includeGroups;
  std::vector<std::string> excludeMults;
  std::vector<std::string> markAsDx;
  bool mapIncludedToDx = false;
  // Recorded with the source; nothing depends on them.
  std::vector<std::string> addAliases, excludeAliases, qsoOnlyGroups;
  bool multsFromCall = false, isCountySource = false;
  std::string stateAbbreviation;
};

struct MultGroup {
  std::string name;                       // at most 20 characters
  std::string stateAbbreviation;          // upper case, recorded only
  std::vector<const PrimaryMult*> mults;  // sorted by name; owned by loadedMults
};

struct MultTables {
  std::string definitionPath;
  std::string sourceFolder;
  std::vector<MultSource> sources;  // one per source line, in order
  std::string stateAbbreviation;

  std::vector<std::unique_ptr<PrimaryMult>> loadedMults;  // sorted by name
  std::vector<PrimaryMult> statusMults;                   // working copies, same order
  std::vector<MultGroup> groups;                          // sorted by name
  MultType multType = MultType::None;

  // The first working copy whose name equals `name` without regard to
  // case (compared whole); null when none does.
  const PrimaryMult* findStatusMult(std::string_view name) const;
};

// Comparing names the way the sorted lists are ordered.
bool nameLess(std::string_view a, std::string_view b);

}  // namespace orb::mult
