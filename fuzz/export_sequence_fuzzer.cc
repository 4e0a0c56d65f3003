// A random sequence of export calls with random arguments on a fresh module:
// every export, opens and closes included, so that what survives a close
// meets what the next open builds. The windows the calls open are used from
// the same input.
#include "harness/export_table.h"
#include "harness/target_support.h"

using namespace orb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = startInput();
  ByteReader reader(data, size);
  // The target's own definition file: a random text for path choice 3.
  const uint8_t definitionLength = reader.byte();
  session.write("contests/fuzz.def", reader.bytes(definitionLength));
  session.platform().useWindowsFrom(&reader);
  for (int call = 0; call < 256 && !reader.empty(); ++call) callOne(reader, session, allExports());
  closeContest();
  return 0;
}
