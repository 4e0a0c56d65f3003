// The benchmarks' reporter: prints every run as usual, then each measured
// figure beside its floor from the same run, with the ratio and its goal.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace orb::bench {

struct Ratio {
  std::string measured;   // benchmark name
  std::string floor;      // benchmark name of its floor; empty for a goal in nanoseconds
  std::string floorText;  // what the floor does, for the reader
  double goal = 0;        // within this many times the floor (or nanoseconds); 0 for a share
                          // shown alone
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_repetitions the median of the repetitions is used.
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Iteration && !medians_.count(name))
        times_[name] = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_.insert(name);
        times_[name] = run.GetAdjustedRealTime();
      }
      units_[name] = run.time_unit;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Ratio& r : ratios_) {
      if (r.floor.empty()) {
        if (!times_.count(r.measured)) continue;
        const double ns = times_[r.measured] * nanosecondsPerUnit(r.measured);
        std::printf("%s: %.1f ns; goal within %g ns: %s\n", r.measured.c_str(), ns, r.goal,
                    ns <= r.goal ? "met" : "NOT met");
        continue;
      }
      if (!times_.count(r.measured) || !times_.count(r.floor) || times_[r.floor] <= 0) continue;
      const double ratio = times_[r.measured] / times_[r.floor];
      if (r.goal > 0)
        std::printf("%s: %.2fx its floor (%s: %s); goal within %gx: %s\n", r.measured.c_str(),
                    ratio, r.floor.c_str(), r.floorText.c_str(), r.goal,
                    ratio <= r.goal ? "met" : "NOT met");
      else
        std::printf("%s: %.2fx the floor %s (%s)\n", r.measured.c_str(), ratio, r.floor.c_str(),
                    r.floorText.c_str());
    }
    std::fflush(stdout);
  }

 private:
  double nanosecondsPerUnit(const std::string& name) {
    switch (units_[name]) {
      case benchmark::kSecond:
        return 1e9;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kMicrosecond:
        return 1e3;
      default:
        return 1;
    }
  }

  std::vector<Ratio> ratios_;
  std::map<std::string, benchmark::TimeUnit> units_;
  std::map<std::string, double> times_;
  std::set<std::string> medians_;
};

// Runs the registered benchmarks with the reporter; the body of each
// program's main.
inline int runWithRatios(int argc, char** argv, std::vector<Ratio> ratios) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace orb::bench
