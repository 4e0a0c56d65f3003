// Exchanges and QSO lines: the first text part is the own call, the second
// the sent exchange, every further part a received exchange that is checked,
// logged, scored, and whose QSO line is converted back.
#include <string>

#include "harness/checked_buffer.h"
#include "harness/target_support.h"
#include "orb.h"

using namespace orb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = startInput();
  const std::vector<std::string> parts = splitParts(data, size, 19);
  ByteReader control(reinterpret_cast<const uint8_t*>(parts[0].data()), parts[0].size());
  // Bit 0 and the upper four bits choose the definition, bit 1 the QSO number start: 0x32 opens
  // definition(false, 3) and calls INITQSOIDNUMBER.
  const uint8_t setup = control.byte();
  setClock(session, control);
  openContest(session.definition(setup & 1, setup >> 4));
  UPDATESENTCALL(parts[1].c_str());
  UPDATESENTEXCHANGE(parts[2].c_str());
  orb_bool ok = 0;
  // The verdict is not acted on, so exchanges are also logged with a sent exchange the module
  // rejects.
  VALIDATESENTEXCHANGE(parts[2].c_str(), &ok);
  if (setup & 2) INITQSOIDNUMBER();

  int32_t checks = 0;
  NUMCHECKS(&checks);
  for (size_t p = 3; p < parts.size(); ++p) {
    const char* received = parts[p].c_str();
    // The remainder runs from 0 to 302, so the capacity runs from -2 to 300; a negative one asks
    // the module to write nothing.
    const int32_t capacity = static_cast<int32_t>(control.word() % 303) - 2;
    const char* mode = (control.byte() & 1) ? "SSB" : "CW";
    // Set before LOGQSO, so each QSO is logged with its own radio, mode and frequency. The
    // frequency can be any 32-bit number, negative ones included.
    SETRADIOLOGPARMS(control.byte() % 3, mode, static_cast<int32_t>(control.dword()));
    for (int32_t i = -1; i <= (checks < 8 ? checks : 8); ++i) {
      CheckedBuffer field(capacity, "PARSESTRTOCHECKATINDEX");
      PARSESTRTOCHECKATINDEX(i, received, field.data(), capacity, 0);
    }
    CheckedBuffer key(capacity, "PARSESTRTODUPECHECKCALL");
    PARSESTRTODUPECHECKCALL(received, key.data(), capacity);
    CheckedBuffer formed(capacity, "FORMDUPECHECKCALL");
    FORMDUPECHECKCALL(received, 0, formed.data(), capacity);
    orb_bool isNew = 0;
    // Asked before LOGQSO, while this exchange has not been logged yet.
    STRHASNEWMULT(received, mode, 20, &isNew);

    // LOGQSO takes a single capacity for its three lines, so all three buffers must have the same
    // size.
    CheckedBuffer qso(capacity, "LOGQSO qsoLine"), dupe(capacity, "LOGQSO dupeInfoLine"),
        log(capacity, "LOGQSO logFileLine");
    int32_t logged = 0;
    LOGQSO(parts[2].c_str(), received, qso.data(), dupe.data(), log.data(), control.byte(), &ok,
           capacity, 0, &logged, 0);
    // Converted whether or not the QSO was accepted, and possibly cut short by the capacity. The
    // buffers below stay at 300, so a small capacity above does not also limit the conversions.
    const std::string line(qso.text());
    CheckedBuffer cabrillo(300, "LOGVIEWTOCABRILLOLINE");
    LOGVIEWTOCABRILLOLINE(line.c_str(), cabrillo.data(), 300);
    CheckedBuffer restart(300, "LOGVIEWTORESTARTLINE");
    LOGVIEWTORESTARTLINE(line.c_str(), restart.data(), 300);
    CheckedBuffer info(300, "PARSELOGSTRTODUPEINFO");
    PARSELOGSTRTODUPEINFO(line.c_str(), info.data(), 300);
    const std::string dupeKey(key.text());
    // The index may lie past the band plan; the name is then empty and the points are added for a
    // band that does not exist.
    const std::string band = bandNameAt(control.byte() % 8);
    ADDQSOPOINTS(dupeKey.c_str(), band.c_str(), mode, control.byte() & 1);
  }
  // Must come before closeContest, as it reads the lists and scores the QSOs above have built up.
  readBack(static_cast<int32_t>(control.word() % 303) - 2);
  closeContest();
  return 0;
}
