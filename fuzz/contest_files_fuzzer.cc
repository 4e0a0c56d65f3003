// A definition file and the files it names (one prefix source, one
// multiplier source, the tag file beside the host) with random contents:
// open, read everything back, log and score a little, export, close. A
// definition may name the export folder's pipe, device link or large file
// instead ("adif/pipe.adi" in the dictionary).
#include <string>

#include "harness/export_table.h"
#include "harness/target_support.h"
#include "orb.h"

using namespace orb::fuzz;

namespace {

// Puts the source lines first, so that the file's own per-source keys
// apply to them.
std::string definitionNamingSources(const std::string& fuzzed, uint8_t choice) {
  std::string lines;
  if (choice & 1) lines += "PREFIXSOURCE=fz_prefixes.dat\r\n";
  if (choice & 2) lines += "MULTSOURCE=fz_mults.dat\r\nINC_MULTGROUP=ALL_GROUPS\r\n";
  return (choice & 4) ? fuzzed + "\r\n" + lines : lines + fuzzed;
}

void logAndScore(const std::string& band) {
  orb_bool flag = 0;
  int32_t logged = 0;
  // The own call and one worked call in call/location form, placed by the
  // part after the slash where the fuzzed prefix source has an alias for it.
  UPDATESENTCALL("QX1ABC/Q9");
  SETRADIOLOGPARMS(1, "CW", 14025000);
  for (const char* call : {"Q1XYZ 599 1", "QX1ABC 599 2", "Q9ZZZ/P 599 3", "Q1XYZ/QX 599 4"}) {
    STRHASNEWMULT(call, "CW", 20, &flag);
    CheckedBuffer qso(120, "LOGQSO qsoLine"), dupe(120, "LOGQSO dupeInfoLine"),
        log(120, "LOGQSO logFileLine");
    LOGQSO("599 001", call, qso.data(), dupe.data(), log.data(), 0, &flag, 120, 0, &logged, 0);
    CheckedBuffer cabrillo(120, "LOGVIEWTOCABRILLOLINE");
    const std::string line(qso.text());
    LOGVIEWTOCABRILLOLINE(line.c_str(), cabrillo.data(), 120);
    ADDQSOPOINTS(call, band.c_str(), "CW", 0);
  }
  ISNEWSPOT("SPOT:Remote,Q9ZZZ-2,14025,Q1ABC,1234Z", &flag);
  MARKMULTFROMCSV("0,20,CW,x,Q5AA");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = startInput();
  session.platform().exportScene().layOutOnce();  // its pipe, device link and large file
  const std::vector<std::string> parts = splitParts(data, size, 5);
  ByteReader control(reinterpret_cast<const uint8_t*>(parts[4].data()), parts[4].size());
  const uint8_t choice = control.byte();
  const std::string definition =
      session.write("contests/fz_contest.def", definitionNamingSources(parts[0], choice));
  session.write("fz_prefixes.dat", parts[1]);
  session.write("fz_mults.dat", parts[2]);
  session.write("ZarvoAdifTags.txt", parts[3]);
  setClock(session, control);
  session.platform().useWindowsFrom(&control);

  openContest(definition);
  readBack(static_cast<int32_t>(control.word() % 303) - 2);
  logAndScore(bandNameAt(0));
  WRITEMULTDATATOFILE(session.pathOf("written.txt").c_str());
  PROCESSADIFEXPORT();
  SHOWCOUNTDOWN();
  readBack(300);
  for (int call = 0; call < 8 && !control.empty(); ++call) callOne(control, session, allExports());
  closeContest();
  if (choice & 8) {  // a second open of the same files after the close
    openContest(definition);
    readBack(5);
    closeContest();
  }
  return 0;
}
