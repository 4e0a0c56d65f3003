// Files that are not regular files (a pipe, a device, a folder) or that are
// too large: every read of the module refuses them without waiting, as it
// does a missing file, and says so with the missing file's message or with
// the message that the file is too large.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "forms/adif_dialog_model.h"
#include "forms/adif_export.h"
#include "frame/module.h"
#include "orb.h"
#include "platform/platform.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "text/readable_file.h"

namespace orb::frame {
namespace {

using testing::ScopedFakeModule;
using testing::TempDir;

// Each kind of file the module must not read, made at `path`.
struct Unreadable {
  const char* what;
  // Returns void because the ASSERT macros need a void function. A failed ASSERT ends just this
  // call; the test that called it goes on.
  void (*make)(const std::string& path);
  // Chooses the expected message: the file-too-large text when true, otherwise whatever the test
  // expects for a missing or unreadable file.
  bool tooLarge;
};

// The first two kinds punish a read that does not check the file type first: opening a pipe that
// has no writer blocks, and /dev/zero never reaches an end.
const Unreadable unreadables[] = {
    {"pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, false},
    {"link to /dev/zero",
     [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }, false},
    {"folder", [](const std::string& p) { std::filesystem::create_directories(p); }, false},
    {"too large",
     [](const std::string& p) {
       // The content starts as a valid definition line, so a refusal must come from the size and
       // not from the text.
       std::ofstream(p, std::ios::binary) << "CONTEST_NAME=Big\r\n";
       // One byte over the limit is the smallest size that must be refused. Growing the file this
       // way fills it with zeros without writing them out here.
       std::filesystem::resize_file(p, platform::maxReadableFileBytes + 1);
     },
     true},
};

// Names no source file, so it opens without a message when the other files are in order. It ends
// in a line break so that a test can append further lines to it.
const char contestText[] =
    "CONTEST_NAME=ORB\r\nCONTEST_START=MAY,SAT,0,0000\r\nBAND=20,14000,14350,3,2,3\r\n";

class UnreadableFiles : public ::testing::Test {
 protected:
  void SetUp() override { module_.platform.executablePath = dir_.pathOf("host.exe"); }

  // Returns a copy of the messages of this one open, since the list is cleared first. The flag
  // starts at 7, so an open that left it alone would fail a check for 0 as well as one for 1.
  std::vector<std::string> open(const std::string& definition, orb_bool& ok) {
    messages().clear();
    ok = 7;  // whatever the host's byte held before
    OPENCONTESTDATA(definition.c_str(), &ok);
    return messages();
  }

  std::vector<std::string>& messages() { return module_.platform.messages; }

  ScopedFakeModule module_;
  TempDir dir_;
};

// Searches again from the start after each replacement, so `to` must not contain `from` and `from`
// must not be empty; otherwise the loop would never end.
std::vector<std::string> replaced(std::vector<std::string> texts, const std::string& from,
                                  const std::string& to) {
  for (std::string& text : texts)
    for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  return texts;
}

// The messages for a missing file serve as the pattern: with the path swapped, the same list must
// come back for each unreadable kind.
TEST_F(UnreadableFiles, ADefinitionThatCannotBeReadOpensAsAMissingOneWould) {
  orb_bool ok = 0;
  const std::string missing = dir_.pathOf("missing.def");
  const std::vector<std::string> missingMessages = open(missing, ok);
  ASSERT_EQ(ok, 0);
  // Pins the length of the pattern, so the comparisons below cannot pass by matching two empty
  // lists.
  ASSERT_EQ(missingMessages.size(), 6u);

  for (const Unreadable& kind : unreadables) {
    SCOPED_TRACE(kind.what);
    // A new folder for each kind, because mkfifo and symlink fail when the path already exists.
    const TempDir dir;
    const std::string path = dir.pathOf("orb.def");
    kind.make(path);
    std::vector<std::string> expected = replaced(missingMessages, missing, path);
    // Just the line about opening the definition changes for a file that is too large; the other
    // messages stay as they are for a missing file. rfind with position 0 tests whether the text
    // starts with the phrase.
    if (kind.tooLarge)
      for (std::string& text : expected)
        if (text.rfind("Can not open definition file ", 0) == 0)
          text = text::fileTooLargeMessage(path);
    EXPECT_EQ(open(path, ok), expected);
    EXPECT_EQ(ok, 0);
  }
}

TEST_F(UnreadableFiles, ASourceFileThatCannotBeReadIsReportedAsMissing) {
  struct Source {
    const char* key;
    const char* missingMessage;
  };
  const Source sources[] = {{"PREFIXSOURCE", "Prefix source file is missing:"},
                            {"MULTSOURCE", "Multiplier source file is missing:"}};
  for (const Source& source : sources) {
    for (const Unreadable& kind : unreadables) {
      SCOPED_TRACE(std::string(source.key) + " " + kind.what);
      const TempDir dir;
      module_.platform.executablePath = dir.pathOf("host.exe");
      kind.make(dir.pathOf("source.dat"));
      const std::string definition =
          dir.write("contests/orb.def",
                    std::string(contestText) + std::string(source.key) + "=source.dat\r\n");
      // The path as the loader builds it: the folder above the
      // definition's, then "\" and the file name.
      const std::string path = dir.path() + "\\source.dat";
      orb_bool ok = 1;
      // The path follows the colon directly, with no blank between them. One message is expected,
      // so the open must not complain about anything else.
      const std::vector<std::string> expected{kind.tooLarge ? text::fileTooLargeMessage(path)
                                                            : source.missingMessage + path};
      EXPECT_EQ(open(definition, ok), expected);
      // The definition itself opens, so the open ends ok; the source's
      // data is not loaded.
      EXPECT_EQ(ok, 1);
      const mult::MultiplierData& data = theModule().multipliers;
      // Looks at the list that belongs to the key in the definition; the other key is not in the
      // file, so its list says nothing here.
      EXPECT_FALSE(std::string(source.key) == "PREFIXSOURCE" ? bool(data.prefixes)
                                                             : bool(data.mults));
    }
  }
}

TEST_F(UnreadableFiles, TheHostsFilesDoNotExistForTheModule) {
  for (const Unreadable& kind : unreadables) {
    SCOPED_TRACE(kind.what);
    const TempDir dir;
    const std::string path = dir.pathOf("log.txt");
    kind.make(path);
    orb_bool exists = 1;
    SETLOGFILENAME(path.c_str(), &exists);
    EXPECT_EQ(exists, 0);
    exists = 1;
    SETRESTARTFILENAME(path.c_str(), &exists);
    EXPECT_EQ(exists, 0);
  }
  // A regular file gives 1 through the same export, so the zeros above come from the kind of file.
  // The empty message list then shows that these setters refuse silently, even for a file that is
  // too large.
  const std::string log = dir_.write("log.txt", "QSO:\r\n");
  orb_bool exists = 0;
  SETLOGFILENAME(log.c_str(), &exists);
  EXPECT_EQ(exists, 1);
  EXPECT_TRUE(messages().empty());
}

TEST_F(UnreadableFiles, TheExportOfALogThatCannotBeReadWritesNothing) {
  dir_.write("ZarvoAdifTags.txt", "RcvdCall=CALL\r\n");
  orb_bool ok = 0;
  open(dir_.write("contests/orb.def", contestText), ok);
  ASSERT_EQ(ok, 1);
  const std::string out = dir_.pathOf("out.adi");
  // Runs inside PROCESSADIFEXPORT and plays the user: it picks the output file and presses the
  // export button.
  module_.platform.onAdifDialog = [&](forms::AdifDialogModel& dialog) {
    dialog.setExportTo(out);
    dialog.bnExportClick();
  };
  for (const Unreadable& kind : unreadables) {
    SCOPED_TRACE(kind.what);
    const TempDir dir;
    const std::string log = dir.pathOf("orb.log");
    kind.make(log);
    orb_bool exists = 1;
    // The name is kept although the flag comes back 0, which is why the export below still tries
    // this path and names it in its message.
    SETLOGFILENAME(log.c_str(), &exists);
    // Cleared after the log name is set, so that what is compared below was said by the export.
    messages().clear();
    PROCESSADIFEXPORT();
    const std::string expected =
        kind.tooLarge ? text::fileTooLargeMessage(log) : forms::logUnreadableMessage(log);
    EXPECT_EQ(messages(), std::vector<std::string>{expected});
    // The output path is shared by all kinds, so a file written for one of them would make the
    // later rounds fail too.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

TEST_F(UnreadableFiles, ATagFileThatCannotBeReadLeavesTheTagsUnnamed) {
  const std::string definition = dir_.write("contests/orb.def", contestText);
  for (const Unreadable& kind : unreadables) {
    SCOPED_TRACE(kind.what);
    // remove_all also deletes the folder left by an earlier round and accepts that nothing is
    // there in the first one. For the link it removes the link, not its target.
    std::filesystem::remove_all(dir_.pathOf("ZarvoAdifTags.txt"));
    kind.make(dir_.pathOf("ZarvoAdifTags.txt"));
    orb_bool ok = 0;
    const std::string tagFile = dir_.path() + "\\ZarvoAdifTags.txt";
    const std::vector<std::string> expected =
        kind.tooLarge ? std::vector<std::string>{text::fileTooLargeMessage(tagFile)}
                      : std::vector<std::string>{};
    EXPECT_EQ(open(definition, ok), expected);
    EXPECT_EQ(ok, 1);
    std::vector<std::string> shown;
    // Set again in each round because it captures `shown`, which lives for one round.
    module_.platform.onAdifDialog = [&](forms::AdifDialogModel& dialog) {
      for (size_t i = 0; i < dialog.itemCount(); ++i) shown.push_back(dialog.itemText(i));
    };
    PROCESSADIFEXPORT();
    // The dialog still lists its fourteen items; they merely have no text.
    EXPECT_EQ(shown, std::vector<std::string>(14, ""));
  }
}

}  // namespace
}  // namespace orb::frame
