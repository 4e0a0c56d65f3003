// What log checking writes: the QSO table and the results table as CSV,
// the log checking report each operator receives, and the results table
// for the terminal.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "crosscheck.h"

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

std::string qsosCsv(const CheckResult& result);
std::string resultsCsv(const CheckResult& result);
std::string resultsTable(const CheckResult& result);

// The QSO lines of the logs as written, by log and line number: read once
// per file for the lines a report quotes.
using QuotedLines = std::map<std::pair<size_t, int32_t>, std::string>;
QuotedLines quotedLines(const CheckResult& result);

// The log checking report of log `log`.
std::string logCheckingReport(const CheckResult& result, size_t log, const QuotedLines& lines,
                              int penalty);

// The file name of a log's report: its call with every character but a
// letter, a digit or "-" as "-", then ".lcr.txt"; the same name for two
// logs gets "-2", "-3" ... Empty for a log that was not checked.
std::vector<std::string> reportNames(const CheckResult& result);

}  // namespace orb::host
