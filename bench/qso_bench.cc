// LOGQSO and a 20,000-line restart replay, each beside its floor: cutting
// the same texts into words, measured in the same run. Prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/module.h"
#include "mult/contest_prefix.h"
#include "mult/mult_accumulator.h"
#include "orb.h"
#include "qso/words.h"
#include "ratio_reporter.h"

namespace {

// Size of both exchange lists and the point where each benchmark's index wraps, so an index kept
// below it is always in range.
constexpr int lineCount = 20000;

// The letters repeat every 676 and the digit every 10, so calls repeat every 3,380: 20,000 lines
// hold 3,380 different calls. For n = 27 both letters are B and the digit is 7, giving BB7XYZ.
std::string callOf(int n) {
  std::string call;
  call += static_cast<char>('A' + n % 26);
  call += static_cast<char>('A' + (n / 26) % 26);
  call += std::to_string(n % 10);
  call += "XYZ";
  return call;
}

// Sent numbers run 1 to 10000 and received ones 1 to 9999, so they part at n = 9999, which sends
// 10000 and receives 1.
struct Exchanges {
  std::vector<std::string> sent, received;
  Exchanges() {
    for (int n = 0; n < lineCount; ++n) {
      sent.push_back("DL1ABC 599 " + std::to_string(n % 10000 + 1) + ":2025-05-01 1200");
      received.push_back(callOf(n) + " 599 " + std::to_string(n % 9999 + 1));
    }
  }
};

// Built on the first call; the benchmarks fetch it before their loops, so building the texts is
// not timed.
const Exchanges& exchanges() {
  static const Exchanges e;
  return e;
}

// Works on the one module that all benchmarks here share. The reset comes first, so that the
// settings and the new accumulator are put into the fresh module.
void setUpModule() {
  orb::frame::resetModule();
  SETOPERATORPOSITION("A");
  SETOPERATORID("BENCH");
  UPDATESENTCALL("DL1ABC");
  SETRADIOLOGPARMS(0, "CW", 14025000);
  orb::frame::theModule().multipliers.accumulator = std::make_unique<orb::mult::MultAccumulator>();
}

// The QSO lines of 20,000 logged QSOs, as a host keeps them.
const std::vector<std::string>& qsoLines() {
  static const std::vector<std::string> lines = [] {
    setUpModule();
    std::vector<std::string> result;
    char qsoLine[201], dupeInfo[201], logFileLine[201];
    orb_bool ok = 0;
    int32_t logged = 0;
    for (int n = 0; n < lineCount; ++n) {
      // The three settings repeat together every six QSOs: n = 3 gives 1, PH and 24500000, n = 4
      // gives 0, CW and 31500000.
      SETRADIOLOGPARMS(n % 2, n % 3 ? "CW" : "PH", 3500000 + (n % 6) * 7000000);
      LOGQSO(exchanges().sent[n].c_str(), exchanges().received[n].c_str(), qsoLine, dupeInfo,
             logFileLine, 0, &ok, 200, 0, &logged, 0);
      // Copied into a string because the next LOGQSO writes into the same buffer.
      result.emplace_back(qsoLine);
    }
    return result;
  }();
  return lines;
}

// Returns the summed word lengths so that the caller has a result to keep, which stops the
// compiler from dropping the cutting.
template <bool (*IsSeparator)(char)>
size_t cutIntoWords(std::string_view text) {
  orb::qso::WordCursor<IsSeparator> words(text);
  std::string_view word;
  size_t total = 0;
  while (words.next(word)) total += word.size();
  return total;
}

void BM_LogQso(benchmark::State& state) {
  setUpModule();
  const Exchanges& e = exchanges();
  char qsoLine[201], dupeInfo[201], logFileLine[201];
  orb_bool ok = 0;
  int32_t logged = 0;
  int n = 0;
  for (auto _ : state) {
    LOGQSO(e.sent[n].c_str(), e.received[n].c_str(), qsoLine, dupeInfo, logFileLine, 0, &ok, 200, 0,
           &logged, 0);
    benchmark::DoNotOptimize(qsoLine);
    n = (n + 1) % lineCount;
  }
  // Tested after the loop to keep the test out of the timing; ok then holds the last call's
  // result.
  if (!ok) state.SkipWithError("LOGQSO refused the QSO");
}
BENCHMARK(BM_LogQso);

void BM_LogQsoFloor(benchmark::State& state) {
  const Exchanges& e = exchanges();
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cutIntoWords<orb::qso::isLogLineSeparator>(e.sent[n]) +
                             cutIntoWords<orb::qso::isSpace>(e.received[n]));
    n = (n + 1) % lineCount;
  }
}
BENCHMARK(BM_LogQsoFloor);

// The part of LOGQSO that the multiplier subsystem does: the contest prefix
// of the received text into the accumulator. Shown beside LOGQSO so that
// its share can be told from the rest.
void BM_LogQsoMultiplierStep(benchmark::State& state) {
  setUpModule();
  const Exchanges& e = exchanges();
  orb::mult::MultiplierData& multipliers = orb::frame::theModule().multipliers;
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(orb::mult::markMultWorked(
        multipliers, 0, orb::mult::contestPrefixOfText(e.received[n], 6), false, 20));
    n = (n + 1) % lineCount;
  }
}
BENCHMARK(BM_LogQsoMultiplierStep);

// Each line's restart line, then MARKMULTWORKED with its exchange (the text
// after the last ",") on the band and mode the restart line set.
void BM_RestartReplay(benchmark::State& state) {
  // Must come before the module is used: the first call to qsoLines sets up the module and its
  // accumulator.
  const std::vector<std::string>& lines = qsoLines();
  orb::frame::Module& module = orb::frame::theModule();
  char restart[201];
  for (auto _ : state) {
    // Without this, passes after the first would meet only multipliers already marked.
    orb::mult::clearMults(module.multipliers);
    for (const std::string& line : lines) {
      LOGVIEWTORESTARTLINE(line.c_str(), restart, 200);
      const char* exchange = std::strrchr(restart, ',');
      // Read after LOGVIEWTORESTARTLINE, which sets the band and mode for this line.
      const orb::qso::RadioParams& radio = module.state.station.radio;
      MARKMULTWORKED(exchange ? exchange + 1 : restart, radio.isPhone ? "PH" : "CW",
                     radio.bandMeters);
    }
  }
  state.counters["mults"] = orb::mult::multCount(module.multipliers);
}
BENCHMARK(BM_RestartReplay)->Unit(benchmark::kMillisecond);

// One iteration covers all the lines, as in the replay, so the two times compare directly.
void BM_RestartReplayFloor(benchmark::State& state) {
  const std::vector<std::string>& lines = qsoLines();
  for (auto _ : state) {
    size_t total = 0;
    for (const std::string& line : lines) total += cutIntoWords<orb::qso::isLogLineSeparator>(line);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_RestartReplayFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const char* words = "cutting the same texts into words";
  // The names must match the registered benchmarks, since a ratio with no time for either name is
  // left out silently. A goal of 0 prints the ratio without a verdict, and a missed goal does not
  // change the exit code.
  return orb::bench::runWithRatios(
      argc, argv,
      {{"BM_LogQso", "BM_LogQsoFloor", words, 5},
       {"BM_RestartReplay", "BM_RestartReplayFloor", words, 5},
       {"BM_LogQsoMultiplierStep", "BM_LogQsoFloor", "LOGQSO's multiplier step alone", 0}});
}
