/*
 * Ties an open contest to an object's lifetime and puts the platform's quiet setting back as it
 * was before.
 */
#include "module/core_library.h"

#include "orb.h"

namespace orb::host {

CoreContest::CoreContest(HostPlatform& platform, const std::string& definition, bool quiet)
    : platform_(platform), wasQuiet_(platform.quiet()) {
  // Set before the open, so that it already covers the messages of the open.
  platform_.setQuiet(quiet);
  orb_bool ok = 0;
  OPENCONTESTDATA(definition.c_str(), &ok);
}

CoreContest::~CoreContest() {
  CLOSECONTESTDATA();
  platform_.setQuiet(wasQuiet_);
}

}  // namespace orb::host
