// Spot lines: each part of the input is handed to ISNEWSPOT on a fixture
// contest sorted as the control part says, the clock moving on between
// them by steps from the control part and the band map listed after each
// when asked; then the filter and sort settings come from the control part
// and every band's spots are listed through guarded buffers.
#include <string>

#include "harness/checked_buffer.h"
#include "harness/target_support.h"
#include "orb.h"

using namespace orb::fuzz;

namespace {

// Every band's spots from index -1 to one past the end (at most `positions`),
// through guarded buffers; the first full line is handed back when asked.
void listBands(int32_t capacity, int32_t positions, bool handBack) {
  orb_bool isNew = 0;
  for (int32_t band = -1; band <= 7; ++band) {
    const std::string name = band < 0 ? std::string("20m") : bandNameAt(band);
    int32_t count = 0;
    NUMSPOTSONBAND(name.c_str(), &count);
    for (int32_t i = -1; i <= (count < positions ? count : positions); ++i) {
      CheckedBuffer shown(capacity, "SPOTDATAATINDEXTHISBAND");
      SPOTDATAATINDEXTHISBAND(i, name.c_str(), shown.data(), capacity);
      CheckedBuffer full(capacity, "ALLSPOTDATAATINDEXTHISBAND");
      ALLSPOTDATAATINDEXTHISBAND(i, name.c_str(), full.data(), capacity);
      if (i == 0 && handBack) {  // a spot line of the module's own, handed back
        const std::string again(full.text());
        ISNEWSPOT(again.c_str(), &isNew);
      }
    }
  }
}

// The top of every band's map, as the host shows it while spots come in.
void glance() {
  for (int32_t band = 0; band < 6; ++band) {
    const std::string name = bandNameAt(band);
    CheckedBuffer shown(80, "SPOTDATAATINDEXTHISBAND");
    SPOTDATAATINDEXTHISBAND(0, name.c_str(), shown.data(), 80);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = startInput();
  const std::vector<std::string> parts = splitParts(data, size, 33);
  ByteReader control(reinterpret_cast<const uint8_t*>(parts[0].data()), parts[0].size());
  setClock(session, control);
  const uint8_t setup = control.byte();
  openContest(session.definition(setup & 1, setup >> 4));
  UPDATESENTCALL("QX1ABC");
  SETSPOTSORTINGMETHOD(static_cast<int32_t>(control.byte()) - 2);

  orb_bool isNew = 0;
  for (size_t i = 1; i < parts.size(); ++i) {
    advanceClock(session, control);  // a spot seen again later refreshes the one kept
    ISNEWSPOT(parts[i].c_str(), &isNew);
    if (setup & 2) glance();
  }

  const std::string continents[] = {"", "NA", "EU", "SA,AS", "XX"};
  const std::string sources[] = {"", "Local", "Remote", "LOCAL REMOTE"};
  const int32_t maxAge = static_cast<int32_t>(control.dword());
  const int32_t upper = static_cast<int32_t>(control.dword());
  const int32_t lower = static_cast<int32_t>(control.dword());
  const std::string& spotted = continents[control.byte() % 5];
  const std::string& spotter = continents[control.byte() % 5];
  const std::string& source = sources[control.byte() % 4];
  SETSPOTFILTERPARMS(maxAge, upper, lower, spotted.c_str(), spotter.c_str(), source.c_str());
  SETSPOTSORTINGMETHOD(static_cast<int32_t>(control.byte()) - 2);
  const int32_t capacity = static_cast<int32_t>(control.word() % 303) - 2;
  setClock(session, control);  // listing at another time than the spots came in
  listBands(capacity, 40, true);
  closeContest();
  return 0;
}
