// Comma-separated multiplier lines: each part of the input is marked worked
// through MARKMULTFROMCSV on a fixture contest of any multiplier type (or
// with no contest open);
// then the counts, the statuses and the written multiplier file follow.
#include <string>

#include "harness/target_support.h"
#include "orb.h"

using namespace orb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = startInput();
  const std::vector<std::string> parts = splitParts(data, size, 33);
  ByteReader control(reinterpret_cast<const uint8_t*>(parts[0].data()), parts[0].size());
  const uint8_t setup = control.byte();
  if (setup & 1) openContest(session.definition(setup & 2, setup >> 4));
  for (size_t p = 1; p < parts.size(); ++p) {
    MARKMULTFROMCSV(parts[p].c_str());
    orb_bool isNew = 0;
    STRHASNEWMULT(parts[p].c_str(), "CW", 20, &isNew);
    if (setup & 4) MARKMULTWORKED(parts[p].c_str(), "SSB", 40);
  }
  int32_t count = 0;
  for (const char* mode : {"CW", "SSB", "PH", ""}) {
    GETMULTCOUNTONMODE(mode, &count);
    for (int32_t band : {160, 80, 40, 20, 15, 10, 6, 0, -1})
      GETMULTCOUNTONBANDMODE(band, mode, &count);
  }
  WRITEMULTDATATOFILE(session.pathOf("written.txt").c_str());
  readBack(static_cast<int32_t>(control.word() % 303) - 2);
  if (setup & 8) {  // the worked set survives a close; a new open meets it
    closeContest();
    openContest(session.cwDefinition());
    readBack(20);
  }
  closeContest();
  return 0;
}
