// orb-host cabrillo as a sponsor receives its log: every QSO line of the
// input in order, the transmitter IDs, the categories the contest offers,
// the claimed score of the entry, read back by the tests' own reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cabrillo_reader.h"
#include "host_runner.h"

namespace orb::host_test {
namespace {

// The tests hand these paths to orb-host and also read the same definition files themselves, so
// the expected contest names, band limits and category lists follow the definitions instead of
// being repeated here.
const std::string cwDefinition = std::string(ORB_DATA_DIR) + "/contests/ORB-CW.def";
const std::string ssbDefinition = std::string(ORB_DATA_DIR) + "/contests/ORB-SSB.def";
const std::string sampleLog = std::string(ORB_DATA_DIR) + "/sample-log-cw.cbr";

// A file that does not exist reads as the text "<missing>", not as an empty string, so a caller
// that must tell the two apart has to check for the file itself.
std::string readFile(const std::string& path) { return orb::testing::TempDir::read(path); }

// What identifies a QSO line whoever wrote it: frequency, date, time, the
// received call and the transmitter ID (the reports and the layout may
// differ).
std::vector<std::string> qsoKey(const std::vector<std::string>& words) {
  // The indexes count the words after "QSO:". A line of ten words such as "14025 CW 2025-05-24
  // 0001 DL2ORB 599 001 K1QAB 599 101" gives 14025, 2025-05-24, 0001, K1QAB and "-". The "-" makes
  // a transmitter ID that is lost or added on one side show up as a difference.
  std::vector<std::string> key;
  for (size_t index : {0u, 2u, 3u, 7u, 10u})
    key.push_back(index < words.size() ? words[index] : "-");
  return key;
}

// The keys stay in the order of the log, so comparing two results checks the number and the order
// of the QSOs as well as their content.
std::vector<std::vector<std::string>> qsoKeys(const CabrilloRead& read) {
  std::vector<std::vector<std::string>> keys;
  for (const auto& words : read.qsos) keys.push_back(qsoKey(words));
  return keys;
}

// The score `orb-host score` prints for a log.
std::string scoreOf(const std::string& definition, const std::string& log) {
  // The score comes from a separate run of the score command, which makes it a reference for the
  // claimed score that the cabrillo command writes.
  const HostRun run = runHost(testSourceDir(), {"--data", ORB_DATA_DIR, "score", "--contest",
                                                definition, "--call", "DL2ORB", log});
  // Anything but exactly one "Score:" line returns a text with the program's output, so a failed
  // run shows its cause in the comparison that follows.
  const std::vector<std::string> lines = linesBeginning(run.out, "Score:");
  return lines.size() == 1 ? wordsOf(lines[0]).back() : "no score: " + run.out + run.err;
}

// The log with only the QSO lines within the limits of the band `band`
// (the BAND=band,lower,upper,... line of the definition).
std::string onlyBand(const std::string& log, const std::string& definition,
                     const std::string& band) {
  // The 6 is the length of "BAND=" plus the comma after the band. For band 20 the cut is at index
  // 8, the first character of the lower limit. With the commas turned into blanks, wordsOf then
  // gives the lower limit as word 0 and the upper limit as word 1.
  std::string limits;
  std::istringstream lines(definition);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("BAND=" + band + ",", 0) == 0) limits = line.substr(band.size() + 6);
  for (char& c : limits) c = c == ',' ? ' ' : c;
  const std::vector<std::string> range = wordsOf(limits);
  if (range.size() < 2) return "no band " + band;
  std::string kept;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("QSO:", 0) == 0) {
      // Each QSO line needs a number as its first word. Both limits belong to the band, and lines
      // that are not QSO lines are kept, so the reduced log has the same header as the full one.
      const long khz = std::stol(wordsOf(line.substr(4))[0]);
      if (khz < std::stol(range[0]) || khz > std::stol(range[1])) continue;
    }
    // getline removes the line feed, so it is put back here; a last line that had none gains one.
    kept += line + "\n";
  }
  return kept;
}

// The result of one cabrillo run. The text stays empty when there is no output file, and exists
// tells that case from a file that was written empty.
struct Written {
  HostRun run;
  std::string text;
  bool exists = false;
};

// The output is out.cbr in the given folder on every call, and nothing removes it beforehand. A
// test that expects no file therefore needs a fresh folder, or must make its refused runs before
// its successful ones. The options hold the flags and, as their last element, the input log.
Written writeCabrillo(orb::testing::TempDir& folder, const std::vector<std::string>& options) {
  std::vector<std::string> args = {"--data", ORB_DATA_DIR, "cabrillo", "-o",
                                   folder.pathOf("out.cbr")};
  args.insert(args.end(), options.begin(), options.end());
  Written written;
  written.run = runHost(testSourceDir(), args);
  // The check comes before the read because readFile would return "<missing>" for an absent file,
  // and that would pass for the text of a log.
  written.exists = std::ifstream(folder.pathOf("out.cbr")).good();
  if (written.exists) written.text = readFile(folder.pathOf("out.cbr"));
  return written;
}

// Input and output go through the same reader, so differences in spacing do not count, while a
// lost, added or reordered QSO does.
TEST(HostCabrilloEntry, EveryQsoLineOfTheInputIsWrittenInItsOrderUnderAFullHeader) {
  struct Case {
    std::string log, definition;
    int status;
  };
  // Status 2 goes with a log that is written although some of its QSO lines were not logged;
  // status 0 means that every QSO was taken.
  const Case cases[] = {
      {sampleLog, cwDefinition, 0},
      {testSourceDir() + "/fixtures/multi-transmitter.cbr", ssbDefinition, 2},
      {testSourceDir() + "/fixtures/problem-log.cbr", cwDefinition, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    orb::testing::TempDir folder;
    const Written out = writeCabrillo(folder, {"--contest", c.definition, c.log});
    EXPECT_EQ(out.run.status, c.status) << out.run.err;
    const CabrilloRead input = readCabrillo(readFile(c.log));
    const CabrilloRead written = readCabrillo(out.text);
    // Without this, an input that yields no QSOs would equal an output without any, and the
    // comparison below would prove nothing.
    ASSERT_FALSE(input.qsos.empty());
    EXPECT_EQ(qsoKeys(written), qsoKeys(input)) << out.text;
    const std::string definition = readFile(c.definition);
    // The transmitter category is demanded from the output only if the input has one.
    const bool transmitter = !input.all("CATEGORY-TRANSMITTER").empty();
    EXPECT_EQ(headerFaults(written, allowedByDefinition(definition),
                           definitionKey(definition, "CONTEST_SHORTNAME"), transmitter),
              std::vector<std::string>{})
        << out.text;
    EXPECT_EQ(written.value("CALLSIGN"), input.value("CALLSIGN"));
    if (transmitter) {
      EXPECT_EQ(written.value("CATEGORY-TRANSMITTER"), input.value("CATEGORY-TRANSMITTER"));
    }
    // The other header lines of the input are kept.
    for (const char* tag : {"NAME", "OPERATORS", "CLUB"})
      EXPECT_EQ(written.all(tag), input.all(tag)) << tag;
  }
}

// The first part gives no --contest and reads the chosen contest from the CONTEST line of the
// result. The second part forces the CW definition on a phone log, which must stop the run.
TEST(HostCabrilloEntry, TheLogsModesChooseTheContestAndALogOfTheOtherModeIsRefused) {
  const std::string multi = testSourceDir() + "/fixtures/multi-transmitter.cbr";
  struct Case {
    std::string log, definition;
  };
  for (const Case& c : {Case{sampleLog, cwDefinition}, Case{multi, ssbDefinition}}) {
    SCOPED_TRACE(c.log);
    orb::testing::TempDir folder;
    const Written out = writeCabrillo(folder, {c.log});
    EXPECT_TRUE(out.exists) << out.run.err;
    EXPECT_EQ(readCabrillo(out.text).value("CONTEST"),
              definitionKey(readFile(c.definition), "CONTEST_SHORTNAME"));
  }
  // A new folder, so that no output of the runs above can be taken for a log written by the
  // refused run.
  orb::testing::TempDir folder;
  const Written out = writeCabrillo(folder, {"--contest", cwDefinition, multi});
  EXPECT_EQ(out.run.status, 1);
  EXPECT_FALSE(out.exists);
  EXPECT_NE(out.run.err.find("orb-host: error: " + multi +
                             ": its 8 QSOs are all phone QSOs, and this contest scores CW QSOs "
                             "only; no Cabrillo log written\n"),
            std::string::npos)
      << out.run.err;
}

// QSOs are compared index by index, so an ID that moved to a neighbouring QSO is found too.
TEST(HostCabrilloEntry, TheTransmitterIdsOfAMultiTransmitterLogSurvive) {
  orb::testing::TempDir folder;
  const std::string log = testSourceDir() + "/fixtures/multi-transmitter.cbr";
  const Written out = writeCabrillo(folder, {"--contest", ssbDefinition, log});
  const CabrilloRead input = readCabrillo(readFile(log));
  const CabrilloRead written = readCabrillo(out.text);
  ASSERT_EQ(written.qsos.size(), input.qsos.size()) << out.text;
  std::vector<std::string> seen;
  for (size_t i = 0; i < input.qsos.size(); ++i) {
    // Eleven words means that the optional transmitter ID is there, as word 10; the assertion also
    // guards the index used below.
    ASSERT_EQ(input.qsos[i].size(), 11u);
    ASSERT_EQ(written.qsos[i].size(), 11u) << i;
    EXPECT_EQ(written.qsos[i][10], input.qsos[i][10]) << i;
    seen.push_back(written.qsos[i][10]);
  }
  // Both IDs must occur; if the fixture held only one, a writer that put the same ID on every line
  // would pass.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "0"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "1"), seen.end());
}

// The two values are compared as text, so the claimed score must have the very digits that the
// score command prints.
TEST(HostCabrilloEntry, AnAllBandEntryClaimsTheScoreOfTheWholeLog) {
  orb::testing::TempDir folder;
  const Written out = writeCabrillo(folder, {sampleLog});
  ASSERT_EQ(out.run.status, 0) << out.run.err;
  EXPECT_EQ(readCabrillo(out.text).value("CLAIMED-SCORE"), scoreOf(cwDefinition, sampleLog));
}

// The expected score is that of a log cut down to the band's QSOs, while the run under test gets
// the whole log and only the category names the band.
TEST(HostCabrilloEntry, ASingleBandEntryClaimsTheScoreOfItsBandsQsosOnly) {
  const std::string sample = readFile(sampleLog);
  const std::string definition = readFile(cwDefinition);
  orb::testing::TempDir folder;
  // The same log entered for 40 m in its own header.
  std::string entered40 = sample;
  const std::string allBands = "CATEGORY-BAND: ALL";
  // The replacement below needs a valid position, and a sample without this line could not be
  // entered for 40 m this way.
  ASSERT_NE(entered40.find(allBands), std::string::npos);
  entered40.replace(entered40.find(allBands), allBands.size(), "CATEGORY-BAND: 40M");
  const std::string log40 = folder.write("entered-40.cbr", entered40);
  struct Case {
    std::vector<std::string> options;
    std::string band, category;
  };
  // The band comes once from the option and once from the log's header. The option's lower-case
  // 20m must appear as 20M in the written header.
  const Case cases[] = {
      {{"--category-band", "20m", sampleLog}, "20", "20M"},
      {{log40}, "40", "40M"},
  };
  const std::string whole = scoreOf(cwDefinition, sampleLog);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.band);
    const std::string bandLog =
        folder.write("band-" + c.band + ".cbr", onlyBand(sample, definition, c.band));
    const std::string bandScore = scoreOf(cwDefinition, bandLog);
    // If the band scored the same as the whole log, a claimed score that ignored the category
    // would go unnoticed.
    ASSERT_NE(bandScore, whole);
    const Written out = writeCabrillo(folder, c.options);
    EXPECT_EQ(out.run.status, 0) << out.run.err;
    const CabrilloRead written = readCabrillo(out.text);
    EXPECT_EQ(written.value("CATEGORY-BAND"), c.category);
    EXPECT_EQ(written.value("CLAIMED-SCORE"), bandScore);
    // Still every QSO of the log, not only the band's.
    EXPECT_EQ(written.qsos.size(), readCabrillo(sample).qsos.size());
    EXPECT_NE(out.run.err.find("other QSO(s) are in the log but not in the score"),
              std::string::npos)
        << out.run.err;
  }
}

// Unlike qsoKey, this test compares all words of a line, so the reports, serial numbers and sent
// call must match the log as well.
TEST(HostCabrilloEntry, RefusedQsosAreWrittenFromTheLogsFieldsAndCounted) {
  orb::testing::TempDir folder;
  const std::string log = testSourceDir() + "/fixtures/multi-transmitter.cbr";
  const Written out = writeCabrillo(folder, {"--contest", ssbDefinition, log});
  EXPECT_EQ(out.run.status, 2);
  const CabrilloRead input = readCabrillo(readFile(log));
  const CabrilloRead written = readCabrillo(out.text);
  ASSERT_EQ(written.qsos.size(), input.qsos.size()) << out.text;
  // Line 16, outside the band plan: its own words. A logged QSO has the
  // same words too, the report 59 of the log among them (the module's
  // stored line says 599).
  const size_t refused = 5;
  ASSERT_EQ(input.qsos[refused][7], "G4QAE");
  EXPECT_EQ(written.qsos[refused], input.qsos[refused]);
  EXPECT_EQ(written.qsos[0], input.qsos[0]);
  EXPECT_NE(out.run.err.find("orb-host: line 16: G4QAE not logged: "), std::string::npos)
      << out.run.err;
  EXPECT_NE(out.run.err.find("orb-host: 1 QSO line(s) the module did not log were written from "
                             "the log's own fields\n"),
            std::string::npos)
      << out.run.err;
}

// Each bad value must end the run with status 1, leave no output, and be named together with the
// full list from the definition. No --contest is given, so the CW QSOs of the sample choose the
// contest.
TEST(HostCabrilloEntry, UnknownCategoryValuesAreErrorsNamingTheAllowedOnes) {
  const std::string sample = readFile(sampleLog);
  const AllowedValues allowed = allowedByDefinition(readFile(cwDefinition));
  // Builds the list as the message shows it, in the order of the definition. For
  // CATEGORY-TRANSMITTER this is "(ONE, TWO, LIMITED, UNLIMITED, SWL)". The at() call throws for a
  // tag without a list.
  auto listOf = [&](const std::string& tag) {
    std::string list;
    for (const std::string& value : allowed.at(tag)) list += (list.empty() ? "" : ", ") + value;
    return "(" + list + ")";
  };
  struct Case {
    std::string tag, value;
    bool fromOption;
  };
  // SSB is refused as a mode here because the list is that of the CW definition. The last member
  // says whether the value is given as an option or in the log's header.
  const Case cases[] = {
      {"CATEGORY-BAND", "17M", true},
      {"CATEGORY-BAND", "17M", false},
      {"CATEGORY-OPERATOR", "SINGLE-OP-ASSISTED", true},
      {"CATEGORY-OPERATOR", "ROVER", false},
      {"CATEGORY-MODE", "RTTY", false},
      {"CATEGORY-MODE", "SSB", true},
      {"CATEGORY-POWER", "QRO", true},
      {"CATEGORY-POWER", "MEDIUM", false},
      {"CATEGORY-TRANSMITTER", "THREE", true},
      {"CATEGORY-TRANSMITTER", "FOUR", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag + " " + c.value + (c.fromOption ? " option" : " header"));
    orb::testing::TempDir folder;
    std::vector<std::string> options;
    if (c.fromOption) {
      // CATEGORY-BAND becomes BAND, then band, and so the option --category-band. The cast to
      // unsigned char is needed because tolower is undefined for negative values other than EOF.
      std::string option = c.tag.substr(std::string("CATEGORY-").size());
      for (char& ch : option) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      options = {"--category-" + option, c.value, sampleLog};
    } else {
      // The header line replaced, or added after CALLSIGN.
      std::string text = sample;
      // A replaced value ends before the line feed, so the following line stays separate. An
      // inserted line brings its own line feed and goes directly ahead of the "CALLSIGN:" text.
      const size_t at = text.find(c.tag + ": ");
      if (at == std::string::npos)
        text.insert(text.find("CALLSIGN:"), c.tag + ": " + c.value + "\n");
      else
        text.replace(at, text.find('\n', at) - at, c.tag + ": " + c.value);
      options = {folder.write("entry.cbr", text)};
    }
    const Written out = writeCabrillo(folder, options);
    EXPECT_EQ(out.run.status, 1) << out.run.err;
    EXPECT_FALSE(out.exists);
    EXPECT_NE(out.run.err.find(c.value), std::string::npos) << out.run.err;
    // The line feed after the list requires the message to end there, so a list with further
    // values would not match.
    EXPECT_NE(out.run.err.find(listOf(c.tag) + "\n"), std::string::npos) << out.run.err;
  }
}

// All runs share one folder and thus one out.cbr. The refused runs must come first, since a file
// left by a successful run would make their check for no output fail.
TEST(HostCabrilloEntry, AnEmptyOrUnknownCallsignIsAnErrorAndNoLogIsWritten) {
  orb::testing::TempDir folder;
  const std::string emptyLine =
      folder.write("empty-call.cbr",
                   "START-OF-LOG: 3.0\nCALLSIGN:   \n"
                   "QSO: 14025 CW 2025-05-24 0001 DL2ORB 599 001 K1QAB 599 101\nEND-OF-LOG:\n");
  // The sent call is the fifth word after "QSO:", here DL2ORB and then DL3ORB, so the QSOs leave
  // the own call open.
  const std::string twoCalls =
      folder.write("two-calls.cbr",
                   "QSO: 14025 CW 2025-05-24 0001 DL2ORB 599 001 K1QAB 599 101\n"
                   "QSO: 14026 CW 2025-05-24 0002 DL3ORB 599 002 F5QAA 599 015\n");
  struct Case {
    std::vector<std::string> options;
    std::string says;
  };
  const Case cases[] = {
      {{emptyLine},
       "the CALLSIGN line of " + emptyLine + " is empty; give the own call with --call CALL"},
      {{"--call", "", sampleLog}, "--call needs the own call, not an empty text"},
      {{twoCalls},
       twoCalls + " has no CALLSIGN line and its QSOs send 2 different calls; give the own call "
                  "with --call CALL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const Written out = writeCabrillo(folder, c.options);
    EXPECT_EQ(out.run.status, 1);
    EXPECT_EQ(out.run.err, "orb-host: error: " + c.says + "\n");
    EXPECT_FALSE(out.exists);
  }
  // With --call the same logs are written, under that call.
  for (const std::string& log : {emptyLine, twoCalls}) {
    const Written out = writeCabrillo(folder, {"--call", "DL0ORB", log});
    EXPECT_EQ(out.run.status, 0) << out.run.err;
    EXPECT_EQ(readCabrillo(out.text).value("CALLSIGN"), "DL0ORB");
  }
  // Without a CALLSIGN line, QSOs that all send one call give it, and say so.
  const std::string oneCall =
      folder.write("one-call.cbr", "QSO: 14025 CW 2025-05-24 0001 DL2ORB 599 001 K1QAB 599 101\n");
  const Written out = writeCabrillo(folder, {oneCall});
  EXPECT_EQ(out.run.status, 0) << out.run.err;
  EXPECT_EQ(readCabrillo(out.text).value("CALLSIGN"), "DL2ORB");
  // The whole error output is compared, so the notice must be the only message although the run
  // succeeds.
  EXPECT_EQ(out.run.err,
            "orb-host: " + oneCall +
                " has no CALLSIGN line; CALLSIGN: DL2ORB is the sent call of its QSOs\n");
}

// Covers a file of zero bytes and one with a complete frame but no QSO; both must give the same
// message.
TEST(HostCabrilloEntry, ALogWithoutQsoLinesIsAnError) {
  orb::testing::TempDir folder;
  for (const std::string& text :
       {std::string(), std::string("START-OF-LOG: 3.0\nCALLSIGN: DL2ORB\nEND-OF-LOG:\n")}) {
    SCOPED_TRACE(text);
    const std::string log = folder.write("empty.cbr", text);
    const Written out = writeCabrillo(folder, {log});
    EXPECT_EQ(out.run.status, 1);
    EXPECT_EQ(out.run.err,
              "orb-host: error: " + log + " holds no QSO line; no Cabrillo log written\n");
    EXPECT_FALSE(out.exists);
  }
}

// The tests' reader itself finds what a log lacks.
TEST(HostCabrilloEntry, TheReaderNamesWhatAHeaderLacks) {
  const AllowedValues allowed = allowedByDefinition(readFile(cwDefinition));
  const std::string good =
      "START-OF-LOG: 3.0\nCONTEST: ORB-CW\nCALLSIGN: DL2ORB\nCATEGORY-OPERATOR: SINGLE-OP\n"
      "CATEGORY-BAND: ALL\nCATEGORY-MODE: CW\nCATEGORY-POWER: LOW\nCLAIMED-SCORE: 12\n"
      "QSO: 14025 CW 2025-05-24 0001 DL2ORB 599 001 K1QAB 599 101\nEND-OF-LOG:\n";
  // The unchanged text must give no fault at all; only then can a fault found below be put down to
  // the one replacement made.
  EXPECT_EQ(headerFaults(readCabrillo(good), allowed, "ORB-CW", false), std::vector<std::string>{});
  struct Case {
    std::string from, to, fault;
  };
  // One change can cause several faults: without the CALLSIGN line the reader reports both
  // "CALLSIGN given 0 times" and an empty "CALLSIGN: ". The loop therefore looks for the named
  // fault among all of them instead of comparing the whole list.
  const Case cases[] = {
      {"CALLSIGN: DL2ORB\n", "", "CALLSIGN given 0 times"},
      {"CATEGORY-POWER: LOW", "CATEGORY-POWER: LOWER", "CATEGORY-POWER: LOWER is not allowed"},
      {"CLAIMED-SCORE: 12", "CLAIMED-SCORE: twelve", "CLAIMED-SCORE: twelve"},
      {"END-OF-LOG:\n", "", "END-OF-LOG given 0 times"},
      {"CONTEST: ORB-CW", "CONTEST: ORB-SSB", "CONTEST: ORB-SSB"},
  };
  for (const Case& c : cases) {
    std::string text = good;
    // The text to replace must occur in the good log, because replace throws std::out_of_range for
    // the position npos.
    text.replace(text.find(c.from), c.from.size(), c.to);
    const auto faults = headerFaults(readCabrillo(text), allowed, "ORB-CW", false);
    EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end()) << c.fault;
  }
  // The same log lacks a transmitter line, which counts only when the caller demands it. It gives
  // exactly one fault, since the check against the allowed values skips tags that are absent.
  EXPECT_EQ(headerFaults(readCabrillo(good), allowed, "ORB-CW", true),
            std::vector<std::string>{"CATEGORY-TRANSMITTER given 0 times"});
}

}  // namespace
}  // namespace orb::host_test
