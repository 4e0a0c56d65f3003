// The module's own time on the QSOs of a log: for every QSO the exports
// orb-host score calls (radio parameters, dupe key, LOGQSO, ADDQSOPOINTS
// and the points around it), straight into libORB.so with every text made
// beforehand, no message capture and no report. scripts/bench-host.sh sets
// ORB_BENCH_LOG to a log and ORB_HOST_EXE to the built orb-host, whose
// libORB.so is loaded, and sets `orb-host score` of the same log beside it.
// Beside it too, orb-host's own passes over the log's lines.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "logs/log_reader.h"
#include "module/loaded_module.h"
#include "module/module_api.h"
#include "module/session_window.h"
#include "report/report_data.h"

namespace {

using namespace orb::host;

// One QSO's texts and its band, as score hands them to the module.
struct Call {
  int32_t radio = 0, hertz = 0;
  std::string mode, sent, received, band;
};

struct ModuleReplay {
  std::unique_ptr<LoadedModule> module;
  std::string definition = std::string(ORB_DATA_DIR) + "/contests/ORB-CW.def";
  std::string ownCall;
  std::vector<Call> calls;

  ModuleReplay() {
    const char* exe = std::getenv("ORB_HOST_EXE");
    const char* logPath = std::getenv("ORB_BENCH_LOG");
    if (!exe || !logPath)
      throw std::runtime_error("ORB_HOST_EXE names the built orb-host, ORB_BENCH_LOG a log");
    module = LoadedModule::load(exe, "");
    module->setQuiet(true);
    const LogFile log = readLog(logPath);
    if (log.qsos.empty()) throw std::runtime_error("the log holds no QSO");
    setClockToQso(*module, minuteOfQso(log.qsos.front().date, log.qsos.front().time));
    ownCall = !log.headerCall.empty() ? log.headerCall : log.qsos.front().sentCall;
    const OpenContest contest(*module, definition);
    if (!contest.ok()) throw std::runtime_error("the module could not open " + definition);
    const std::vector<Band> plan = readBands(module->exports());
    for (const LogQso& qso : log.qsos) {
      const Band* band = bandOfFrequency(plan, qso.khz);
      if (!band) continue;
      calls.push_back({qso.radio, static_cast<int32_t>(qso.khz * 1000), qso.mode,
                       qso.sentRst + " " + qso.sentExchange + ":" + qso.date + " " + qso.time,
                       qso.receivedCall + " " + qso.receivedRst + " " + qso.receivedExchange,
                       band->name});
    }
  }
};

ModuleReplay& replay() {
  static ModuleReplay instance;
  return instance;
}

void BM_ModuleReplayOfTheLog(benchmark::State& state) {
  ModuleReplay& r = replay();
  const ModuleExports& m = r.module->exports();
  int32_t score = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      const OpenContest contest(*r.module, r.definition);
      std::unordered_set<std::string> worked;
      state.ResumeTiming();
      m.INITQSOIDNUMBER();
      m.CLEARSCORE();
      m.UPDATESENTCALL(r.ownCall.c_str());
      char key[textCapacity + 1], qsoLine[textCapacity + 1], dupeInfo[textCapacity + 1],
          logFileLine[textCapacity + 1];
      for (const Call& call : r.calls) {
        m.SETRADIOLOGPARMS(call.radio, call.mode.c_str(), call.hertz);
        m.PARSESTRTODUPECHECKCALL(call.received.c_str(), key, textCapacity);
        std::string tableKey = key;
        for (char& c : tableKey) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool dupe = !worked.insert(std::move(tableKey)).second;
        orb_bool ok = 0;
        int32_t logged = 0;
        m.LOGQSO(call.sent.c_str(), call.received.c_str(), qsoLine, dupeInfo, logFileLine, 0, &ok,
                 textCapacity, 0, &logged, 0);
        if (!ok) continue;
        int32_t cw = 0, ph = 0;
        if (!dupe) m.GETCWPOINTS(&cw), m.GETPHPOINTS(&ph);
        m.ADDQSOPOINTS(key, call.band.c_str(), call.mode.c_str(), dupe ? 1 : 0);
        if (!dupe) m.GETCWPOINTS(&cw), m.GETPHPOINTS(&ph);
      }
      m.GETTOTALSCORE(&score);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(score);
  state.counters["qsos"] = static_cast<double>(r.calls.size());
}
BENCHMARK(BM_ModuleReplayOfTheLog)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// What score does with the log's text besides calling the module: the
// overview's pass and the replay's pass over every line (the text read
// beforehand), so that the host's share of score's time is seen apart.
void BM_HostReadingOfTheLog(benchmark::State& state) {
  const std::string text = readLogText(std::getenv("ORB_BENCH_LOG"));
  int64_t qsos = 0;
  for (auto _ : state) {
    const LogOverview overview = overviewOf(text);
    LogLineReader reader(text);
    LogLine line;
    qsos = 0;
    while (reader.next(line)) qsos += line.kind == LogLine::Kind::Qso;
    benchmark::DoNotOptimize(overview.qsoLines);
  }
  state.counters["qsos"] = static_cast<double>(qsos);
}
BENCHMARK(BM_HostReadingOfTheLog)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
