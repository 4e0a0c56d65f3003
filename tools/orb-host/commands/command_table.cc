// The command table and every command's help text.
#include "commands/commands.h"

namespace orb::host {

namespace {

constexpr const char* checkHelp =
    "usage: orb-host check [--contest FILE]\n"
    "\n"
    "Opens the contest definition (default: the bundled ORB-CW.def) and reports\n"
    "what the module loaded: names, mode, bands with their limits, categories,\n"
    "sessions with start and end, the next start, web addresses, multiplier and\n"
    "prefix data, the ADIF tags, and every message the module showed.\n"
    "Exit status 1 when the module's open reports failure, 2 when the module\n"
    "reported load problems (its messages are listed).\n";

constexpr const char* scoreHelp =
    "usage: orb-host score [--contest FILE] [--call CALL] [--jobs N] LOG...\n"
    "\n"
    "Scores each LOG on its own: a fresh open of its contest, its own call, every\n"
    "QSO replayed in order the way a logging host does (own call, radio, dupe key,\n"
    "LOGQSO, ADDQSOPOINTS). Each log's report gives the QSOs and points per band\n"
    "and mode, the multipliers and the score, then the dupes (call and band), the\n"
    "QSOs the module refused and the malformed lines, each with its line number.\n"
    "Several logs end with a summary table: call, QSOs, dupes, refused QSOs,\n"
    "points, multipliers, score, and the log's CLAIMED-SCORE with the difference.\n"
    "\n"
    "  --contest FILE  the contest of every log; without it a log's QSOs choose\n"
    "                  the bundled one: phone QSOs (PH, SSB, FM, AM) the SSB\n"
    "                  edition, CW QSOs the CW edition\n"
    "  --call CALL     the own call of every log (else each log's CALLSIGN line,\n"
    "                  else the sent call of each QSO)\n"
    "  --jobs N, -j N  score up to N logs at once, in processes of their own;\n"
    "                  the output is the same as with one\n"
    "  --job-row       (used by --jobs) score one LOG and end with its summary row\n"
    "\n"
    "A LOG is a Cabrillo file or a file of the module's own QSO lines. A QSO whose\n"
    "frequency lies in no band of the band plan, or whose time lies outside the\n"
    "contest's session (of the year of the log's first QSO), is refused. The\n"
    "worked calls of no country are listed (probable busted calls). A log whose\n"
    "QSOs are all of the mode its contest does not score is not scored, and says\n"
    "so; a log whose CONTEST line names another contest is scored with a warning.\n"
    "Exit status 1 when a log could not be scored (it is named, the others are\n"
    "scored): it cannot be read, is no log or holds no QSO line; 2 when a log has\n"
    "malformed lines or refused QSOs, names another contest, is of the other mode,\n"
    "the module had a message on the own call, or the contest loaded with\n"
    "problems (\"Load problems\").\n";

constexpr const char* demoHelp =
    "usage: orb-host demo\n"
    "\n"
    "Scores the bundled sample log, whose CW QSOs choose the bundled CW contest:\n"
    "the same as orb-host score data/sample-log-cw.cbr\n";

constexpr const char* cabrilloHelp =
    "usage: orb-host cabrillo [--contest FILE] [--call CALL] LOG [-o OUT]\n"
    "                         [--category-operator C] [--category-band C]\n"
    "                         [--category-mode C] [--category-power C]\n"
    "                         [--category-transmitter C]\n"
    "\n"
    "Writes the Cabrillo 3.0 log of LOG (to OUT, else to standard output): the\n"
    "header with the contest, the own call, the categories and the claimed\n"
    "score the module computes, then every QSO line of LOG in its order, dupes\n"
    "and refused QSOs included, and END-OF-LOG. A QSO the module logged is its\n"
    "Cabrillo line; one it refused is written from the log's own fields, a\n"
    "malformed QSO line as it stands (standard error says how many). A\n"
    "transmitter-ID column of LOG is kept.\n"
    "CALLSIGN is --call, else the log's CALLSIGN line, else the sent call all\n"
    "its QSOs share; an empty one is an error. A category must be one the\n"
    "contest definition offers (the transmitter: ONE, TWO, LIMITED, UNLIMITED\n"
    "or SWL), whether it comes from the option or from the log's header;\n"
    "without either it is the first one offered (the transmitter is left out).\n"
    "A single-band CATEGORY-BAND claims the score of that band's QSOs alone.\n"
    "Other header lines of a Cabrillo LOG are kept.\n"
    "Without --contest the log's QSOs choose the bundled contest, as for score;\n"
    "a log whose QSOs are all of the mode its contest does not score is an error,\n"
    "and so is a log whose CONTEST line names another contest (unless --contest\n"
    "is given). Signal reports and X-QSO lines are written as the log holds them.\n"
    "Problems are reported on standard error; exit status 2 when there were any.\n"
    "OUT is never one of the inputs, and is written whole or not at all (see\n"
    "orb-host --help).\n";

constexpr const char* adifHelp =
    "usage: orb-host adif [--contest FILE] [--call CALL] LOG -o OUT\n"
    "                     [--newline-after ITEM]...\n"
    "\n"
    "Exports LOG as an ADIF file through the module's ADIF export: the log is\n"
    "replayed into a host log file, SETLOGFILENAME names it, and the export\n"
    "dialog of PROCESSADIFEXPORT is answered from the options: OUT as the file\n"
    "and a new line after each ITEM (an ADIF field name such as SRX, or \"all\";\n"
    "several may be given, also as a comma list). The module exports into a\n"
    "scratch folder of orb-host's; OUT is then written by the rules of\n"
    "orb-host --help. A failure the module reports fails the command.\n"
    "The signal reports are exported as the log holds them. The command ends\n"
    "with how many QSO lines of LOG it could not export, by reason (malformed,\n"
    "refused by the module, outside the band plan or the contest's session),\n"
    "with their line numbers; exit status 2 when there were any.\n";

constexpr const char* spotsHelp =
    "usage: orb-host spots [--contest FILE] SPOTFILE [--max-age MIN]\n"
    "                      [--lower KHZ] [--upper KHZ] [--spotted-continent C]\n"
    "                      [--spotter-continent C] [--source Local|Cluster]\n"
    "                      [--sort freq|freq-down|newest|oldest] [--all]\n"
    "\n"
    "Hands every line of SPOTFILE (SPOT:source,spotter,kHz,call,hhmmZ) to the\n"
    "module's spot store, then sets the filter and the sort order and prints the\n"
    "band map of each band as a host lists it (call:kHz:spotter:age in minutes).\n"
    "\n"
    "  --max-age MIN          spots at most MIN minutes old, at least 1 (default 60)\n"
    "  --lower KHZ, --upper KHZ  only spots within these limits (default: each\n"
    "                         band's own; limits beyond a band mean its own)\n"
    "  --spotted-continent C  only spots of stations of continent C (default all)\n"
    "  --spotter-continent C  only spots by spotters of continent C (default all)\n"
    "  --source S             only Local or only Cluster spots (default both)\n"
    "  --sort ORDER           freq, freq-down, newest or oldest (default freq)\n"
    "  --all                  also print the stored spot lines, hidden ones included\n"
    "\n"
    "A continent C is North America, South America, Europe, Asia, Africa or\n"
    "Oceania, or NA, SA, EU, AS, AF, OC (also N. America, S. America), a source\n"
    "Local or Cluster, each in any case.\n";

constexpr const char* reportHelp =
    "usage: orb-host report [--contest FILE] [--check [--window MIN] [--penalty N]] LOG...\n"
    "                       -o OUT\n"
    "\n"
    "Scores each LOG on its own (a fresh open of the contest, the log's own call)\n"
    "and writes one self-contained HTML page to OUT: for two or three logs first\n"
    "their cumulative scores on one time axis and the multipliers each worked\n"
    "alone beside those all worked; then the sections logs are compared by:\n"
    "rate-comparison (QSOs per hour side by side, the hour's leader, who is\n"
    "ahead), missed-multipliers (those another log worked: who, band, first\n"
    "time), continents (QSOs and points by continent of the worked station),\n"
    "band-hours (a heat map of QSOs by band and hour) and mult-timeline (new\n"
    "multipliers per hour and band); then per log the score by band and mode,\n"
    "the multipliers by the band each was first worked on, the QSOs of every\n"
    "hour and band as a rate sheet and a stacked bar chart, and the cumulative\n"
    "QSOs and multipliers as a line chart. The charts span the contest's hours:\n"
    "the module's session of the contest the log's first QSO belongs to (the\n"
    "module's clock is set to that QSO for the open). The page fetches nothing\n"
    "and runs no script. OUT must not be one of the inputs. Each log's QSOs\n"
    "choose its contest as for score unless --contest is given.\n"
    "  --check  check the logs against each other as crosscheck does and show\n"
    "           per log the nil, busted and unique QSOs, the claimed, computed\n"
    "           and checked scores and the QSOs that lost credit (log-check)\n"
    "  --window MIN  with --check: QSOs match within MIN minutes (default 5)\n"
    "  --penalty N   with --check: a nil or busted call costs N times its points\n"
    "                besides the QSO (default 1)\n"
    "Exit status 2 when a log has malformed lines or refused QSOs.\n";

constexpr const char* explainHelp =
    "usage: orb-host explain [--contest FILE] [--call OWN] [--log LOG] CALL...\n"
    "\n"
    "Says for each CALL why it gets its country, continent, multiplier and\n"
    "points: the entry of the country file that decided it (an exact call\n"
    "=CALL or a prefix, with its file and line) and every other entry that\n"
    "matched; the country and where its continent comes from (the country's\n"
    "record or the entry's own {XX}); the contest prefix the module derives and\n"
    "the rule that made it; the points the module gives on the first low and\n"
    "the first high band of the band plan against OWN, with the row of the\n"
    "points table. With --log, the log is replayed first and each prefix is\n"
    "looked for in it: whether the module counts it as worked, and the line of\n"
    "the QSO that first brought it.\n"
    "OWN is by default the log's own call, else the own call of the bundled\n"
    "sample log. Exit status 2 when a CALL is no call sign, the own call has no\n"
    "country, the contest loaded with problems or the log had problems.\n";

constexpr const char* crosscheckHelp =
    "usage: orb-host crosscheck LOG|FOLDER... -o DIR [--window MIN] [--penalty N]\n"
    "                           [--jobs N] [--contest FILE]\n"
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
    "\n"
    "  --jobs N, -j N  read and score up to N logs at once, in processes of\n"
    "                  their own; the findings are the same as with one\n"
    "  --contest FILE  the contest of every log (else chosen by its QSOs); the\n"
    "                  country file of orb-host --cty FILE serves every process\n"
    "\n"
    "Exit status 2 when a log could not be read or is not of the contest (it is\n"
    "named and not checked; so is every log when the contest loaded with\n"
    "problems), 1 when nothing could be checked or written.\n";
constexpr const char* logHelp =
    "usage: orb-host log [--contest FILE] [--call CALL] [--log FILE]\n"
    "                    [--cluster HOST:PORT] [--rig HOST:PORT]\n"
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
    "\n"
    "  --call CALL          the own call (else the CALLSIGN of an existing log)\n"
    "  --log FILE           the log (default CALL.log): every QSO is on disk\n"
    "                       before the entry line clears; started again on it,\n"
    "                       the log is replayed to the same score. A file not\n"
    "                       written by orb-host log is refused, never changed\n"
    "  --cluster HOST:PORT  a DX cluster (telnet, the own call as login): its\n"
    "                       spots fill the band map; a dropped link is taken\n"
    "                       up again\n"
    "  --rig HOST:PORT      rigctld: the radio's frequency and mode are read\n"
    "                       from it, and a taken spot tunes it\n"
    "\n"
    "orb-host score, cabrillo and report read the log as any other.\n";

}  // namespace

const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      {"demo", "score the bundled sample log with the bundled CW contest", demoHelp, runDemo},
      {"check", "open a contest definition and report what the module loaded", checkHelp, runCheck},
      {"score", "replay logs and print the score summary", scoreHelp, runScore},
      {"cabrillo", "write the Cabrillo log of a log", cabrilloHelp, runCabrillo},
      {"adif", "export a log as ADIF through the module's export", adifHelp, runAdif},
      {"spots", "feed DX spots and print each band's spot list", spotsHelp, runSpots},
      {"report", "write an HTML report with charts of one or more logs", reportHelp, runReport},
      {"explain", "say why calls get their country, multiplier and points", explainHelp,
       runExplain},
      {"crosscheck", "check the logs of a contest against each other", crosscheckHelp,
       runCrosscheck},
      {"log", "operate a contest live in the terminal (Linux)", logHelp, runLog},
  };
  return table;
}

}  // namespace orb::host
