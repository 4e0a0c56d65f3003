// What orb-host score prints: a report for each log scored on its own, and
// one summary table of them all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logs/contest_choice.h"
#include "logs/replay.h"

namespace orb::host {

// One log scored on its own.
struct ScoredLog {
  std::string path;  // as the user gave it
  std::string contestName;
  bool contestFromLog = false;  // the contest was chosen by the log's QSOs
  bool phoneContest = false;    // the contest scores phone QSOs, not CW ones
  std::string call;             // --call, else CALLSIGN of the header
  std::string claimed;          // CLAIMED-SCORE of the header, "" when none
  ModeCounts modes;
  int otherMode = 0;         // QSOs of the mode the contest does not score
  int xQsoLines = 0;         // X-QSO lines: QSOs the log shows but does not claim
  std::string mismatch;      // why the log's QSOs do not fit the contest: not replayed
  std::string otherContest;  // the log names another contest: otherContestWarning
  std::optional<ReplayResult> result;
};

// The report of one log: per-band table, module totals, and the lists of
// dupes, refused QSOs and malformed lines with their line numbers.
std::string logReport(const ScoredLog& log);

// True when the run is done with problems: the contest loaded with problems,
// the module had a message on the own call, or the log had lines that did
// not count through no rule of the contest (malformed lines, refused QSOs,
// QSOs outside the session).
bool hasProblems(const ReplayResult& result);

// One line of the summary table.
struct SummaryRow {
  std::string path, call;
  bool scored = false;
  int qsos = 0;  // the QSO lines read; -1 when the log could not be read
  int dupes = 0, refused = 0;
  int points = 0, multipliers = 0, score = 0;
  std::string claimed;  // the log's CLAIMED-SCORE as written, "" when none
  std::string note;     // why it was not scored, or its problems; "" when none
  int status = 0;       // the exit status scoring it alone gives
};

SummaryRow summaryRow(const ScoredLog& log, int status);
// The row of a log that could not be scored at all.
SummaryRow failedRow(const std::string& path, const std::string& reason);

// The table of every log in the order given, with the notes below it.
std::string summaryTable(const std::vector<SummaryRow>& rows);

// The exit status of a run over several logs: 1 when a log could not be
// scored, else 2 when one had problems, else 0.
int combinedStatus(const std::vector<SummaryRow>& rows);

// A row as one line of text without its path, and back: how a scoring
// process hands its row to the one that runs it.
std::string rowLine(const SummaryRow& row);
std::optional<SummaryRow> parseRowLine(std::string_view line, const std::string& path);

}  // namespace orb::host
