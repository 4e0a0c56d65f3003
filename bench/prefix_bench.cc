// Prefix table speed: the open of a contest that names a 25,000-alias
// country file, the country lookup of a call and the contest prefix of an
// exchange, each beside the floor it is held to, measured in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frame/contest_lifecycle.h"
#include "frame/module.h"
#include "mult/contest_prefix.h"
#include "mult/prefix_sources.h"
#include "mult/prefix_tables.h"
#include "platform/platform.h"
#include "ratio_reporter.h"

namespace {

// A country file in the AD1C layout: 350 countries whose alias lines hold,
// besides their prefixes, exact calls such as "=QX1ABC(5)[8]", 25,000
// aliases in all, on lines of up to about 80 characters.
struct BigCountryFile {
  std::filesystem::path folder;
  std::string definition;
  std::string countryFile;
  std::vector<std::string> calls;  // calls that some alias begins

  BigCountryFile() {
    folder = std::filesystem::temp_directory_path() / "orb-prefix-bench";
    std::filesystem::create_directories(folder / "Contests");
    countryFile = (folder / "bigcty.dat").string();
    std::ofstream out(countryFile, std::ios::binary);
    const char* continents[] = {"NA", "SA", "EU", "AS", "AF", "OC"};
    int aliases = 0;
    for (int c = 0; c < 350; ++c) {
      const std::string prefix =
          std::string(1, char('A' + c / 26 % 26)) + char('A' + c % 26) + std::to_string(c / 100);
      out << "Country " << c << ":  14:  27:  " << continents[c % 6]
          << ":  50.00:  -8.00:  -1.0:  " << prefix << ":\r\n";
      std::string line = "    " + prefix + ",";
      const int count = c < 150 ? 72 : 71;
      for (int a = 0; a < count; ++a, ++aliases) {
        const std::string call = prefix + char('A' + a % 26) + char('A' + a / 26) + "Z";
        if (calls.size() < 4096 && a % 3 == 0) calls.push_back(call + "/P");
        line += "=" + call + "(5)[8],";
        if (line.size() > 76) {
          out << line << "\r\n";
          line = "    ";
        }
      }
      line += prefix + "Q;";
      out << line << "\r\n";
    }
    definition = (folder / "Contests" / "big.def").string();
    std::ofstream(definition, std::ios::binary)
        << "CONTEST_NAME=ORB\r\nCONTEST_SHORTNAME=ORB-CW\r\nBAND=20,14000,14350\r\n"
           "PREFIXSOURCE=bigcty.dat\r\n";
    (void)aliases;
  }
};

const BigCountryFile& bigFile() {
  static const BigCountryFile file;
  return file;
}

// The floor of the open: reading the same country file as lines and
// splitting each at its separators.
void BM_OpenFloor_ReadAndSplitLines(benchmark::State& state) {
  auto& platform = orb::platform::current();
  for (auto _ : state) {
    auto lines = platform.readLines(bigFile().countryFile);
    size_t pieces = 0;
    for (const std::string& line : *lines) {
      size_t start = 0;
      while (start < line.size()) {
        size_t end = line.find_first_of(":,;", start);
        if (end == std::string::npos) end = line.size();
        pieces += end > start;
        start = end + 1;
      }
    }
    benchmark::DoNotOptimize(pieces);
  }
}

void BM_OpenContestWith25000Aliases(benchmark::State& state) {
  orb::frame::Module module;
  auto& platform = orb::platform::current();
  for (auto _ : state) {
    benchmark::DoNotOptimize(orb::frame::openContest(module, platform, bigFile().definition));
  }
  state.counters["aliases"] = static_cast<double>(module.multipliers.prefixes->aliases.size());
}

void BM_LookupFloor_HashOfSameLength(benchmark::State& state) {
  std::unordered_map<std::string, std::string> table;
  orb::frame::Module module;
  bool ok = false;
  orb::mult::loadPrefixSources(module.multipliers, orb::platform::current(), bigFile().definition,
                               ok);
  for (const std::string& call : bigFile().calls) table.emplace(call, "QX");
  size_t i = 0;
  for (auto _ : state) {
    const std::string& key = bigFile().calls[i++ & 4095];
    benchmark::DoNotOptimize(table.find(key));
  }
}

void BM_PrimaryPrefixOfCall(benchmark::State& state) {
  orb::frame::Module module;
  bool ok = false;
  orb::mult::loadPrefixSources(module.multipliers, orb::platform::current(), bigFile().definition,
                               ok);
  size_t i = 0, found = 0;
  for (auto _ : state) {
    auto prefix = orb::mult::primaryPrefixOfCall(module.multipliers, bigFile().calls[i++ & 4095]);
    found += prefix.has_value();
    benchmark::DoNotOptimize(prefix);
  }
  if (static_cast<benchmark::IterationCount>(found) != state.iterations())
    state.SkipWithError("a call found no country");
}

const std::vector<std::string>& exchanges() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> result;
    for (size_t i = 0; i < 4096; ++i)
      result.push_back("599 " + std::to_string(i % 1000) + " " + bigFile().calls[i]);
    return result;
  }();
  return texts;
}

void BM_PrefixFloor_HashOfSameLength(benchmark::State& state) {
  std::unordered_set<std::string> table(exchanges().begin(), exchanges().end());
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(table.find(exchanges()[i++ & 4095]));
}

void BM_ContestPrefixOfText(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(orb::mult::contestPrefixOfText(exchanges()[i++ & 4095], 6));
}

BENCHMARK(BM_OpenFloor_ReadAndSplitLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenContestWith25000Aliases)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupFloor_HashOfSameLength);
BENCHMARK(BM_PrimaryPrefixOfCall);
BENCHMARK(BM_PrefixFloor_HashOfSameLength);
BENCHMARK(BM_ContestPrefixOfText);

}  // namespace

int main(int argc, char** argv) {
  return orb::bench::runWithRatios(
      argc, argv,
      {{"BM_OpenContestWith25000Aliases", "BM_OpenFloor_ReadAndSplitLines",
        "reading and splitting the same file's lines", 3},
       {"BM_PrimaryPrefixOfCall", "BM_LookupFloor_HashOfSameLength",
        "a plain hash lookup of a key of the same length", 4},
       {"BM_ContestPrefixOfText", "BM_PrefixFloor_HashOfSameLength",
        "a plain hash lookup of a key of the same length", 4}});
}
