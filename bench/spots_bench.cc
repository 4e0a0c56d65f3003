// Filing spots and reading a band map, each beside its floor: the same
// number of plain hash-set inserts or lookups of the calls, measured in the
// same run. Prints the ratios.
//
// Filing: 50,000 ISNEWSPOT calls over seven bands that file 3,000 distinct
// calls per band; a third of the calls are refreshes (a later time at a new
// frequency), the rest repeats of a known call at its time. Band map: SPOTDATAATINDEXTHISBAND for
// every position of a band of 3,000 spots.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "band/band_data.h"
#include "band/spot_listing.h"
#include "band/spot_store.h"
#include "calendar/date_time.h"
#include "frame/module.h"
#include "mult/multiplier_data.h"
#include "orb.h"
#include "platform/platform.h"
#include "ratio_reporter.h"

namespace {

constexpr int spotCalls = 50000;
constexpr int bandCount = 7;
constexpr int callsPerBand = 3000;
constexpr int bandMapSpots = 3000;

const int32_t bandLower[bandCount] = {1800, 3500, 7000, 14000, 21000, 28000, 50000};
const int32_t bandWidth[bandCount] = {200, 500, 300, 350, 450, 1700, 4000};

// The definition file and the country file beside it, in a temporary folder.
std::string writeContest() {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / "orb-spots-bench";
  fs::create_directories(root / "Contests");
  fs::copy_file(fs::path(ORB_DATA_DIR) / "cty.dat", root / "cty.dat",
                fs::copy_options::overwrite_existing);
  std::ofstream definition(root / "Contests" / "bench.def", std::ios::binary);
  definition << "CONTEST_SHORTNAME=ORB-CW\r\nPREFIXSOURCE=cty.dat\r\n";
  for (int b = 0; b < bandCount; ++b)
    definition << "BAND=" << b << "," << bandLower[b] << "," << bandLower[b] + bandWidth[b]
               << ",3,2,3\r\n";
  return (root / "Contests" / "bench.def").string();
}

// A UTC time of day `minutesAgo` before now, as a spot line's time piece.
std::string timePiece(int minutesAgo) {
  const std::time_t then = std::time(nullptr) - minutesAgo * 60;
  std::tm utc{};
  gmtime_r(&then, &utc);
  char piece[8];
  std::snprintf(piece, sizeof piece, "%02d%02dZ", utc.tm_hour, utc.tm_min);
  return piece;
}

std::string callOf(int n) {
  static const char* prefixes[] = {"DL", "F",  "G",  "I",  "EA", "K",  "W",  "VE", "JA", "PY",
                                   "VK", "ZS", "UA", "SP", "OK", "LU", "VU", "BY", "ZL", "OH"};
  std::string call = prefixes[n % 20];
  call += static_cast<char>('0' + n / 20 % 10);
  call += static_cast<char>('A' + n / 200 % 26);
  call += static_cast<char>('A' + n / 5200 % 26);
  call += static_cast<char>('A' + n / 7 % 26);
  return call;
}

std::string spotLine(const std::string& call, int32_t frequency, const std::string& time) {
  return "SPOT:Remote,W3LPL-2," + std::to_string(frequency) + "," + call + "," + time;
}

// Per band, exactly callsPerBand new calls and a third of its calls
// refreshes, spread over the stream by drawing each kind with the share of
// it still to come; a refresh of a call is later than its last report.
struct SpotStream {
  std::vector<std::string> lines;
  std::vector<std::string> calls;  // the call of each line, for the floor
  SpotStream() {
    std::mt19937 random(42);
    std::vector<int> filed(bandCount, 0), refreshesLeft(bandCount), callsLeft(bandCount);
    for (int b = 0; b < bandCount; ++b) {
      callsLeft[b] = spotCalls / bandCount + (b < spotCalls % bandCount ? 1 : 0);
      refreshesLeft[b] = callsLeft[b] / 3;
    }
    std::vector<int> refreshes(bandCount * callsPerBand, 0);  // per call so far
    std::vector<std::string> times;                           // 40 minutes ago to 1
    for (int ago = 40; ago > 0; --ago) times.push_back(timePiece(ago));
    for (int i = 0; i < spotCalls; ++i) {
      const int band = i % bandCount;
      const int32_t frequency = bandLower[band] + static_cast<int32_t>(random() % bandWidth[band]);
      const int newLeft = callsPerBand - filed[band];
      const int left = callsLeft[band]--;
      int n;
      std::string time = times.front();
      if (filed[band] == 0 || static_cast<int>(random() % left) < newLeft) {
        n = band * callsPerBand + filed[band]++;
      } else {
        n = band * callsPerBand + static_cast<int>(random() % filed[band]);
        const int otherLeft = left - newLeft;
        if (static_cast<int>(random() % otherLeft) < refreshesLeft[band]) {
          --refreshesLeft[band];
          const int count = std::min(++refreshes[n], static_cast<int>(times.size()) - 1);
          time = times[count];
        } else {
          time = times[std::min(refreshes[n], static_cast<int>(times.size()) - 1)];  // a repeat
        }
      }
      const std::string call = callOf(n);
      lines.push_back(spotLine(call, frequency, time));
      calls.push_back(call);
    }
  }
};

const SpotStream& stream() {
  static const SpotStream s;
  return s;
}

void openContest() {
  static const std::string path = writeContest();
  orb::frame::resetModule();
  orb_bool ok = 0;
  OPENCONTESTDATA(path.c_str(), &ok);
}

void BM_FileSpots(benchmark::State& state) {
  const SpotStream& s = stream();
  int64_t fresh = 0;
  for (auto _ : state) {
    state.PauseTiming();
    openContest();
    SETSPOTSORTINGMETHOD(static_cast<int32_t>(state.range(0)));
    fresh = 0;
    state.ResumeTiming();
    for (const std::string& line : s.lines) {
      orb_bool isNew = 0;
      ISNEWSPOT(line.c_str(), &isNew);
      fresh += isNew;
    }
  }
  int32_t stored = 0;
  for (int b = 0; b < bandCount; ++b) {
    int32_t count = 0;
    NUMSPOTSONBAND(std::to_string(b).c_str(), &count);
    stored += count;
  }
  state.counters["new_or_refreshed"] = static_cast<double>(fresh);
  state.counters["stored"] = stored;
}
BENCHMARK(BM_FileSpots)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FileSpotsFloor(benchmark::State& state) {
  const SpotStream& s = stream();
  for (auto _ : state) {
    std::unordered_set<std::string> calls;
    for (const std::string& call : s.calls) calls.insert(call);
    benchmark::DoNotOptimize(calls.size());
  }
}
BENCHMARK(BM_FileSpotsFloor)->Unit(benchmark::kMillisecond);

// The band subsystem's share of ISNEWSPOT: the same stream filed with the
// clock read once and no continent lookups (the prefix table's part), so
// that its cost can be told from the clock's and the continents'.
void BM_FileSpotsStoreAlone(benchmark::State& state) {
  const SpotStream& s = stream();
  const orb::calendar::DateTime now = orb::calendar::utcNow(orb::platform::current());
  const orb::band::ContinentOfCall noContinent = [](std::string_view) { return 0; };
  for (auto _ : state) {
    state.PauseTiming();
    openContest();
    SETSPOTSORTINGMETHOD(0);
    state.ResumeTiming();
    for (const std::string& line : s.lines)
      benchmark::DoNotOptimize(
          orb::band::isNewSpot(orb::frame::theModule().bands, line, now, noContinent));
  }
}
BENCHMARK(BM_FileSpotsStoreAlone)->Unit(benchmark::kMillisecond);

// One band of 3,000 spots, all shown.
std::vector<std::string> fillBandMap() {
  openContest();
  std::vector<std::string> calls;
  const std::string time = timePiece(5);
  for (int n = 0; n < bandMapSpots; ++n) {
    calls.push_back(callOf(n));
    ISNEWSPOT(spotLine(calls.back(), 14000 + n % 350, time).c_str(), nullptr);
  }
  SETSPOTFILTERPARMS(60, 14350, 14000, "", "", "");
  return calls;
}

void BM_ReadBandMap(benchmark::State& state) {
  fillBandMap();
  char text[64];
  size_t shown = 0;
  for (auto _ : state) {
    shown = 0;
    for (int32_t i = 0; i < bandMapSpots; ++i) {
      SPOTDATAATINDEXTHISBAND(i, "3", text, 63);
      shown += text[0] != '\0';
    }
  }
  state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_ReadBandMap)->Unit(benchmark::kMicrosecond);

void BM_ReadBandMapFloor(benchmark::State& state) {
  const std::vector<std::string> calls = fillBandMap();
  const std::unordered_set<std::string> set(calls.begin(), calls.end());
  for (auto _ : state) {
    size_t found = 0;
    for (const std::string& call : calls) found += set.count(call);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ReadBandMapFloor)->Unit(benchmark::kMicrosecond);

// The band subsystem's share of the band-map read: the display texts with
// the clock read once.
void BM_ReadBandMapListingAlone(benchmark::State& state) {
  fillBandMap();
  const orb::calendar::DateTime now = orb::calendar::utcNow(orb::platform::current());
  const orb::band::BandData& bands = orb::frame::theModule().bands;
  size_t shown = 0;
  for (auto _ : state) {
    shown = 0;
    for (int32_t i = 0; i < bandMapSpots; ++i)
      shown += !orb::band::spotDisplayTextAt(bands, i, "3", now).empty();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_ReadBandMapListingAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const char* inserts = "plain hash-set inserts of the same calls";
  const char* lookups = "plain hash-set lookups of the same calls";
  return orb::bench::runWithRatios(
      argc, argv,
      {{"BM_FileSpots/0", "BM_FileSpotsFloor", inserts, 5},
       {"BM_FileSpots/2", "BM_FileSpotsFloor", inserts, 5},
       {"BM_ReadBandMap", "BM_ReadBandMapFloor", lookups, 5},
       {"BM_FileSpotsStoreAlone", "BM_FileSpotsFloor", "the band subsystem's share alone", 0},
       {"BM_ReadBandMapListingAlone", "BM_ReadBandMapFloor", "the band subsystem's share alone",
        0}});
}
