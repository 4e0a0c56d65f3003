// The ADIF export from the dialog to the file. The first text part is the
// host's log, the second the tag file (or the fixture's); the control part
// opens a fixture contest or not, names the log (a pipe and a device
// among the choices), and is the user at the
// dialog: items ticked inside and outside the list, a path of the export
// folder (links, a pipe, a folder, scratch names planted with links, names
// typed), Export or Cancel, up to three exports in a row. The platform
// checks every write: no planted file changes, the log stays as it was, no
// scratch file is left behind.
#include <string>

#include "harness/fixture_contest.h"
#include "harness/target_support.h"
#include "orb.h"

using namespace orb::fuzz;

namespace {

std::string fixtureTags() {
  for (const FixtureFile& file : fixtureContest())
    if (file.name == "ZarvoAdifTags.txt") return std::string(file.content);
  return {};
}

// The log the host names: the folder's log, a link to it, a hard link to
// it, a missing file, a folder, a definition, a pipe, a link to /dev/zero,
// or a file above the size limit.
std::string logChoice(FuzzSession& session, uint8_t choice) {
  static constexpr const char* logNames[] = {"log.cbr",     "log-link.adi", "log-hard.adi",
                                             "missing.cbr", "folder.adi",   nullptr,
                                             "pipe.adi",    "zero.cbr",     "big.cbr"};
  const char* name = logNames[choice % std::size(logNames)];
  return name ? session.platform().exportScene().pathOf(name) : session.cwDefinition();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = startInput();
  const std::vector<std::string> parts = splitParts(data, size, 3);
  ByteReader control(reinterpret_cast<const uint8_t*>(parts[0].data()), parts[0].size());
  const uint8_t setup = control.byte();
  // The tag file is read at the open, beside the host.
  static const std::string fixtureTagText = fixtureTags();
  session.write("ZarvoAdifTags.txt", setup & 2 ? std::string_view(parts[2]) : fixtureTagText);
  if (setup & 1) openContest(session.definition(setup & 4, setup >> 4));

  session.platform().exportScene().writeLog(parts[1]);
  nameLogFile(session, logChoice(session, control.byte()));
  session.platform().useWindowsFrom(&control);
  for (int run = 0; run < 3 && !control.empty(); ++run) PROCESSADIFEXPORT();
  closeContest();
  return 0;
}
