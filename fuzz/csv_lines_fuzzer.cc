// Comma-separated multiplier lines: each part of the input is marked worked
// through MARKMULTFROMCSV on a fixture contest of any multiplier type (or
// with no contest open);
// then the counts, the statuses and the written multiplier file follow.
#include <string>

#include "harness/exports.h"
#include "harness/target_support.h"

using namespace orb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = startInput();
  const std::vector<std::string> parts = splitParts(data, size, 33);
  ByteReader control(reinterpret_cast<const uint8_t*>(parts[0].data()), parts[0].size());
  const uint8_t setup = control.byte();
  if (setup & 1) openContest(session.definition(setup & 2, setup >> 4));
  for (size_t p = 1; p < parts.size(); ++p) {
    ORB_IF_LINKED(MARKMULTFROMCSV, parts[p].c_str());
    orb_bool isNew = 0;
    ORB_IF_LINKED(STRHASNEWMULT, parts[p].c_str(), "CW", 20, &isNew);
    if (setup & 4) ORB_IF_LINKED(MARKMULTWORKED, parts[p].c_str(), "SSB", 40);
  }
  int32_t count = 0;
  for (const char* mode : {"CW", "SSB", "PH", ""}) {
    ORB_IF_LINKED(GETMULTCOUNTONMODE, mode, &count);
    for (int32_t band : {160, 80, 40, 20, 15, 10, 6, 0, -1})
      ORB_IF_LINKED(GETMULTCOUNTONBANDMODE, band, mode, &count);
  }
  ORB_IF_LINKED(WRITEMULTDATATOFILE, session.pathOf("written.txt").c_str());
  readBack(static_cast<int32_t>(control.word() % 303) - 2);
  if (setup & 8) {  // the worked set survives a close; a new open meets it
    closeContest();
    openContest(session.cwDefinition());
    readBack(20);
  }
  closeContest();
  return 0;
}
