// Session definitions: text parts become SESSION lines of a definition
// file, then are applied and previewed through the session exports with
// first-day texts, at indexes and a clock from the control part.
#include <string>

#include "harness/target_support.h"
#include "orb.h"

using namespace orb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = startInput();
  const std::vector<std::string> parts = splitParts(data, size, 9);
  ByteReader control(reinterpret_cast<const uint8_t*>(parts[0].data()), parts[0].size());
  setClock(session, control);
  const uint8_t lines = control.byte() % 4;
  std::string definition = "CONTEST_SHORTNAME=ORB-CW\r\nCONTEST_START=MAY,SAT,1,1200\r\n";
  for (size_t p = 1; p <= lines; ++p) definition += "SESSION=" + parts[p] + "\r\n";
  openContest(session.write("contests/fz_sessions.def", definition));
  readBack(static_cast<int32_t>(control.word() % 303) - 2);
  for (size_t p = lines + 1; p + 1 < parts.size(); p += 2) {
    const int32_t index = static_cast<int32_t>(control.byte()) - 2;
    APPLYSESSIONDEFNATINDEX(index, parts[p].c_str(), parts[p + 1].c_str());
    SETPREVIEWSESSIONATINDEX(index, parts[p].c_str(), parts[p + 1].c_str());
    readBack(static_cast<int32_t>(control.word() % 303) - 2);
    setClock(session, control);
  }
  closeContest();
  return 0;
}
