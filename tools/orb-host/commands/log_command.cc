/*
 * Describes the log command: its help text, its options and the table entry that leads to runLog.
 * logLine is the one list of options, used by runLog for parsing and by the entry for help.
 */
#include "commands/log_command.h"

#include "commands/commands.h"

namespace orb::host {

constexpr CommandHelp logHelp = {
    .usage =
        "usage: orb-host log [--contest FILE] [--call CALL] [--log FILE]\n"
        "                    [--cluster HOST:PORT] [--rig HOST:PORT]\n",
    .before =
        "\n"
        "Operates the contest live in the terminal (80x24 at least; Linux only).\n"
        "Type the call: the module answers at once whether it is a dupe on this band\n"
        "(with the earlier QSO), whether it brings a new multiplier, its country,\n"
        "continent and points. Enter or Tab moves to the exchange, Enter logs the\n"
        "QSO (the serial sent is the module's next, the report 599 or 59 by mode).\n"
        "Keys: Esc clears the line, PgUp/PgDn change band and Ctrl-T the mode (for\n"
        "keying without a radio), Up/Down select a spot of the band map and Ctrl-P\n"
        "takes it, Ctrl-W wipes the last QSO (asks first), Ctrl-Q quits with a\n"
        "summary.\n"
        "\n",
    .after =
        "\n"
        "orb-host score, cabrillo and report read the log as any other.\n",
    .column = 23,
};

// The options write into `given`, which runLog reads after the parse, so it has to outlive the
// line.
CommandLine logLine(LogArguments& given) {
  CommandLine line("log", logHelp);
  line.text("--contest", "FILE", given.contest);
  line.call("--call", "CALL", given.call)
      .listed("the own call (else the CALLSIGN of an existing log)");
  // No default is set here: runLog asks whether --log was given and otherwise derives the name
  // from the call.
  line.text("--log", "FILE", given.log)
      .listed(
          "the log (default CALL.log): every QSO is on disk\n"
          "before the entry line clears; started again on it,\n"
          "the log is replayed to the same score. A file not\n"
          "written by orb-host log is refused, never changed");
  line.text("--cluster", "HOST:PORT", given.cluster)
      .listed(
          "a DX cluster (telnet, the own call as login): its\n"
          "spots fill the band map; a dropped link is taken\n"
          "up again");
  line.text("--rig", "HOST:PORT", given.rig)
      .listed(
          "rigctld: the radio's frequency and mode are read\n"
          "from it, and a taken spot tunes it");
  // Stray words are collected so that runLog can refuse them with a message that points to --log.
  line.arguments(given.words);
  return line;
}

// One entry serves both builds: runLog is defined once for Linux and once for Windows, where it
// throws a UserError.
const Command logCommand = {"log", "operate a contest live in the terminal (Linux)",
                            helpOf<LogArguments, logLine>, runLog};

}  // namespace orb::host
