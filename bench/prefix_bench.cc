// Prefix table speed: the open of a contest that names a country file and
// the country lookup of a call, on a generated 29,000-alias file, the
// bundled cty.dat and the real Big CTY (ORB_BIGCTY names it), and the
// contest prefix of an exchange, each beside the floor it is held to,
// measured in the same run; and the memory the open holds at its peak.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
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

// The country files the open and the lookup are measured on: the
// generated one above, the bundled cty.dat and the real Big CTY edition,
// which the project does not ship. Its path is ORB_BIGCTY when set, else
// the shared data beside the project (../shared/data/bigcty.dat).
struct CountryFile {
  std::string name;        // in the benchmark names
  std::string definition;  // a contest naming only this file
  std::string path;
  size_t aliasCount = 0;  // entries of its alias lines, for the floor's reserve
};

// Copies `source` beside a definition that names it, so that the open reads
// it as a contest would.
CountryFile placedCountryFile(const std::string& name, const std::string& source) {
  const auto folder = std::filesystem::temp_directory_path() / ("orb-prefix-bench-" + name);
  std::filesystem::create_directories(folder / "Contests");
  CountryFile file;
  file.name = name;
  file.path = (folder / "cty.dat").string();
  std::filesystem::copy_file(source, file.path, std::filesystem::copy_options::overwrite_existing);
  file.definition = (folder / "Contests" / "one.def").string();
  std::ofstream(file.definition, std::ios::binary)
      << "CONTEST_NAME=ORB\r\nCONTEST_SHORTNAME=ORB-CW\r\nCONTEST_START=MAY,SAT,0,0000\r\n"
         "SESSION=0000,1,2300,2\r\nBAND=20,14000,14350,3,2,3\r\nPREFIXSOURCE=cty.dat\r\n";
  return file;
}

std::string bigCtyPath() {
  const char* set = std::getenv("ORB_BIGCTY");
  return set && *set ? set : ORB_SHARED_DATA_DIR "/bigcty.dat";
}

// Calls `piece` with every alias of the text's alias lines, blanks trimmed:
// the plain reading of a country file, lines found with memchr, each line
// that does not end in ":" cut at "," and ";".
template <class Piece>
void forEachPlainAlias(std::string_view text, Piece&& piece) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
    const char* stop = lf ? lf : end;
    std::string_view line(p, stop - p);
    p = stop + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty() || line.back() == ':') continue;
    size_t start = 0;
    while (start < line.size()) {
      size_t cut = line.find_first_of(",;", start);
      if (cut == std::string_view::npos) cut = line.size();
      std::string_view alias = line.substr(start, cut - start);
      while (!alias.empty() && alias.front() == ' ') alias.remove_prefix(1);
      if (!alias.empty()) piece(alias);
      start = cut + 1;
    }
  }
}

const std::vector<CountryFile>& countryFiles() {
  static const std::vector<CountryFile> files = [] {
    std::vector<CountryFile> result;
    result.push_back({"generated", bigFile().definition, bigFile().countryFile, 0});
    result.push_back(placedCountryFile("cty", ORB_DATA_DIR "/cty.dat"));
    if (std::filesystem::is_regular_file(bigCtyPath()))
      result.push_back(placedCountryFile("bigcty", bigCtyPath()));
    else
      std::fprintf(stderr,
                   "prefix_bench: no Big CTY file at %s: its benchmarks are left out (set "
                   "ORB_BIGCTY to the path of bigcty.dat)\n",
                   bigCtyPath().c_str());
    for (CountryFile& file : result) {
      const std::string text = fileText(file.path);
      forEachPlainAlias(text, [&](std::string_view) { ++file.aliasCount; });
    }
    return result;
  }();
  return files;
}

// The floor of the open: the plain build of the same table from the same
// file, read whole, every alias inserted into a hash map reserved once for
// the file's count of aliases.
void openFloorPlainBuild(benchmark::State& state, const CountryFile& file) {
  auto& platform = orb::platform::current();
  for (auto _ : state) {
    const auto text = platform.readText(file.path);
    std::unordered_map<std::string, int> table;
    table.reserve(file.aliasCount);
    int country = 0;
    forEachPlainAlias(*text, [&](std::string_view alias) { table.emplace(alias, ++country); });
    benchmark::DoNotOptimize(table.size());
  }
}

void openContest(benchmark::State& state, const CountryFile& file) {
  orb::frame::Module module;
  auto& platform = orb::platform::current();
  for (auto _ : state)
    benchmark::DoNotOptimize(orb::frame::openContest(module, platform, file.definition));
  const auto& aliases = module.multipliers.prefixes->aliases;
  state.counters["prefixes"] = static_cast<double>(aliases.prefixCount());
  state.counters["exact"] = static_cast<double>(aliases.exactCallCount());
}

// The distinct calls of real-shaped logs: calls made the way the log
// generator makes them (a real prefix, a digit, two or three letters), the
// sample log's calls, portable forms of both (/P, /M, /MM, /QRP, /4, a
// location before the call), exact calls of the file and calls no alias
// matches; each once, in a fixed mixed order.
std::vector<std::string> distinctCalls(const std::string& countryFilePath) {
  static const char* prefixes[] = {"DL",  "DK", "F",  "G",   "I",   "SP", "OK", "OM", "OH", "SM",
                                   "LA",  "EA", "ON", "PA",  "HA",  "YU", "S5", "9A", "LY", "UR",
                                   "UA",  "K",  "W",  "N",   "VE",  "XE", "PY", "LU", "CE", "HK",
                                   "YV",  "JA", "BV", "HL",  "UA9", "4X", "VU", "ZS", "CN", "5H",
                                   "EA8", "VK", "ZL", "KH6", "YB",  "DU"};
  std::mt19937 random(2027);
  std::vector<std::string> base;
  for (int i = 0; i < 3000; ++i) {
    std::string call = prefixes[random() % std::size(prefixes)];
    if (!std::isdigit(static_cast<unsigned char>(call.back()))) call += char('0' + random() % 10);
    for (unsigned k = 0, n = 2 + random() % 2; k < n; ++k) call += char('A' + random() % 26);
    base.push_back(call);
  }
  std::istringstream log(fileText(ORB_DATA_DIR "/sample-log-cw.cbr"));
  for (std::string line; std::getline(log, line);) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.size() >= 9 && w[0] == "QSO:") base.push_back(w[8]);
  }
  std::vector<std::string> result;
  for (size_t i = 0; i < base.size(); ++i) {
    const std::string& call = base[i];
    result.push_back(call);
    switch (i % 10) {
      case 0:
        result.push_back(call + "/P");
        break;
      case 1:
        result.push_back(call + "/M");
        break;
      case 2:
        result.push_back(call + "/MM");
        break;
      case 3:
        result.push_back("EA8/" + call);
        break;
      case 4:
        result.push_back(call + "/QRP");
        break;
      case 5:
        result.push_back(call + "/4");
        break;
      case 6:
        result.push_back("Q" + call.substr(1));
        break;  // no alias begins with Q
      default:
        break;
    }
  }
  // Every tenth exact call of the file.
  size_t exact = 0;
  forEachPlainAlias(fileText(countryFilePath), [&](std::string_view alias) {
    if (alias.front() != '=' || exact++ % 10 != 0) return;
    alias.remove_prefix(1);
    result.emplace_back(alias.substr(0, alias.find_first_of("([<{~")));
  });
  std::sort(result.begin(), result.end());
  result.erase(std::unique(result.begin(), result.end()), result.end());
  std::shuffle(result.begin(), result.end(), std::mt19937(4096));
  return result;
}

// The floor of a lookup: one hash lookup of a key of the same length.
void lookupFloorHashOfSameLength(benchmark::State& state, const CountryFile& file) {
  const std::vector<std::string> list = distinctCalls(file.path);
  std::unordered_map<std::string, std::string> table;
  for (const std::string& call : list) table.emplace(call, "QX");
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.find(list[i]));
    if (++i == list.size()) i = 0;
  }
}

void primaryPrefixOfCall(benchmark::State& state, const CountryFile& file) {
  const std::vector<std::string> list = distinctCalls(file.path);
  orb::frame::Module module;
  bool ok = false;
  orb::mult::loadPrefixSources(module.multipliers, orb::platform::current(), file.definition, ok);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(orb::mult::primaryPrefixOfCall(module.multipliers, list[i]));
    if (++i == list.size()) i = 0;
  }
  size_t found = 0;
  for (const std::string& call : list)
    found += orb::mult::primaryPrefixOfCall(module.multipliers, call).has_value();
  state.counters["calls"] = static_cast<double>(list.size());
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(list.size());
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

BENCHMARK(BM_PrefixFloor_HashOfSameLength);
BENCHMARK(BM_ContestPrefixOfText);

// The heap the open of the contest holds at its peak, above what it held
// before, against what it keeps afterwards plus the country file's size.
void reportOpenMemory(const CountryFile& file) {
  auto& platform = orb::platform::current();
  orb::frame::Module module;
  const long long fileSize = static_cast<long long>(std::filesystem::file_size(file.path));
  heap::live = heap::peak = 0;
  heap::counting = true;
  orb::frame::openContest(module, platform, file.definition);
  heap::counting = false;
  const long long kept = heap::live, bound = kept + fileSize;
  const double ratio = static_cast<double>(heap::peak) / static_cast<double>(bound);
  std::printf(
      "Open memory (%s): peak %lld bytes, kept %lld + file %lld = %lld: %.2fx; goal within 1x: "
      "%s\n",
      file.name.c_str(), heap::peak, kept, fileSize, bound, ratio, ratio <= 1 ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  // The open within this share of its floor, per file: on the small
  // bundled file the open's fixed costs weigh more.
  const std::map<std::string, double> openGoals = {
      {"generated", 0.5}, {"cty", 0.8}, {"bigcty", 0.5}};
  // The lookup of a call on the real files, in nanoseconds: three times as
  // fast as a peer logger's country-file code measured on the same machine
  // (96 ns on cty.dat, 159 ns on Big CTY).
  const std::map<std::string, double> lookupGoals = {{"cty", 32}, {"bigcty", 53}};
  std::vector<orb::bench::Ratio> ratios;
  for (const CountryFile& file : countryFiles()) {
    const std::string floor = "OpenFloor_PlainBuild/" + file.name;
    const std::string open = "OpenContest/" + file.name;
    benchmark::RegisterBenchmark(floor.c_str(), openFloorPlainBuild, file)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(open.c_str(), openContest, file)->Unit(benchmark::kMicrosecond);
    const std::string lookupFloor = "LookupFloor_HashOfSameLength/" + file.name;
    const std::string lookup = "PrimaryPrefixOfCall/" + file.name;
    benchmark::RegisterBenchmark(lookupFloor.c_str(), lookupFloorHashOfSameLength, file);
    benchmark::RegisterBenchmark(lookup.c_str(), primaryPrefixOfCall, file);
    ratios.push_back({open, floor,
                      "reading the file, cutting every alias line at \",\" and \";\" and inserting "
                      "each alias into a std::unordered_map reserved once for the count",
                      openGoals.at(file.name)});
    ratios.push_back({lookup, lookupFloor, "a plain hash lookup of a key of the same length", 0});
    if (lookupGoals.count(file.name)) ratios.push_back({lookup, "", "", lookupGoals.at(file.name)});
  }
  ratios.push_back({"BM_ContestPrefixOfText", "BM_PrefixFloor_HashOfSameLength",
                    "a plain hash lookup of a key of the same length", 4});
  const int result = orb::bench::runWithRatios(argc, argv, ratios);
  for (const CountryFile& file : countryFiles()) reportOpenMemory(file);
  return result;
}
