/*
 * Builds the replay report as one string and separately tells whether a replay had problems. The
 * report grows by appending formatted pieces to a local string, so the order of the statements is
 * the order of the text. Both public functions only read the result they are given, and neither
 * needs the other to run first.
 */
#include "score_report.h"

#include <cstdarg>
#include <cstdio>

namespace orb::host {

namespace {

// Formats into a 512-byte buffer, so one call adds at most 511 characters and longer text is cut,
// including a final newline. Arguments must match the format, and strings go in as c_str().
void appendf(std::string& out, const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  out += line;
}

// The separator is left out while the output is still empty, so "A" and "B" with ", " give "A, B",
// and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& texts, const std::string& separator) {
  std::string out;
  for (const std::string& text : texts) out += (out.empty() ? "" : separator) + text;
  return out;
}

}  // namespace

// Dupes do not count as problems here, though the summary lists them.
bool hasProblems(const ReplayResult& result) {
  return !result.malformed.empty() || !result.refusals.empty() || !result.loadProblems.empty();
}

std::string scoreSummary(const std::string& contestName, const std::vector<LogFile>& logs,
                         const ReplayResult& result) {
  const bool withFile = logs.size() > 1;
  std::string out;
  appendf(out, "Contest: %s\n", contestName.c_str());
  for (const LogFile& log : logs)
    appendf(out, "Log: %s (%d QSOs read)\n", log.path.c_str(), static_cast<int>(log.qsos.size()));
  appendf(out, "Own call: %s\n\n", joined(result.ownCalls, ", ").c_str());

  // The widths match those of the band and total rows, so change all three together.
  appendf(out, "%-6s %8s %9s %8s %9s %6s\n", "Band", "CW QSOs", "CW points", "PH QSOs", "PH points",
          "Dupes");
  // This row is summed from the bands, while the figures below it are read from result.totals.
  BandTally sum{"Total"};
  for (const BandTally& band : result.bands) {
    appendf(out, "%-6s %8d %9d %8d %9d %6d\n", band.band.c_str(), band.cwQsos, band.cwPoints,
            band.phQsos, band.phPoints, band.dupes);
    sum.cwQsos += band.cwQsos;
    sum.cwPoints += band.cwPoints;
    sum.phQsos += band.phQsos;
    sum.phPoints += band.phPoints;
    sum.dupes += band.dupes;
  }
  appendf(out, "%-6s %8d %9d %8d %9d %6d\n\n", sum.band.c_str(), sum.cwQsos, sum.cwPoints,
          sum.phQsos, sum.phPoints, sum.dupes);

  appendf(out, "CW points:   %d\n", result.totals.cwPoints);
  appendf(out, "PH points:   %d\n", result.totals.phPoints);
  appendf(out, "Multipliers: %d\n", result.totals.multipliers);
  appendf(out, "Score:       %d\n", result.totals.score);
  for (const std::string& problem : result.loadProblems) {
    const std::string missing = "Prefix source file is missing:";
    // rfind with position 0 matches only at the very start of the text.
    if (problem.rfind(missing, 0) == 0)
      appendf(out,
              "  not the contest's score: the prefix source %s is missing, so no call has a "
              "country or continent\n",
              problem.substr(missing.size()).c_str());
  }

  appendf(out, "\nDupes (not scored): %d\n", static_cast<int>(result.dupes.size()));
  for (const Dupe& dupe : result.dupes)
    appendf(out, "  %s: %s, first worked at %s\n", describe(dupe.where, withFile).c_str(),
            dupe.key.c_str(), describe(dupe.first, withFile).c_str());
  appendf(out, "Refused QSOs: %d\n", static_cast<int>(result.refusals.size()));
  for (const Refusal& refusal : result.refusals) {
    const std::string messages =
        refusal.messages.empty() ? "no message" : joined(refusal.messages, " / ");
    appendf(out, "  %s: %s %s: %s\n", describe(refusal.where, withFile).c_str(),
            refusal.call.c_str(), refusal.logged ? "logged, not scored" : "not logged",
            messages.c_str());
  }
  appendf(out, "Malformed lines: %d\n", static_cast<int>(result.malformed.size()));
  for (const auto& [where, bad] : result.malformed)
    appendf(out, "  %s: %s\n", describe(where, withFile).c_str(), bad.reason.c_str());
  // Unlike the lists above, this section is left out when empty.
  if (!result.loadProblems.empty()) {
    appendf(out, "Load problems: %d\n", static_cast<int>(result.loadProblems.size()));
    for (const std::string& problem : result.loadProblems) appendf(out, "  %s\n", problem.c_str());
  }
  return out;
}

}  // namespace orb::host
