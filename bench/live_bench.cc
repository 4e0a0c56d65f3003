// orb-host log's answer path: a key typed into the call field to the
// module's answer (dupe, multiplier, country, continent, points), with
// 10,000 QSOs in the log. Goal: under 1 ms a key. The log is replayed into
// the module once, as orb-host log replays it at its start. The module is the built
// libORB.so beside the built orb-host (ORB_HOST_EXE), loaded as orb-host
// loads it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "live/live_log_file.h"
#include "live/live_model.h"
#include "live/live_session.h"
#include "live/screen_layout.h"
#include "module/host_platform.h"
#include "module/loaded_module.h"
#include "windows/current_windows.h"

namespace {

using namespace orb::host;

constexpr int logQsos = 10000;

std::string callOf(int i) {
  static const char* const prefixes[] = {"OK", "DL", "W", "JA", "VK", "PY", "ZS", "G",
                                         "F",  "UA", "K", "I",  "EA", "SM", "LU", "VE"};
  const std::string suffix = {static_cast<char>('A' + i % 26), static_cast<char>('A' + i / 26 % 26),
                              static_cast<char>('A' + i / 676 % 26)};
  return std::string(prefixes[i % 16]) + std::to_string(i / 16 % 10) + suffix;
}

// A log of `logQsos` QSOs on 20 m as orb-host log writes it.
std::string writeLog(const std::filesystem::path& folder) {
  const std::string path = (folder / "live.log").string();
  std::ofstream out(path);
  out << live::logMark << "\nCALLSIGN: DL2ORB\nCONTEST: ORB-CW\n";
  for (int i = 0; i < logQsos; ++i)
    out << ";LOG_QSO:" << i + 1 << "A DL2ORB LEFT 14025 CW 2025-05-24 1200 DL2ORB 599 " << i + 1
        << "  " << callOf(i) << " 599 " << i % 900 + 1 << " \n";
  return path;
}

struct Live {
  std::unique_ptr<LoadedModule> module;
  std::unique_ptr<HostPlatform> platform;
  std::unique_ptr<live::LiveLogFile> log;
  std::unique_ptr<live::LiveModel> model;
  std::filesystem::path folder;

  Live() {
    const char* exe = std::getenv("ORB_HOST_EXE");
    if (!exe) throw std::runtime_error("ORB_HOST_EXE names the built orb-host");
    module = LoadedModule::load(exe, "");
    platform = std::make_unique<HostPlatform>(ORB_DATA_DIR);
    platform->setQuiet(true);
    module->setQuiet(true);
    module->fixClock(1748088000000);
    platform->fixClock(1748088000000);
    orb::platform::install(platform.get());
    orb::windows::install(platform.get());
    folder =
        std::filesystem::temp_directory_path() / ("orb-live-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    log = std::make_unique<live::LiveLogFile>(writeLog(folder), "");
    model = std::make_unique<live::LiveModel>(
        *module, *platform, std::string(ORB_DATA_DIR) + "/contests/ORB-CW.def", "DL2ORB", *log);
    live::Radio radio{14025000, "CW"};
    model->setRadio(radio);
  }
  ~Live() {
    model.reset();
    log.reset();
    orb::windows::install(nullptr);
    orb::platform::install(nullptr);
    std::filesystem::remove_all(folder);
  }
};

Live& live() {
  static Live instance;
  return instance;
}

// The model's answer for a whole call: half of them worked (dupes), half not.
void BM_AnswerForCall(benchmark::State& state) {
  live::LiveModel& model = *live().model;
  if (model.qsos().size() != logQsos) state.SkipWithError("the log did not replay whole");
  int i = 0;
  for (auto _ : state) {
    const live::CallReport report = model.report(callOf(i % 2 ? i % logQsos : logQsos + i));
    benchmark::DoNotOptimize(report.points);
    ++i;
  }
}
BENCHMARK(BM_AnswerForCall)->Unit(benchmark::kMicrosecond);

// One key typed into the call field and the answer it brings, as the screen
// asks it: the key, then the backspace that undoes it (two answers).
void BM_KeyToAnswer(benchmark::State& state) {
  live::LiveSession session(*live().model);
  for (char c : callOf(77)) session.handle({live::Key::Kind::Char, c});
  for (auto _ : state) {
    session.handle({live::Key::Kind::Char, 'Q'});
    session.handle({live::Key::Kind::Backspace, 0});
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_KeyToAnswer)->Unit(benchmark::kMicrosecond);

// The whole way from a key to the screen: the key, the answer, the screen's
// data from the model (status, band map) and its rows laid out at 80x24.
void BM_KeyToScreen(benchmark::State& state) {
  live::LiveSession session(*live().model);
  for (char c : callOf(77)) session.handle({live::Key::Kind::Char, c});
  for (auto _ : state) {
    session.handle({live::Key::Kind::Char, 'Q'});
    const live::Screen screen = live::layoutScreen(session.screenData(1748088000000), 80, 24);
    benchmark::DoNotOptimize(screen.rows.data());
    session.handle({live::Key::Kind::Backspace, 0});
  }
}
BENCHMARK(BM_KeyToScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
