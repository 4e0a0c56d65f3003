// The module's part of log checking: each log scored on its own as `score`
// scores it (its contest chosen the same way), telling the band, the points
// and the fate of every QSO; and after the comparison, the QSOs that keep
// credit scored again, so that the checked score is the module's own.
// Both run one log at a time in any process, and speak in lines of text so
// that processes of their own can run them side by side (crosscheck_jobs.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/crosscheck_match.h"
#include "module/host_context.h"

namespace orb::host {

// What scoring a log on its own gave, besides its QSOs.
struct CheckedLogFacts {
  std::string path;        // as the user gave it
  bool checked = false;    // read and of the contest: its QSOs take part
  std::string problem;     // why not, when not
  std::string definition;  // the contest it was scored with
  std::string contestName;
  std::string call;     // the log's own call
  std::string claimed;  // CLAIMED-SCORE, "" when none
  bool phoneContest = false;
  int32_t points = 0, multipliers = 0, score = 0;     // as `score` gives them
  int32_t checkedPoints = 0, checkedMultipliers = 0;  // of the QSOs that keep credit
  int32_t penaltyPoints = 0;
  int32_t checkedScore = 0;
};

// Scores the log `path` with `contest` (empty: chosen by its QSOs) and
// writes what became of it as lines of text.
std::string checkRowsOfLog(HostContext& context, const std::string& contest,
                           const std::string& path);

// Reads the lines of checkRowsOfLog back: the facts and the QSOs of one log,
// texts held in `names`. False when the text holds no whole log.
bool parseCheckRows(std::string_view& rows, NameTable& names, CheckedLogFacts& facts,
                    CheckLog& log);

// The QSO lines of a log that keep credit: the request to score them.
struct CreditedLines {
  std::string definition, path;
  std::vector<int32_t> lines;  // in file order
};
std::string creditedLinesText(const CreditedLines& credited);
bool parseCreditedLines(std::string_view line, CreditedLines& credited);

// Scores the credited lines alone with their contest: "cw ph multipliers
// score" as one line of text.
std::string scoreCreditedLines(HostContext& context, const CreditedLines& credited);
// Reads that line back into the checked points and multipliers of `facts`.
bool parseCreditedScore(std::string_view line, CheckedLogFacts& facts);

// A field of a line of rows with its tabs, line ends and backslashes
// escaped, and back.
std::string escapeField(std::string_view text);
std::string unescapeField(std::string_view text);

}  // namespace orb::host
