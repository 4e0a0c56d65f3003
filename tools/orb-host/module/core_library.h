// The core library linked into orb-host, for what no export tells a host.
// It opens the contest a second time, in its own state, with orb-host's
// platform installed and quiet (the loaded module has shown its messages).
// What is asked of it has a file each: core_check_report (check's lines
// from the loaded tables), core_adif_export (the ADIF export of the Linux
// build), core_calls (a worked call's country and continent) and
// call_explainer (where explain's and the live host's answers come from).
#pragma once

#include <string>

#include "module/host_platform.h"

namespace orb::host {

// The core library's contest, open for the object's life, its messages kept
// from the user while `quiet`.
class CoreContest {
 public:
  CoreContest(HostPlatform& platform, const std::string& definition, bool quiet);
  ~CoreContest();
  CoreContest(const CoreContest&) = delete;
  CoreContest& operator=(const CoreContest&) = delete;

 private:
  HostPlatform& platform_;
  bool wasQuiet_;
};

}  // namespace orb::host
