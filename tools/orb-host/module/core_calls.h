// A worked call's continent and whether it has a country, as the core
// library's tables give them: the scoring asks them the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "module/core_library.h"
#include "module/host_platform.h"

namespace orb::host {

// The continent the core library's tables give a worked call, as the
// points are scored by it: 1 NA, 2 SA, 3 EU, 4 AS, 5 AF, 6 OC, 0 when no
// entry places the call. The contest of `definition` is open in the core
// library while the object lives.
class CallContinents {
 public:
  CallContinents(HostPlatform& platform, const std::string& definition);
  int32_t continentOf(const std::string& call) const;

 private:
  CoreContest contest_;
};

// The core library's contest, open while the object lives (quiet), telling
// whether the prefix tables give a call a country, as the scoring asks them:
// a call of none scores as another continent's, and a sponsor reads it as a
// probable busted call.
class CountryLookup {
 public:
  CountryLookup(HostPlatform& platform, const std::string& definition);
  bool hasCountry(const std::string& call) const;

 private:
  CoreContest contest_;
};

}  // namespace orb::host
