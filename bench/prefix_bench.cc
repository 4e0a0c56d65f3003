// Prefix table speed: the open of a contest that names a 29,000-alias
// country file, the country lookup of a call and the contest prefix of an
// exchange, each beside the floor it is held to, measured in the same run;
// and the memory the open holds at its peak.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <sstream>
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

// Heap use while counting is on: every allocation and release of the
// program passes here, and is counted by the size the allocator gave it.
namespace heap {
bool counting = false;
long long live = 0, peak = 0;
}  // namespace heap

[[gnu::noinline]] void* operator new(size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  if (heap::counting) {
    heap::live += static_cast<long long>(malloc_usable_size(block));
    heap::peak = std::max(heap::peak, heap::live);
  }
  return block;
}
[[gnu::noinline]] void operator delete(void* block) noexcept {
  if (block && heap::counting) heap::live -= static_cast<long long>(malloc_usable_size(block));
  std::free(block);
}
void operator delete(void* block, size_t) noexcept { operator delete(block); }

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A country file of the size and make of the large AD1C edition: the
// bundled cty.dat (346 countries, 6,984 entries, a third of them exact
// calls, three quarters with modifiers) grown to 29,000 entries of which
// three quarters are exact calls and half carry modifiers, on lines of up
// to about 78 characters.
struct BigCountryFile {
  static constexpr size_t entries = 29000;
  std::filesystem::path folder;
  std::string definition;
  std::string countryFile;
  std::vector<std::string> exactCalls;  // a share of the generated ones

  BigCountryFile() {
    folder = std::filesystem::temp_directory_path() / "orb-prefix-bench";
    std::filesystem::create_directories(folder / "Contests");
    countryFile = (folder / "bigcty.dat").string();
    std::istringstream bundled(fileText(ORB_DATA_DIR "/cty.dat"));
    std::vector<std::string> lines;
    size_t records = 0, original = 0, originalExact = 0, originalModified = 0;
    for (std::string line; std::getline(bundled, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (std::count(line.begin(), line.end(), ':') == 8) ++records;
      if (!line.empty() && (line.back() == ',' || line.back() == ';')) {
        std::string entry;
        for (const char c : line) {
          if (c == ' ') continue;
          if (c != ',' && c != ';') {
            entry += c;
            continue;
          }
          if (entry.empty()) continue;
          ++original;
          originalExact += entry[0] == '=';
          originalModified += entry.find_first_of("([<{~") != std::string::npos;
          entry.clear();
        }
      }
      lines.push_back(line);
    }
    const size_t added = entries - original;
    const size_t addedExact = entries * 3 / 4 - originalExact;
    const size_t addedModified = entries / 2 - originalModified;
    const size_t perCountry = (added + records - 1) / records;

    std::ofstream out(countryFile, std::ios::binary);
    size_t made = 0, madeExact = 0, madeModified = 0;
    auto addEntries = [&](const std::string& base) {
      std::string line = "    ";
      for (size_t k = 0; k < perCountry && made < added; ++k, ++made) {
        // Exact calls and prefixes, and modifiers, spread evenly.
        const bool exact = madeExact * added < addedExact * (made + 1);
        const bool modified = madeModified * added < addedModified * (made + 1);
        std::string entry;
        if (exact) {
          const std::string call = base + char('0' + made % 10) + char('A' + made / 10 % 26) +
                                   char('A' + made / 260 % 26) + char('A' + made / 6760 % 26);
          entry = "=" + call + (made % 9 == 0 ? "/P" : "");
          if (made % 5 == 0) exactCalls.push_back(entry.substr(1));
          ++madeExact;
        } else {
          entry = base + char('0' + made % 10) + char('A' + made / 10 % 26);
        }
        if (modified) {
          static const char* kinds[] = {"(5)[8]",      "[8]",    "(14)[28]", "{AS}",
                                        "<50.0/-8.0>", "~-1.0~", "(3)"};
          entry += kinds[madeModified % 7];
          ++madeModified;
        }
        if (line.size() + entry.size() > 76) {
          out << line << "\r\n";
          line = "    ";
        }
        line += entry + ",";
      }
      line.back() = ';';
      out << line << "\r\n";
    };
    for (size_t i = 0; i < lines.size(); ++i) {
      out << lines[i] << "\r\n";
      const bool lastOfCountry =
          i + 1 == lines.size() || std::count(lines[i + 1].begin(), lines[i + 1].end(), ':') == 8;
      if (lastOfCountry && !lines[i].empty() && lines[i].back() == ';') {
        // The base of the country's calls: its primary prefix up to any "/".
        size_t record = i;
        while (std::count(lines[record].begin(), lines[record].end(), ':') != 8) --record;
        std::string prefix = lines[record].substr(0, lines[record].rfind(':'));
        prefix = prefix.substr(prefix.rfind(':') + 1);
        prefix.erase(std::remove(prefix.begin(), prefix.end(), ' '), prefix.end());
        addEntries(prefix.substr(0, prefix.find('/')));
      }
    }
    definition = (folder / "Contests" / "big.def").string();
    std::ofstream(definition, std::ios::binary)
        << "CONTEST_NAME=ORB\r\nCONTEST_SHORTNAME=ORB-CW\r\nCONTEST_START=MAY,SAT,0,0000\r\n"
           "SESSION=0000,1,2300,2\r\nBAND=20,14000,14350,3,2,3\r\nPREFIXSOURCE=bigcty.dat\r\n";
  }
};

const BigCountryFile& bigFile() {
  static const BigCountryFile file;
  return file;
}

// Calls of real shapes, 4,096 of them in a fixed mixed order: the sample
// log's calls, portable forms of them, exact calls of the file and calls
// that no alias matches.
const std::vector<std::string>& calls() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> logCalls;
    std::istringstream log(fileText(ORB_DATA_DIR "/sample-log-cw.cbr"));
    for (std::string line; std::getline(log, line);) {
      std::istringstream words(line);
      std::vector<std::string> w;
      for (std::string word; words >> word;) w.push_back(word);
      if (w.size() >= 9 && w[0] == "QSO:") logCalls.push_back(w[8]);
    }
    std::vector<std::string> result;
    const auto& exact = bigFile().exactCalls;
    for (size_t i = 0; result.size() < 4096; ++i) {
      const std::string& call = logCalls[i % logCalls.size()];
      switch (i % 20) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
          result.push_back(call);
          break;
        case 10:
        case 11:
          result.push_back(call + "/P");
          break;
        case 12:
          result.push_back("EA8/" + call);
          break;
        case 13:
          result.push_back(call + "/MM");
          break;
        case 14:
        case 15:
        case 16:
          result.push_back(exact[i * 7 % exact.size()]);
          break;
        default:
          result.push_back("Q" + call.substr(1));
          break;  // no alias begins with Q
      }
    }
    std::shuffle(result.begin(), result.end(), std::mt19937(4096));
    return result;
  }();
  return list;
}

// The floors of the open, on the same country file: reading it as lines
// and splitting each at its separators; and the plain build of the same
// table, reading the file, splitting every alias entry and inserting each
// into a hash map.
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

void BM_OpenFloor_PlainBuild(benchmark::State& state) {
  auto& platform = orb::platform::current();
  for (auto _ : state) {
    const auto text = platform.readText(bigFile().countryFile);
    std::unordered_map<std::string, int> table;
    int country = -1;
    std::string_view rest = *text;
    while (!rest.empty()) {
      const size_t end = rest.find_first_of("\r\n");
      std::string_view line = rest.substr(0, end);
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      const size_t first = line.find_first_not_of(' ');
      if (first == std::string_view::npos) continue;
      line.remove_prefix(first);
      if (line.back() == ':') {
        ++country;
        continue;
      }
      size_t start = 0;
      while (start < line.size()) {
        size_t stop = line.find_first_of(",;", start);
        if (stop == std::string_view::npos) stop = line.size();
        if (stop > start) table.emplace(std::string(line.substr(start, stop - start)), country);
        start = stop + 1;
      }
    }
    benchmark::DoNotOptimize(table.size());
  }
}

void BM_OpenContestWith29000Aliases(benchmark::State& state) {
  orb::frame::Module module;
  auto& platform = orb::platform::current();
  for (auto _ : state) {
    benchmark::DoNotOptimize(orb::frame::openContest(module, platform, bigFile().definition));
  }
  const auto& aliases = module.multipliers.prefixes->aliases;
  state.counters["prefixes"] = static_cast<double>(aliases.prefixCount());
  state.counters["exact"] = static_cast<double>(aliases.exactCallCount());
}

void BM_LookupFloor_HashOfSameLength(benchmark::State& state) {
  std::unordered_map<std::string, std::string> table;
  for (const std::string& call : calls()) table.emplace(call, "QX");
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(table.find(calls()[i++ & 4095]));
}

void BM_PrimaryPrefixOfCall(benchmark::State& state) {
  orb::frame::Module module;
  bool ok = false;
  orb::mult::loadPrefixSources(module.multipliers, orb::platform::current(), bigFile().definition,
                               ok);
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        orb::mult::primaryPrefixOfCall(module.multipliers, calls()[i++ & 4095]));
  size_t found = 0;
  for (const std::string& call : calls())
    found += orb::mult::primaryPrefixOfCall(module.multipliers, call).has_value();
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(calls().size());
}

const std::vector<std::string>& exchanges() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> result;
    for (size_t i = 0; i < 4096; ++i)
      result.push_back("599 " + std::to_string(i % 1000) + " " + calls()[i]);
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
BENCHMARK(BM_OpenFloor_PlainBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenContestWith29000Aliases)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupFloor_HashOfSameLength);
BENCHMARK(BM_PrimaryPrefixOfCall);
BENCHMARK(BM_PrefixFloor_HashOfSameLength);
BENCHMARK(BM_ContestPrefixOfText);

// The heap the open of the contest holds at its peak, above what it held
// before, against what it keeps afterwards plus the country file's size.
void reportOpenMemory() {
  auto& platform = orb::platform::current();
  orb::frame::Module module;
  const long long fileSize =
      static_cast<long long>(std::filesystem::file_size(bigFile().countryFile));
  heap::live = heap::peak = 0;
  heap::counting = true;
  orb::frame::openContest(module, platform, bigFile().definition);
  heap::counting = false;
  const long long kept = heap::live, bound = kept + fileSize;
  const double ratio = static_cast<double>(heap::peak) / static_cast<double>(bound);
  std::printf(
      "Open memory: peak %lld bytes, kept %lld + file %lld = %lld: %.2fx; goal within 1x: %s\n",
      heap::peak, kept, fileSize, bound, ratio, ratio <= 1 ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  const int result = orb::bench::runWithRatios(
      argc, argv,
      {{"BM_OpenContestWith29000Aliases", "BM_OpenFloor_PlainBuild",
        "reading the file, splitting every alias entry and inserting each into a hash map", 0.5},
       {"BM_OpenContestWith29000Aliases", "BM_OpenFloor_ReadAndSplitLines",
        "reading and splitting the same file's lines", 3},
       {"BM_PrimaryPrefixOfCall", "BM_LookupFloor_HashOfSameLength",
        "a plain hash lookup of a key of the same length", 2.5},
       {"BM_ContestPrefixOfText", "BM_PrefixFloor_HashOfSameLength",
        "a plain hash lookup of a key of the same length", 4}});
  reportOpenMemory();
  return result;
}
