// Every export that takes a text, called with random texts, capacities from
// -2 to 300 and guarded out buffers, on a fresh module that has (or has not)
// a fixture contest open; the windows the calls open are used from the
// same input.
#include "harness/export_table.h"
#include "harness/target_support.h"
#include "orb.h"

using namespace orb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = startInput();
  ByteReader reader(data, size);
  const uint8_t setup = reader.byte();
  if (setup & 1) openContest(session.definition(setup & 2, setup >> 4));
  if (setup & 4) {
    UPDATESENTCALL("QX1ABC");
    SETRADIOLOGPARMS(1, (setup & 2) ? "SSB" : "CW", 14025000);
  }
  session.platform().useWindowsFrom(&reader);
  for (int call = 0; call < 16 && !reader.empty(); ++call) callOne(reader, session, textExports());
  closeContest();
  return 0;
}
