// Stored log lines turned into Cabrillo lines, restart lines and dupe
// information, each part of the input one line, with capacities from the
// control part; the radio parameters a restart line restores are read back
// through the next QSO.
#include <string>

#include "harness/checked_buffer.h"
#include "harness/target_support.h"
#include "orb.h"

using namespace orb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = startInput();
  const std::vector<std::string> parts = splitParts(data, size, 33);
  ByteReader control(reinterpret_cast<const uint8_t*>(parts[0].data()), parts[0].size());
  const uint8_t setup = control.byte();
  if (setup & 1) openContest(session.definition(false, setup >> 4));
  UPDATESENTCALL("QX1ABC");
  for (size_t p = 1; p < parts.size(); ++p) {
    const char* line = parts[p].c_str();
    const int32_t capacity = static_cast<int32_t>(control.word() % 303) - 2;
    CheckedBuffer cabrillo(capacity, "LOGVIEWTOCABRILLOLINE");
    LOGVIEWTOCABRILLOLINE(line, cabrillo.data(), capacity);
    CheckedBuffer restart(capacity, "LOGVIEWTORESTARTLINE");
    LOGVIEWTORESTARTLINE(line, restart.data(), capacity);
    CheckedBuffer info(capacity, "PARSELOGSTRTODUPEINFO");
    PARSELOGSTRTODUPEINFO(line, info.data(), capacity);
  }
  CheckedBuffer qso(200, "LOGQSO qsoLine"), dupe(200, "LOGQSO dupeInfoLine"),
      log(200, "LOGQSO logFileLine");
  orb_bool ok = 0;
  int32_t logged = 0;
  LOGQSO("599 001", "Q1XYZ 599 7", qso.data(), dupe.data(), log.data(), 0, &ok, 200, 0, &logged, 0);
  closeContest();
  return 0;
}
