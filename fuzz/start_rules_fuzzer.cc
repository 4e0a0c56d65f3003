// Contest start rules: the first text part becomes the CONTEST_START value
// of the fixture contest, opened at a clock drawn from the control part;
// the session times, the countdown and the About window then evaluate it.
// The About window is centred in an area of any four numbers, and both
// windows are used from the control part: layout, keys, clicks, timer
// ticks with the clock moving on.
#include <string>
#include <tuple>

#include "harness/call_args.h"
#include "harness/target_support.h"
#include "orb.h"

using namespace orb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = startInput();
  const std::vector<std::string> parts = splitParts(data, size, 3);
  ByteReader control(reinterpret_cast<const uint8_t*>(parts[0].data()), parts[0].size());
  setClock(session, control);
  // The first line with a key wins, so the fuzzed rule goes in front.
  const std::string definition = session.write(
      "contests/fz_start.def", "CONTEST_START=" + parts[1] + "\r\n" + parts[2] +
                                   "\r\nSESSION=1200,1,1200,2\r\n" +
                                   "CONTEST_SHORTNAME=ORB-CW\r\nBAND=20,14000,14350,3,2,3\r\n");
  openContest(definition);
  readBack(static_cast<int32_t>(control.word() % 303) - 2);
  // The host's area to centre the About window in: any four numbers.
  const auto [centre, left, right, top, bottom] =
      std::tuple{control.byte(), numberFrom(control), numberFrom(control), numberFrom(control),
                 numberFrom(control)};
  SETCENTEREDFORMSINFO(centre, left, right, top, bottom);
  session.platform().useWindowsFrom(&control);
  SHOWCOUNTDOWN();
  int32_t result = 0;
  char empty[5][2];
  PROCESSMENUITEM("About", empty[0], empty[1], empty[2], empty[3], empty[4], &result);
  setClock(session, control);  // a later call at another time
  SHOWCOUNTDOWN();
  readBack(300);
  closeContest();
  return 0;
}
