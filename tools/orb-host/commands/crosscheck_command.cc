// crosscheck: the logs of one contest checked against each other, the
// findings written into a folder of the command's own files.
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "base/options.h"
#include "check/crosscheck.h"
#include "check/crosscheck_jobs.h"
#include "check/crosscheck_output.h"
#include "commands/commands.h"
#include "files/host_files.h"
#include "files/host_output.h"

namespace orb::host {

namespace {

namespace fs = std::filesystem;

// The file in the output folder that lists the files crosscheck wrote
// there: only those are ever written again.
constexpr const char* ownFilesList = ".orb-crosscheck";
constexpr const char* ownFilesHeader = "# files written by orb-host crosscheck";

// True when the file begins (past a byte-order mark and blank lines) with
// START-OF-LOG, as every Cabrillo log does.
bool looksLikeCabrillo(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  char head[512] = {};
  in.read(head, sizeof head);
  std::string_view text(head, static_cast<size_t>(in.gcount()));
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  std::string start(text.substr(0, 12));
  for (char& c : start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return start == "START-OF-LOG";
}

// The names crosscheck wrote into `folder` before.
std::set<std::string> ownFiles(const std::string& folder) {
  const fs::path list = fs::path(folder) / ownFilesList;
  std::error_code error;
  if (!fs::exists(fs::symlink_status(list, error))) return {};
  const std::optional<std::string> text = readWholeFile(list.string());
  if (!text || text->rfind(ownFilesHeader, 0) != 0)
    throw UserError(list.string() + " is not the list orb-host crosscheck keeps: the folder " +
                    folder + " is left alone");
  std::set<std::string> names;
  size_t from = 0;
  while (from < text->size()) {
    size_t end = text->find('\n', from);
    if (end == std::string::npos) end = text->size();
    const std::string name = text->substr(from, end - from);
    if (!name.empty() && name[0] != '#') names.insert(name);
    from = end + 1;
  }
  return names;
}

// The logs named: a file as given, a folder as its Cabrillo files in name
// order. Other files of a folder are named on standard error and left out,
// but for the files an earlier run wrote there (the folder was also the
// output folder), which are passed over.
std::vector<std::string> logPaths(const std::vector<std::string>& given, bool& skipped) {
  std::vector<std::string> paths;
  for (const std::string& item : given) {
    std::error_code error;
    if (!fs::is_directory(fs::path(item), error)) {
      paths.push_back(item);
      continue;
    }
    std::vector<std::string> files;
    for (fs::directory_iterator it(fs::path(item), error), end; !error && it != end;
         it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (name.empty() || name[0] == '.' || !it->is_regular_file(error)) continue;
      files.push_back(it->path().string());
    }
    if (error) throw UserError("cannot list the folder " + item + ": " + error.message());
    std::sort(files.begin(), files.end());
    // A list that is not crosscheck's names no outputs here; should the
    // folder also be the output folder, writing refuses it later.
    std::set<std::string> outputs;
    try {
      outputs = ownFiles(item);
    } catch (const UserError&) {
    }
    for (const std::string& file : files) {
      if (outputs.count(fs::path(file).filename().string())) continue;
      if (looksLikeCabrillo(fs::path(file))) {
        paths.push_back(file);
      } else {
        errorLine("orb-host: " + file + ": not a Cabrillo log (no START-OF-LOG), left out");
        skipped = true;
      }
    }
  }
  return paths;
}

// Creates the folder when missing and makes sure that no file of the
// names about to be written is one crosscheck did not write.
std::set<std::string> prepareFolder(const std::string& folder,
                                    const std::vector<std::string>& names) {
  std::error_code error;
  fs::create_directories(fs::path(folder), error);
  if (!fs::is_directory(fs::path(folder), error))
    throw UserError("cannot make the output folder " + folder +
                    (error ? ": " + error.message() : ": it is not a folder"));
  std::set<std::string> own = ownFiles(folder);
  for (const std::string& name : names) {
    const fs::path path = fs::path(folder) / name;
    if (fs::exists(fs::symlink_status(path, error)) && !own.count(name))
      throw UserError(path.string() +
                      " is a file orb-host crosscheck did not write: nothing was written; move "
                      "it or give another output folder");
  }
  return own;
}

// The logs read, by size: an output is checked against the inputs of its
// own size only, which an output that is one of them must have, so that
// thousands of outputs are not each compared with thousands of inputs.
class InputFiles {
 public:
  explicit InputFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
      std::error_code error;
      const std::uintmax_t size = fs::file_size(fs::path(path), error);
      if (!error) bySize_.emplace(size, path);
    }
  }
  std::vector<std::string> sameSizeAs(const std::string& output) const {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(fs::path(output), error);
    std::vector<std::string> same;
    if (error) return same;  // no such file yet (or none to compare): no input
    const auto [from, to] = bySize_.equal_range(size);
    for (auto it = from; it != to; ++it) same.push_back(it->second);
    return same;
  }

 private:
  std::multimap<std::uintmax_t, std::string> bySize_;
};

// The logs whose checked scores are known, in the order they came, for
// the threads that write their reports.
class ScoredLogs {
 public:
  void add(size_t log) {
    const std::lock_guard<std::mutex> held(lock_);
    logs_.push_back(log);
    changed_.notify_one();
  }
  // No more logs come: the threads stop once every log is taken.
  void close() {
    const std::lock_guard<std::mutex> held(lock_);
    closed_ = true;
    changed_.notify_all();
  }
  // Waits for the next log; false once closed and every log is taken.
  bool next(size_t& log) {
    std::unique_lock<std::mutex> held(lock_);
    changed_.wait(held, [&] { return taken_ < logs_.size() || closed_; });
    if (taken_ == logs_.size()) return false;
    log = logs_[taken_++];
    return true;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<size_t> logs_;
  size_t taken_ = 0;
  bool closed_ = false;
};

struct CrosscheckArguments {
  std::string output, contest;
  int window = 5, penalty = 1, jobs = 1;
  bool timings = false, jobRead = false, jobScore = false;
  std::vector<std::string> logs;
};

constexpr CommandHelp crosscheckHelp = {
    .usage =
        "usage: orb-host crosscheck LOG|FOLDER... -o DIR [--window MIN] [--penalty N]\n"
        "                           [--jobs N] [--contest FILE] [--timings]\n",
    .before =
        "\n"
        "Checks the logs of one contest against each other, as a sponsor does before\n"
        "publishing results (a FOLDER stands for every Cabrillo file in it). Each log\n"
        "is first scored on its own, as score scores it; then each of its QSOs is\n"
        "looked for in the other station's log: the same band and mode, the calls\n"
        "swapped, within --window minutes (default 5) once each log's clock offset\n"
        "is taken off. A QSO is ok, busted-exchange (the serial received is not the\n"
        "one sent), nil (not in the other log), busted-call (the call was miscopied:\n"
        "correct_call names the station), unique (its call is in no other log),\n"
        "unchecked (its call sent no log, others worked it), or, as score gives\n"
        "them, dupe, outside-period or refused. The checked score is the module's\n"
        "score of the QSOs that keep credit (ok, unique, unchecked), less --penalty\n"
        "N times the points of each nil and busted call (default 1).\n"
        "\n"
        "DIR (made when missing) receives qsos.csv (every QSO line), results.csv\n"
        "(one row a log) and CALL.lcr.txt, each operator's log checking report. A\n"
        "file in DIR that crosscheck did not write is never written over.\n"
        "\n",
    .after =
        "\n"
        "Exit status 2 when a log could not be read or is not of the contest (it is\n"
        "named and not checked; so is every log when the contest loaded with\n"
        "problems), 1 when nothing could be checked or written.\n",
    .column = 18,
};

CommandLine crosscheckLine(CrosscheckArguments& given) {
  CommandLine line("crosscheck", crosscheckHelp);
  line.text("--output,-o", "DIR", given.output);
  line.number("--window", "MIN", given.window, 0);
  line.number("--penalty", "N", given.penalty, 0);
  line.number("--jobs,-j", "N", given.jobs, 1)
      .listed(
          "read and score up to N logs at once, in processes of\n"
          "their own; the findings are the same as with one");
  line.text("--contest", "FILE", given.contest)
      .listed(
          "the contest of every log (else chosen by its QSOs); the\n"
          "country file of orb-host --cty FILE serves every process");
  line.flag("--timings", given.timings).listed("each stage's time on standard error");
  line.flag(std::string("--") + jobReadOption, given.jobRead);
  line.flag(std::string("--") + jobScoreOption, given.jobScore);
  line.arguments(given.logs);
  return line;
}

}  // namespace

int runCrosscheck(HostContext& context, const std::vector<std::string>& args) {
  CrosscheckArguments given;
  crosscheckLine(given).parse(args);
  CheckOptions options;
  options.contest = given.contest;
  if (!options.contest.empty()) context.readableDefinition(options.contest);
  if (given.jobRead || given.jobScore)
    return runCheckJob(context, options.contest, given.jobRead, given.logs);
  if (given.logs.empty()) throw UserError("crosscheck needs LOG files or folders");
  const std::string folder = given.output;
  if (folder.empty()) throw UserError("crosscheck needs an output folder: -o DIR");
  options.rules.window = given.window;
  options.penalty = given.penalty;
  options.jobs = given.jobs;
  StageTimes stages(given.timings);
  options.stages = &stages;

  bool skipped = false;
  const std::vector<std::string> paths = logPaths(given.logs, skipped);
  if (paths.empty()) throw UserError("crosscheck found no log to check");
  // A folder that cannot take the tables is said before the checking.
  prepareFolder(folder, {"qsos.csv", "results.csv"});
  CheckResult result = findMatches(context, paths, options);

  // The names of the files to write, known from the findings: a log that
  // its scoring leaves unchecked later gets no report, the others keep
  // their names.
  const std::vector<std::string> reports = reportNames(result);
  std::vector<std::string> names = {"qsos.csv", "results.csv"};
  for (const std::string& name : reports)
    if (!name.empty()) names.push_back(name);
  std::set<std::string> own = prepareFolder(folder, names);
  // The logs, the contests and the country file of --cty are inputs.
  std::set<std::string> read(paths.begin(), paths.end());
  for (const CheckedLogFacts& facts : result.facts)
    if (!facts.definition.empty()) read.insert(facts.definition);
  if (!context.cty.empty()) read.insert(context.cty);
  const InputFiles inputs({read.begin(), read.end()});
  // Each file written is listed as the folder's own, also when a later
  // write fails, so that the next run may write over it.
  std::mutex writtenLock;
  auto write = [&](const std::string& name, const auto& content) {
    const std::string path = (fs::path(folder) / name).string();
    writeOutputFile(path, content, inputs.sameSizeAs(path));
    const std::lock_guard<std::mutex> held(writtenLock);
    own.insert(name);
  };
  auto writeList = [&] {
    std::string list = std::string(ownFilesHeader) + "\n";
    for (const std::string& name : own) list += name + "\n";
    const std::string path = (fs::path(folder) / ownFilesList).string();
    writeOutputFile(path, list, inputs.sameSizeAs(path));
  };
  try {
    // The QSO table and the lines the reports quote need no checked
    // score: with more than one job they are built on threads of their own
    // while the module scores the credited QSOs (which leaves what they
    // read alone), qsos.csv written as soon as it is built, and each log's
    // report as soon as its checked score is known, on up to --jobs
    // threads. Each file's write, flushed to the disk, is the slow part:
    // the reports' flushes wait once for the table's, side by side.
    QuotedLines lines;
    ScoredLogs scored;
    auto writeReports = [&] {
      forEachInThreads(static_cast<size_t>(options.jobs), options.jobs, [&](size_t) {
        for (size_t log; scored.next(log);)
          if (!reports[log].empty())
            write(reports[log], logCheckingReport(result, log, lines, options.penalty));
      });
    };
    auto writeTable = [&] {
      const std::vector<std::string> parts = qsosCsv(result, options.jobs);
      write("qsos.csv", std::vector<std::string_view>(parts.begin(), parts.end()));
    };
    auto add = [&](size_t log) { scored.add(log); };
    if (options.jobs <= 1) {
      lines = quotedLines(result, options.jobs);
      writeTable();
      scoreCredited(context, options, result, add);
      scored.close();
      writeReports();
    } else {
      std::exception_ptr failure, tableFailure;
      std::thread writer([&] {
        try {
          lines = quotedLines(result, options.jobs);
          std::thread table([&] {
            try {
              writeTable();
            } catch (...) {
              tableFailure = std::current_exception();
            }
          });
          try {
            writeReports();
          } catch (...) {
            table.join();
            throw;
          }
          table.join();
        } catch (...) {
          failure = std::current_exception();
          scored.close();
        }
      });
      try {
        scoreCredited(context, options, result, add);
      } catch (...) {
        scored.close();
        writer.join();
        throw;
      }
      scored.close();
      writer.join();
      if (failure) std::rethrow_exception(failure);
      if (tableFailure) std::rethrow_exception(tableFailure);
    }
    stages.end("scoring the credited QSOs, the QSO table and the reports written beside");
    write("results.csv", resultsCsv(result));
  } catch (...) {
    try {
      writeList();
    } catch (const UserError& listError) {
      errorLine("orb-host: " + std::string(listError.what()));
    }
    throw;
  }
  writeList();
  stages.end("writing the results");

  writeShown(resultsTable(result));
  const bool unread = std::any_of(result.facts.begin(), result.facts.end(),
                                  [](const CheckedLogFacts& f) { return !f.checked; });
  return unread || skipped ? exitProblems : 0;
}

const Command crosscheckCommand = {"crosscheck", "check the logs of a contest against each other",
                                   helpOf<CrosscheckArguments, crosscheckLine>, runCrosscheck};

}  // namespace orb::host
