// What log checking writes: the QSO table and the results table as CSV,
// the log checking report each operator receives, and the results table
// for the terminal.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "check/crosscheck.h"

namespace orb::host {

// The counts of one log's QSOs by status.
struct StatusCounts {
  int count[qsoStatusCount] = {};
  int of(QsoStatus status) const { return count[static_cast<int>(status)]; }
};
StatusCounts countStatuses(const CheckLog& log);

// "0312 on 2025-05-24" style text of a QSO's logged minute: "2025-05-24 0312".
std::string minuteText(int32_t minute);

// One short sentence on what was found for QSO `qso` of log `log`.
std::string detailOf(const CheckResult& result, size_t log, size_t qso);

// The QSO table in parts to write one after the other: its header, then
// the rows of each log, built on up to `threads` threads (the table of a
// large contest is hundreds of MB, not joined).
std::vector<std::string> qsosCsv(const CheckResult& result, int threads);
std::string resultsCsv(const CheckResult& result);
std::string resultsTable(const CheckResult& result);

// The QSO lines of the logs as written, by log and then line number: each
// file read once (up to `threads` at a time) for the lines reports quote.
using QuotedLines = std::vector<std::unordered_map<int32_t, std::string>>;
QuotedLines quotedLines(const CheckResult& result, int threads);

// The log checking report of log `log`.
std::string logCheckingReport(const CheckResult& result, size_t log, const QuotedLines& lines,
                              int penalty);

// The file name of a log's report: its call with every character but a
// letter, a digit or "-" as "-", then ".lcr.txt"; the same name for two
// logs gets "-2", "-3" ... Empty for a log that was not checked.
std::vector<std::string> reportNames(const CheckResult& result);

}  // namespace orb::host
