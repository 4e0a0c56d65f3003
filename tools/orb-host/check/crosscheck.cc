/*
 * Checks a set of logs against each other: it reads and scores each one, matches their QSOs, then
 * scores again with only the credited QSOs. Both scoring stages run in this process for one job or
 * one log, and otherwise in child processes that run the same crosscheck command and end up in
 * runCheckJob. Parent and child exchange lines of text, and rows are assigned to logs purely by
 * position. The facts and logs in CheckResult are parallel arrays indexed like the paths, so a log
 * that drops out keeps its slot.
 */
#include "check/crosscheck.h"

#include <algorithm>
#include <map>

#include "base/options.h"
#include "check/crosscheck_jobs.h"
#include "files/host_files.h"
#include "files/host_output.h"

namespace orb::host {

namespace {

// The batches of logs for each process: enough that the processes end
// close together, and that the work on each batch's result is spread.
constexpr size_t batchesPerJob = 8;

// Consecutive runs of paths, batchesPerJob for each process, each short
// enough for any command line.
std::vector<std::pair<size_t, size_t>> batchesOf(const std::vector<std::string>& paths, int jobs) {
  constexpr size_t maxPathText = 16000;
  // With 100 paths and 2 jobs this is 16. Long paths can lead to more batches than this.
  const size_t count = std::min(paths.size(), static_cast<size_t>(jobs) * batchesPerJob);
  std::vector<std::pair<size_t, size_t>> batches;  // first, count
  size_t text = 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    // Spreads the paths evenly: 10 paths in 4 batches start at 0, 2, 5 and 7. With no paths the
    // loop does not run, so count is never a zero divisor.
    const bool next = batches.size() < count && i == batches.size() * paths.size() / count;
    // A single path longer than the limit still gets a batch, of its own.
    if (batches.empty() || next || text + paths[i].size() > maxPathText) {
      batches.push_back({i, 0});
      text = 0;
    }
    ++batches.back().second;
    text += paths[i].size() + 3;
  }
  return batches;
}

// The ids of `from`'s texts in `into`, taken in `from`'s order.
std::vector<uint32_t> idsIn(NameTable& into, const NameTable& from) {
  std::vector<uint32_t> ids(from.size(), 0);
  // Starts at 1, so id 0 maps to 0 in every table.
  for (uint32_t id = 1; id < from.size(); ++id) ids[id] = into.id(from.text(id));
  return ids;
}

// Every id field of a log has to be listed here, since one left out would still refer to its
// batch's table. Must run just once per log, because the new ids are no valid index into ids.
void renumber(CheckLog& log, const std::vector<uint32_t>& ids) {
  log.call = ids[log.call];
  for (CheckQso& q : log.qsos) {
    q.worked = ids[q.worked];
    q.sent = ids[q.sent];
    q.received = ids[q.received];
    q.band = ids[q.band];
    q.mode = ids[q.mode];
    q.note = ids[q.note];
  }
}

void readLogs(HostContext& context, const std::vector<std::string>& paths,
              const CheckOptions& options, CheckResult& result) {
  // Stores the results of count consecutive logs that share one text of rows. Ids go into the
  // table passed in, which is the common one or a batch's own.
  auto take = [&](size_t first, size_t count, std::string_view rows, const std::string& failure,
                  NameTable& names) {
    for (size_t i = first; i < first + count; ++i) {
      CheckedLogFacts& facts = result.facts[i];
      if (!parseCheckRows(rows, names, facts, result.logs[i])) {
        // Drops whatever a failed parse has already filled in, so that only the problem is left.
        facts = CheckedLogFacts{};
        facts.problem = failure.empty() ? "its checking process gave no result" : failure;
        result.logs[i] = CheckLog{};
      }
      // Set last, because the reset above clears it.
      facts.path = paths[i];
    }
  };
  if (options.jobs <= 1 || paths.size() <= 1) {
    for (size_t i = 0; i < paths.size(); ++i)
      take(i, 1, checkRowsOfLog(context, options.contest, paths[i]), "", result.names);
    return;
  }
  const auto batches = batchesOf(paths, options.jobs);
  std::vector<std::vector<std::string>> runs;
  for (const auto& [first, count] : batches) {
    // The "--" ahead of the paths keeps a file name that starts with "-" from being taken as an
    // option.
    std::vector<std::string> args = {"crosscheck", std::string("--") + jobReadOption};
    if (!options.contest.empty()) args.insert(args.end(), {"--contest", options.contest});
    args.push_back("--");
    args.insert(args.end(), paths.begin() + static_cast<std::ptrdiff_t>(first),
                paths.begin() + static_cast<std::ptrdiff_t>(first + count));
    runs.push_back(std::move(args));
  }
  // Each batch's rows are read as its process ends, into texts of its own;
  // those are then numbered in the one table in the order of the batches,
  // as reading the batches in turn would number them.
  std::vector<NameTable> names(batches.size());
  runHostProcessesAsTheyEnd(context, runs, options.jobs, [&](size_t run, RunOutput output) {
    take(batches[run].first, batches[run].second, output.output, output.failure, names[run]);
  });
  std::vector<std::vector<uint32_t>> ids;
  for (const NameTable& batch : names) ids.push_back(idsIn(result.names, batch));
  // Needs no lock: the common table is complete by now, and each run changes only its own logs and
  // its own names.
  forEachInThreads(batches.size(), options.jobs, [&](size_t run) {
    for (size_t i = batches[run].first; i < batches[run].first + batches[run].second; ++i)
      renumber(result.logs[i], ids[run]);
    names[run] = NameTable();  // no longer needed
  });
}

// A second log of a call that already sent one is not checked.
void setAsideSecondLogs(CheckResult& result) {
  std::map<std::string, size_t> firstLog;
  // The order of the paths decides which log is the first. Logs that already failed are passed
  // over, so they do not claim a call.
  for (size_t i = 0; i < result.facts.size(); ++i) {
    CheckedLogFacts& facts = result.facts[i];
    if (!facts.checked) continue;
    // emplace leaves an existing entry alone, so on a repeat `first` points to the earlier log.
    const auto [first, added] = firstLog.emplace(facts.call, i);
    if (added) continue;
    facts.checked = false;
    facts.problem = "a second log of " + facts.call + " (the first is " +
                    result.facts[first->second].path + ")";
    // Emptied so that its QSOs take no part in the matching.
    result.logs[i] = CheckLog{};
  }
}

}  // namespace

// Relies on the QSO statuses, so it must come after the matching. `scored`, when set, is called
// with a log's index in result once its score is known, and not for a log that fails.
void scoreCredited(HostContext& context, const CheckOptions& options, CheckResult& result,
                   const std::function<void(size_t)>& scored) {
  // Maps a request's position to the log's index in result, as logs that are not checked get no
  // request.
  std::vector<size_t> checked;
  for (size_t i = 0; i < result.facts.size(); ++i)
    if (result.facts[i].checked) checked.push_back(i);
  std::vector<CreditedLines> requests(checked.size());
  forEachInThreads(checked.size(), options.jobs, [&](size_t k) {
    CheckedLogFacts& facts = result.facts[checked[k]];
    CreditedLines& credited = requests[k];
    credited.definition = facts.definition;
    credited.path = facts.path;
    // Starts from zero, so scoring the same result again does not add the penalties twice.
    facts.penaltyPoints = 0;
    for (const CheckQso& q : result.logs[checked[k]].qsos) {
      if (keepsCredit(q.status)) credited.lines.push_back(q.line);
      // Two penalised QSOs of 1 and 3 points with a penalty of 2 cost 8 points.
      if (isPenalised(q.status)) facts.penaltyPoints += q.points * options.penalty;
    }
  });
  // Takes one score line, from this process or a child. The index counts in `checked`, not in
  // result.
  auto take = [&](size_t index, std::string_view line) {
    while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    CheckedLogFacts& facts = result.facts[checked[index]];
    if (!parseCreditedScore(line, facts)) {
      facts.checked = false;
      // "FAILED" and its tab are 7 characters, and the escaped reason follows.
      facts.problem = line.substr(0, 7) == "FAILED\t" ? unescapeField(line.substr(7))
                                                      : "its credited QSOs could not be scored";
      return;
    }
    // The floor applies before the multipliers: 100 points less 30 with 12 multipliers give 840,
    // and 20 less 30 give 0.
    facts.checkedScore =
        std::max(0, facts.checkedPoints - facts.penaltyPoints) * facts.checkedMultipliers;
    if (scored) scored(checked[index]);
  };
  if (options.jobs <= 1 || checked.size() <= 1) {
    for (size_t i = 0; i < requests.size(); ++i) {
      std::string line;
      try {
        line = scoreCreditedLines(context, requests[i]);
      } catch (const UserError& error) {
        // The same form a child writes, so take reads failures in one way.
        line = std::string("FAILED\t") + escapeField(error.what());
      }
      take(i, line);
    }
    return;
  }
  // Each process gets a file of requests, one line a log.
  ScratchFiles scratch;
  std::vector<std::vector<std::string>> runs;
  std::vector<std::pair<size_t, size_t>> batches;
  const size_t count = std::min(requests.size(), static_cast<size_t>(options.jobs) * batchesPerJob);
  std::vector<std::string> texts(count);
  forEachInThreads(count, options.jobs, [&](size_t b) {
    // With 10 requests in 4 batches, batch 1 covers 2 to 4. The bounds must equal those computed
    // below, or scores would go to the wrong logs.
    for (size_t i = b * requests.size() / count; i < (b + 1) * requests.size() / count; ++i)
      texts[b] += creditedLinesText(requests[i]);
  });
  for (size_t b = 0; b < count; ++b) {
    const size_t first = b * requests.size() / count, last = (b + 1) * requests.size() / count;
    const std::string file =
        scratch.create(std::to_string(b) + ".credited", texts[b], "the credited QSOs");
    runs.push_back({"crosscheck", std::string("--") + jobScoreOption, "--", file});
    batches.push_back({first, last - first});
  }
  // Each batch's logs are done as soon as its process ends.
  runHostProcessesAsTheyEnd(context, runs, options.jobs, [&](size_t run, RunOutput output) {
    std::string_view rest = output.output;
    for (size_t i = batches[run].first; i < batches[run].first + batches[run].second; ++i) {
      const size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      const std::string why =
          output.failure.empty() ? "its scoring process gave no result" : output.failure;
      // An empty or missing line becomes a failure, so every log of the batch is settled even when
      // the process stopped early.
      take(i, line.empty() ? "FAILED\t" + escapeField(why) : std::string(line));
    }
  });
}

CheckResult findMatches(HostContext& context, const std::vector<std::string>& paths,
                        const CheckOptions& options) {
  CheckResult result;
  result.facts.resize(paths.size());
  result.logs.resize(paths.size());
  readLogs(context, paths, options, result);
  if (options.stages) options.stages->end("reading and scoring each log");
  // Must precede matchLogs, or a station's second log would be matched as well.
  setAsideSecondLogs(result);
  // Counted before the final scoring, which can clear `checked` for more logs.
  result.matchedLogs = static_cast<size_t>(
      std::count_if(result.facts.begin(), result.facts.end(),
                    [](const CheckedLogFacts& facts) { return facts.checked; }));
  matchLogs(result.logs, result.names, options.rules, options.jobs);
  if (options.stages) options.stages->end("matching the QSOs");
  return result;
}

CheckResult checkLogs(HostContext& context, const std::vector<std::string>& paths,
                      const CheckOptions& options) {
  CheckResult result = findMatches(context, paths, options);
  scoreCredited(context, options, result);
  return result;
}

// The child's side of both stages. With `read` the inputs are logs, otherwise they are the request
// files that scoreCredited wrote.
int runCheckJob(HostContext& context, const std::string& contest, bool read,
                const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    if (read) {
      writeStandardOutput(checkRowsOfLog(context, contest, input));
      continue;
    }
    const std::optional<std::string> text = readWholeFile(input);
    if (!text) throw UserError("cannot read the checking request " + input);
    std::string_view rest = *text;
    std::string out;
    while (!rest.empty()) {
      const size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      CreditedLines credited;
      if (!parseCreditedLines(line, credited)) {
        // Even a damaged request gets its output line, because the parent pairs lines with logs by
        // position.
        out += "FAILED\tthe checking request is damaged\n";
        continue;
      }
      try {
        // No line end is added here, so the scored text has to bring its own for the parent to
        // split on.
        out += scoreCreditedLines(context, credited);
      } catch (const UserError& error) {
        // Caught for each request, so one failing log does not cost the others in the batch their
        // scores.
        out += std::string("FAILED\t") + escapeField(error.what()) + "\n";
      }
    }
    writeStandardOutput(out);
  }
  // Failed requests do not change the status. They reach the parent as FAILED lines.
  return 0;
}

}  // namespace orb::host
