// PROCESSADIFEXPORT end to end: a contest opened with a tag file, the host's
// log file, a scripted dialog and the ADIF file written.
#include "forms/adif_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "forms/adif_dialog_model.h"
#include "frame/module.h"
#include "orb.h"
#include "support/allocation_failure.h"
#include "support/fake_platform.h"
#include "support/paths.h"
#include "support/temp_dir.h"

namespace orb::forms {
namespace {

using testing::joinPath;
using testing::ScopedFakeModule;
using testing::TempDir;

// Each line maps a log column, left of the equals sign, to an ADIF name. The line with an empty
// left side stands for the free words at the end and makes four NOTES tags; the line without an
// equals sign is skipped. That gives 14 tags, in which index 3 is TIME_ON, 9 is SRX and 13 is the
// last NOTES.
const char* const tagFileText =
    "khz=FREQ\r\nMode=MODE\r\nDate=QSO_DATE\r\nUTC=TIME_ON\r\nSentCall=STATION_CALLSIGN\r\n"
    "SentRST=RST_SENT\r\nSentNo.=STX\r\nRcvdCall=CALL\r\nRcvdRST.=RST_RCVD\r\nRcvdNo.=SRX\r\n"
    "=NOTES\r\na line without an equals sign\r\n";

// One field as an independent reader sees it.
struct Field {
  std::string name;
  std::string value;
};
using Record = std::vector<Field>;

// Reads the records of an ADIF text after its header: every field's length
// header must match its value, which must be followed by the next tag, a
// line end or the end of the text.
std::vector<Record> readAdif(const std::string& text) {
  std::vector<Record> records;
  size_t at = text.find("<eoh>");
  if (at == std::string::npos) {
    ADD_FAILURE() << "no <eoh>";
    return records;
  }
  // Steps over the five characters of the end-of-header tag.
  at += 5;
  Record current;
  while ((at = text.find('<', at)) != std::string::npos) {
    const size_t close = text.find('>', at);
    if (close == std::string::npos) {
      ADD_FAILURE() << "unclosed tag at " << at;
      break;
    }
    const std::string tag = text.substr(at + 1, close - at - 1);
    if (tag == "eor") {
      records.push_back(current);
      current.clear();
      at = close + 1;
      continue;
    }
    const size_t colon = tag.find(':');
    if (colon == std::string::npos) {
      ADD_FAILURE() << "tag without a length: " << tag;
      break;
    }
    // stoul reads the digits after the colon; the value is then taken by this count and not by
    // looking for the next tag, as an ADIF reader does.
    const size_t length = std::stoul(tag.substr(colon + 1));
    const std::string value = text.substr(close + 1, length);
    // substr stops at the end of the text, so a length that promises too much shows up as a
    // shorter value.
    EXPECT_EQ(value.size(), length) << tag;
    const size_t after = close + 1 + length;
    EXPECT_TRUE(after == text.size() || text[after] == '<' || text[after] == '\r')
        << tag << " is followed by " << text.substr(after, 10);
    // A tag start inside the value means that the stated length runs into the next field.
    EXPECT_EQ(value.find('<'), std::string::npos) << tag;
    current.push_back({tag.substr(0, colon), value});
    // Searching goes on behind the value. Line ends between fields are passed over by the next
    // find.
    at = after;
  }
  // Fields left here belong to a record that was not closed.
  EXPECT_TRUE(current.empty()) << "fields after the last <eor>";
  return records;
}

// Opens a small contest with the tag file beside the host program. Tests then name a log with
// useLog(), set the dialog's behaviour, and call PROCESSADIFEXPORT, which runs that script as its
// dialog.
class AdifExport : public ::testing::Test {
 protected:
  void SetUp() override {
    module_.platform.executablePath = joinPath(dir_.path(), "host.exe");
    // The tag file must exist before the contest is opened, since opening is what loads the tags.
    dir_.write("ZarvoAdifTags.txt", tagFileText);
    const std::string definition =
        dir_.write("Contests/orb.def", "CONTEST_NAME=ORB\r\nBAND=20,14000,14350,3,2,3\r\n");
    orb_bool ok = 0;
    OPENCONTESTDATA(definition.c_str(), &ok);
    ASSERT_EQ(ok, 1);
    messages().clear();  // the export's own messages are what these tests watch
  }

  // Writes the log and then announces its name. The flag starts at 0, so the 1 has to come from
  // the call.
  void useLog(const std::string& content) {
    logPath_ = dir_.write("orb.log", content);
    orb_bool exists = 0;
    SETLOGFILENAME(logPath_.c_str(), &exists);
    ASSERT_EQ(exists, 1);
  }

  // The dialog checks `checked`, takes `path` and is confirmed.
  void scriptExport(std::vector<size_t> checked, std::string path) {
    // Captures by copy, because the parameters are gone by the time the export shows the dialog.
    module_.platform.onAdifDialog = [=](AdifDialogModel& dialog) {
      // Activation clears the confirmation, so it has to come before the Export click.
      dialog.formActivate();
      for (size_t i : checked) dialog.setChecked(i, true);
      dialog.setExportTo(path);
      dialog.bnExportClick();
    };
  }

  std::vector<std::string>& messages() { return module_.platform.messages; }

  ScopedFakeModule module_;
  TempDir dir_;
  std::string logPath_;
};

// Covers the line rules in one log. Five records come out: the lower-case qso line and the 4A
// line, which ends too early, are skipped along with the header and footer. Frequencies in kHz
// become MHz, so 7003 is written as 7.003, PH becomes SSB, and dates lose their hyphens.
TEST_F(AdifExport, GoldenFileFromALogOfQsoLines) {
  // Sixty characters, of which the export keeps the first 50, hence NOTES:50 below.
  const std::string sixty = "N" + std::string(59, '7');
  // Padded to 199 characters and followed by the next QSO without a line end. Both come out as
  // records of their own, because a line is taken to at most 199 characters and the rest is read
  // as the next one.
  const std::string longLine =
      "QSO:5A OPID LEFT 21050 CW 2001-05-27 0100 OWNCALL 599 4  G4AAA 599 99 ";
  useLog(
      "START-OF-LOG: 3.0\r\n"
      "QSO:1A OPID LEFT 14025 CW 2001-05-26 1234 OWNCALL 599 1  DL1ABC 599 45 \r\n"
      "QSO:2A OPID RIGHT  7003 CW 2001-05-26 1240 OWNCALL 599 2  F5XYZ 599 7 \r\n"
      "qso:9A OPID LEFT 14000 CW 2001-05-26 1241 OWNCALL 599 8  K1XX 599 9 \r\n"
      "QSO:3A OPID LEFT 10368123 PH 2001-05-27 0001 OWNCALL 599 3  ON4ZZZ 599 12 " +
      sixty +
      " B C D E\r\n"
      "QSO:4A OP LEFT\r\n" +
      longLine + std::string(199 - longLine.size(), ' ') +
      "QSO:6A OP2 LEFT 28010 CW 2001-05-27 0200 OWNCALL 599 5  K1AA 599 3 \n"
      "END-OF-LOG:");
  const std::string out = dir_.pathOf("orb.adi");
  // Breaks are asked for after TIME_ON, SRX and the last NOTES.
  scriptExport({3, 9, 13}, out);

  PROCESSADIFEXPORT();

  // Empty NOTES write neither a tag nor their break, so four records end with the break after SRX.
  // In the ON4ZZZ record the four tags take four words and E is dropped; the break after the last
  // tag lands behind the end-of-record tag, which gives one more empty line there.
  const std::string expected =
      "Prepared using Zarvo de Tarn version 1.7.6<eoh>\r\n\r\n"
      "<FREQ:6>14.025<MODE:2>CW<QSO_DATE:8>20010526<TIME_ON:4>1234\r\n"
      "<STATION_CALLSIGN:7>OWNCALL<RST_SENT:3>599<STX:1>1<CALL:6>DL1ABC<RST_RCVD:3>599<SRX:2>45"
      "\r\n<eor>\r\n\r\n"
      "<FREQ:5>7.003<MODE:2>CW<QSO_DATE:8>20010526<TIME_ON:4>1240\r\n"
      "<STATION_CALLSIGN:7>OWNCALL<RST_SENT:3>599<STX:1>2<CALL:5>F5XYZ<RST_RCVD:3>599<SRX:1>7"
      "\r\n<eor>\r\n\r\n"
      "<FREQ:9>10368.123<MODE:3>SSB<QSO_DATE:8>20010527<TIME_ON:4>0001\r\n"
      "<STATION_CALLSIGN:7>OWNCALL<RST_SENT:3>599<STX:1>3<CALL:6>ON4ZZZ<RST_RCVD:3>599<SRX:2>12"
      "\r\n<NOTES:50>" +
      sixty.substr(0, 50) +
      "<NOTES:1>B<NOTES:1>C<NOTES:1>D<eor>\r\n\r\n\r\n"
      "<FREQ:6>21.050<MODE:2>CW<QSO_DATE:8>20010527<TIME_ON:4>0100\r\n"
      "<STATION_CALLSIGN:7>OWNCALL<RST_SENT:3>599<STX:1>4<CALL:5>G4AAA<RST_RCVD:3>599<SRX:2>99"
      "\r\n<eor>\r\n\r\n"
      "<FREQ:6>28.010<MODE:2>CW<QSO_DATE:8>20010527<TIME_ON:4>0200\r\n"
      "<STATION_CALLSIGN:7>OWNCALL<RST_SENT:3>599<STX:1>5<CALL:4>K1AA<RST_RCVD:3>599<SRX:1>3"
      "\r\n<eor>\r\n\r\n";
  const std::string written = TempDir::read(out);
  EXPECT_EQ(written, expected);
  EXPECT_TRUE(messages().empty());

  // Reads the same text back by its length headers, so that a wrong length in both the export and
  // the expected text would still be found.
  const std::vector<Record> records = readAdif(written);
  ASSERT_EQ(records.size(), 5u);
  // Ten columns each, and four NOTES more in the third record.
  const size_t fieldCounts[] = {10, 10, 14, 10, 10};
  const char* calls[] = {"DL1ABC", "F5XYZ", "ON4ZZZ", "G4AAA", "K1AA"};
  const char* modes[] = {"CW", "CW", "SSB", "CW", "CW"};  // the phone QSO in ADIF's own word
  for (size_t r = 0; r < records.size(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(records[r].size(), fieldCounts[r]);
    std::map<std::string, std::string> byName;
    // emplace keeps the first of several fields with one name, which matters only for NOTES.
    for (const Field& f : records[r]) byName.emplace(f.name, f.value);
    EXPECT_EQ(byName["CALL"], calls[r]);
    EXPECT_EQ(byName["MODE"], modes[r]);
    EXPECT_EQ(byName["STATION_CALLSIGN"], "OWNCALL");
  }
  // The dialog's choice stays in the tags.
  const AdifTagList& tags = *frame::theModule().adifTags.tags;
  for (size_t i = 0; i < tags.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tags[i].newLineAfter, i == 3 || i == 9 || i == 13);
  }
}

// The first export leaves a check on every tag, so the second dialog shows that the stored flags
// are not carried into the new check list.
TEST_F(AdifExport, EachDialogStartsUncheckedWithOneItemPerTag) {
  useLog("QSO:1A OPID LEFT 14025 CW 2001-05-26 1234 OWNCALL 599 1  DL1ABC 599 45 \r\n");
  std::vector<std::vector<std::string>> shownTexts;
  std::vector<bool> anyChecked;
  module_.platform.onAdifDialog = [&](AdifDialogModel& dialog) {
    std::vector<std::string> texts;
    bool checked = false;
    for (size_t i = 0; i < dialog.itemCount(); ++i) {
      texts.push_back(dialog.itemText(i));
      // Gathers whether any item was checked on arrival, before the script checks them all.
      checked = checked || dialog.isChecked(i);
    }
    shownTexts.push_back(texts);
    anyChecked.push_back(checked);
    dialog.bnCheckAllClick();
    dialog.setExportTo(dir_.pathOf("all.adi"));
    dialog.bnExportClick();
  };
  PROCESSADIFEXPORT();
  PROCESSADIFEXPORT();
  const std::vector<std::string> names{
      "FREQ",     "MODE",  "QSO_DATE", "TIME_ON",  "STATION_CALLSIGN",
      "RST_SENT", "STX",   "CALL",     "RST_RCVD", "SRX",
      "NOTES",    "NOTES", "NOTES",    "NOTES"};
  ASSERT_EQ(shownTexts.size(), 2u);
  EXPECT_EQ(shownTexts[0], names);
  EXPECT_EQ(shownTexts[1], names);
  EXPECT_EQ(anyChecked, (std::vector<bool>{false, false}));
  EXPECT_EQ(module_.platform.adifShown, 2);
}

// Whatever the dialog held when it was closed, an unconfirmed one must neither write the file nor
// copy its check marks to the tags.
TEST_F(AdifExport, ClosingWithoutExportTouchesNoFileAndKeepsTheFlags) {
  useLog("QSO:1A OPID LEFT 14025 CW 2001-05-26 1234 OWNCALL 599 1  DL1ABC 599 45 \r\n");
  const std::string out = dir_.write("kept.adi", "earlier export");
  // Set directly in the tags. The dialog starts with this item unchecked, so copying its state
  // back on cancelling would clear the flag.
  frame::theModule().adifTags.tags->at(2).newLineAfter = true;
  using Script = std::function<void(AdifDialogModel&)>;
  const Script closings[] = {
      [&](AdifDialogModel& d) {
        d.setExportTo(out);
        d.bnCheckAllClick();
        d.bnCancelClick();
      },
      [&](AdifDialogModel& d) {
        d.setExportTo(out);
        char key = AdifDialogModel::escapeKey;
        d.formKeyPress(key);
        EXPECT_EQ(key, 0);
      },
      [&](AdifDialogModel& d) {
        d.setExportTo(out);
        d.close();
      },
      {},  // the platform returns at once
  };
  for (const Script& script : closings) {
    module_.platform.onAdifDialog = script;
    PROCESSADIFEXPORT();
    EXPECT_EQ(TempDir::read(out), "earlier export");
    EXPECT_TRUE(frame::theModule().adifTags.tags->at(2).newLineAfter);
    // The first script checks everything before cancelling; a flag here would mean that those
    // marks had got through.
    EXPECT_FALSE(frame::theModule().adifTags.tags->at(0).newLineAfter);
  }
  EXPECT_TRUE(messages().empty());
}

// The export must recognise the log by the file a path leads to, not by its spelling. A backslash
// counts as a separator too.
TEST_F(AdifExport, TheLogFileIsNeverTheOutput) {
  const std::string log =
      "QSO:1A OPID LEFT 14025 CW 2001-05-26 1234 OWNCALL 599 1  DL1ABC 599 45 \r\n";
  useLog(log);
  const std::string spellings[] = {logPath_, dir_.path() + "/./orb.log", dir_.path() + "\\orb.log",
                                   dir_.path() + "//orb.log"};
  for (const std::string& path : spellings) {
    SCOPED_TRACE(path);
    messages().clear();
    scriptExport({}, path);
    PROCESSADIFEXPORT();
    EXPECT_EQ(TempDir::read(logPath_), log);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], logIsOutputMessage(path));
    // The message names the path as the user gave it, not a normalised form.
    EXPECT_NE(messages()[0].find(path), std::string::npos);
  }
}

// An existing file may be replaced only by a finished export. Every failure gives one message and
// leaves no temporary file.
TEST_F(AdifExport, AFailedWriteLeavesTheEarlierFileAndSaysSo) {
  useLog("QSO:1A OPID LEFT 14025 CW 2001-05-26 1234 OWNCALL 599 1  DL1ABC 599 45 \r\n");
  const std::string earlier = dir_.write("earlier.adi", "earlier export");
  struct Case {
    const char* what;
    std::string path;
    bool failWrites;
    // TempDir::read gives <missing> where there is no file to read.
    std::string afterwards;
  };
  const Case cases[] = {
      {"full disk", earlier, true, "earlier export"},
      {"missing folder", dir_.pathOf("no/such/folder/x.adi"), false, "<missing>"},
      {"a folder", dir_.path(), false, "<missing>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages().clear();
    // Set in each row, so that the full disk of the first does not carry over to the others.
    module_.platform.failWrites = c.failWrites;
    scriptExport({}, c.path);
    PROCESSADIFEXPORT();
    EXPECT_EQ(messages(), std::vector<std::string>{outputUnwritableMessage(c.path)});
    EXPECT_NE(messages().at(0).find(c.path), std::string::npos);
    // A folder has no content to compare; for that row the message and the missing temporary file
    // are the evidence.
    if (std::string(c.what) != "a folder") {
      EXPECT_EQ(TempDir::read(c.path), c.afterwards);
    }
    // The export writes under the output name with this ending first, so a leftover would show
    // here.
    EXPECT_FALSE(std::filesystem::exists(c.path + ".orb-tmp"));
  }
}

// The temporary name is already taken by a second name of another file. Writing through it would
// overwrite that file's content, so the export must begin a new file of its own.
TEST_F(AdifExport, ALinkPlantedBesideTheOutputCannotAimTheExportAtAnotherFile) {
  useLog("QSO:1A OPID LEFT 14025 CW 2001-05-26 1234 OWNCALL 599 1  DL1ABC 599 45 \r\n");
  const std::string cabrillo = dir_.write("my.cbr", "START-OF-LOG: 3.0\r\n");
  const std::string out = dir_.pathOf("x.adi");
  // A hard link shares its data with the original: bytes written under either name appear under
  // both.
  std::filesystem::create_hard_link(cabrillo, out + ".orb-tmp");
  scriptExport({}, out);

  PROCESSADIFEXPORT();

  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(TempDir::read(cabrillo), "START-OF-LOG: 3.0\r\n");
  EXPECT_NE(TempDir::read(out).find("<CALL:6>DL1ABC"), std::string::npos);
  // Shows that the link itself was not renamed to the output, which would leave both names on one
  // file.
  EXPECT_FALSE(std::filesystem::equivalent(out, cabrillo));
}

// Runs the export again and again, failing the first allocation, then the second, and so on. Each
// failure must end in the one message with the folder unchanged. The first run in which no
// allocation fails has passed the last one and must produce the complete file.
TEST_F(AdifExport, AnExportThatRunsOutOfMemoryAnywhereWritesNoFileAndSaysSo) {
  useLog(
      "QSO:1A OPID LEFT 14025 CW 2001-05-26 1234 OWNCALL 599 1  DL1ABC 599 45 \r\n"
      "QSO:2A OPID RIGHT  7003 CW 2001-05-26 1240 OWNCALL 599 2  F5XYZ 599 7 \r\n");
  const std::string out = dir_.pathOf("memory.adi");
  scriptExport({3}, out);
  auto folderNames = [&] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.insert(entry.path().filename().string());
    return names;
  };
  // Stays valid as the reference through the loop, since no run writes the output until the one
  // that ends it.
  const std::set<std::string> before = folderNames();
  long nth = 1;
  for (;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth));
    messages().clear();
    bool failed = false;
    {
      // The inner scope ends the forced failure before the checks, which allocate memory
      // themselves. The result is asked for while the object still exists.
      testing::ScopedAllocationFailure failure(nth);
      PROCESSADIFEXPORT();
      failed = failure.failed();
    }
    if (!failed) {
      EXPECT_TRUE(messages().empty());
      EXPECT_NE(TempDir::read(out).find("<CALL:5>F5XYZ"), std::string::npos);
      break;
    }
    // A fatal assertion, because going on after a wrong result could repeat it for every later
    // allocation.
    ASSERT_EQ(messages(), std::vector<std::string>{std::string(outOfMemoryExportMessage)});
    ASSERT_EQ(folderNames(), before) << "a file was left";
  }
  // Had the very first run succeeded, no failure would have been tried at all.
  EXPECT_GT(nth, 1) << "the export allocated nothing";
}

TEST_F(AdifExport, AnEmptyPathOrAnUnreadableLogIsReported) {
  const std::string out = dir_.pathOf("never.adi");

  scriptExport({}, "");
  PROCESSADIFEXPORT();
  EXPECT_EQ(messages(), std::vector<std::string>{noExportPathMessage()});

  messages().clear();
  const std::string missingLog = dir_.pathOf("missing.log");
  // Starts at 1 so that the 0 must come from the call. The missing file's name is still kept, as
  // the export's message contains it.
  orb_bool exists = 1;
  SETLOGFILENAME(missingLog.c_str(), &exists);
  EXPECT_EQ(exists, 0);
  scriptExport({}, out);
  PROCESSADIFEXPORT();
  EXPECT_EQ(messages(), std::vector<std::string>{logUnreadableMessage(missingLog)});
  EXPECT_NE(messages().at(0).find(missingLog), std::string::npos);
  // With no log to read, the output must not be created, not even empty.
  EXPECT_FALSE(std::filesystem::exists(out));
}

// Differs from the missing log: the file is there, but reading fails part of the way. The export
// must not take this for an empty log and replace the earlier file.
TEST_F(AdifExport, ALogThatOpensButCannotBeReadIsReportedAndNothingWritten) {
  useLog("QSO:1A OPID LEFT 14025 CW 2001-05-26 1234 OWNCALL 599 1  DL1ABC 599 45 \r\n");
  const std::string earlier = dir_.write("earlier.adi", "earlier export");
  module_.platform.failReadOf(logPath_);
  scriptExport({}, earlier);
  PROCESSADIFEXPORT();
  EXPECT_EQ(messages(), std::vector<std::string>{logUnreadableMessage(logPath_)});
  EXPECT_NE(messages().at(0).find(logPath_), std::string::npos);
  EXPECT_EQ(TempDir::read(earlier), "earlier export");
  // One read, so the failure is reported at once and not tried again.
  EXPECT_EQ(module_.platform.readsOf(logPath_), 1);
}

TEST_F(AdifExport, ThePathIsTakenToAtMost260Characters) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows opens paths of at most 259 characters (MAX_PATH with its "
                  "terminating NUL), so a 260-character output path cannot be written there";
#endif
  useLog("QSO:1A OPID LEFT 14025 CW 2001-05-26 1234 OWNCALL 599 1  DL1ABC 599 45 \r\n");
  // Joining with an empty name gives the folder with its separator at the end, so the padding
  // becomes the file name.
  std::string path = joinPath(dir_.path(), "");
  // Fills up to exactly 260 characters. The folder must be shorter than that, as the unsigned
  // subtraction would otherwise wrap to a huge count.
  path += std::string(260 - path.size(), 'p');
  // The seven characters beyond the limit are cut off, and the file appears under the
  // 260-character name.
  scriptExport({}, path + "-beyond");
  PROCESSADIFEXPORT();
  EXPECT_TRUE(messages().empty());
  EXPECT_NE(TempDir::read(path).find("<CALL:6>DL1ABC"), std::string::npos);
}

// Both exports must work with no contest opened: support is reported, a null pointer is accepted,
// and the dialog is shown with an empty list.
TEST(AdifExportSupport, SupportedAndSafeBeforeAnyOpen) {
  ScopedFakeModule module;
  orb_bool supported = 0;
  DLLSUPPORTSADIF(&supported);
  EXPECT_EQ(supported, 1);
  DLLSUPPORTSADIF(nullptr);

  // 99 cannot come from an empty list, so the 0 below shows that the dialog really was shown.
  size_t items = 99;
  module.platform.onAdifDialog = [&](AdifDialogModel& dialog) { items = dialog.itemCount(); };
  PROCESSADIFEXPORT();
  EXPECT_EQ(items, 0u);
  EXPECT_EQ(module.platform.adifShown, 1);
}

}  // namespace
}  // namespace orb::forms
