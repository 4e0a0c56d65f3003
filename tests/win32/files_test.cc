// The module's own file handling on Windows through ORB.dll: the ADIF export
// replaces its output through a scratch file that can only be new; only
// files on a disk below the size limit are read.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"

namespace {

// Names in `folder` that match `pattern` ("*.tmp" and the like).
std::vector<std::string> namesMatching(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
  // No match is reported as an invalid handle, which must not reach FindClose; the caller gets an
  // empty list.
  if (search == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileA has already delivered the first name, so it is stored before the next one is
  // asked for.
  do names.push_back(found.cFileName);
  while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

// Opens a small definition with one complete band line. The answerer is there before the open,
// because a message box would otherwise hold the call until somebody pressed its button. The
// caller closes the contest.
void openContest(const std::string& name) {
  const std::string definition =
      orbwin::writeFile(name, "CONTEST_NAME=Files\r\nBAND=20,14000,14350,3,2,3\r\n");
  orb_bool ok = 0;
  orbwin::MessageBoxAnswerer answerer;
  ORB(OPENCONTESTDATA)(definition.c_str(), &ok);
  answerer.stop();
  CHECK(ok == 1);
}

// Runs PROCESSADIFEXPORT with the dialog answered: `out` typed, Export
// pressed. Returns the texts of the message boxes it showed.
std::vector<std::string> exportTo(const std::string& out) {
  orbwin::MessageBoxAnswerer answerer;
  {
    // The export call blocks while its dialog is open, so the dialog has to be worked from a
    // second thread that is started first. The inner block ends the driver before the messages are
    // collected.
    orbwin::WindowDriver driver([&] {
      HWND dialog = orbwin::waitForWindow("Exporting Log as ADIF File", "", 5000);
      if (!dialog) return;
      HWND edit = FindWindowExA(dialog, nullptr, "Edit", nullptr);
      SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(out.c_str()));
      SendMessageA(FindWindowExA(dialog, nullptr, "Button", "Export"), BM_CLICK, 0, 0);
    });
    ORB(PROCESSADIFEXPORT)();
  }
  return answerer.stop();
}

// One contact; its six-letter call appears in a finished export as <CALL:6>DL1ABC, the text the
// tests search for.
const char logText[] =
    "QSO:1A OPID LEFT 14025 CW 2001-05-26 1234 OWNCALL 599 1  DL1ABC 599 45 \r\n";

// Plants a second name for another file beside the export target, exports, and checks that neither
// the planted name nor the file behind it has changed while the target has.
WIN_TEST(AdifExportLeavesAFilePlantedAtAScratchNameAlone) {
  openContest("files.def");
  const std::string log = orbwin::writeFile("files.log", logText);
  orb_bool exists = 0;
  ORB(SETLOGFILENAME)(log.c_str(), &exists);
  CHECK(exists == 1);
  const std::string victim = orbwin::writeFile("files.cbr", "START-OF-LOG: 3.0\r\n");
  const std::string out = orbwin::writeFile("files.adi", "earlier export");
  const std::string planted = out + ".orb-tmp";
  // A link left by an interrupted run would make CreateHardLinkA fail.
  DeleteFileA(planted.c_str());
  // Both names now lead to the same data, so writing through the planted one would show in
  // files.cbr.
  CHECK(CreateHardLinkA(planted.c_str(), victim.c_str(), nullptr) != 0);

  const std::vector<std::string> texts = exportTo(out);

  CHECK(texts.empty());
  CHECK_TEXT(orbwin::readFile(victim), "START-OF-LOG: 3.0\r\n");
  CHECK_TEXT(orbwin::readFile(planted), "START-OF-LOG: 3.0\r\n");
  CHECK(orbwin::readFile(out).find("<CALL:6>DL1ABC") != std::string::npos);
  // The pattern is anchored at the start of the name, so it finds leftover scratch files but not
  // the planted "files.adi.orb-tmp".
  CHECK(namesMatching(orbwin::tempFolder(), ".orb-*").empty());
  DeleteFileA(planted.c_str());
  ORB(CLOSECONTESTDATA)();
}

// With a folder standing where the output should go, the export cannot replace its target: it must
// say so once, keep the folder and remove its scratch file.
WIN_TEST(AdifExportToAFolderFailsAndLeavesNoScratchFile) {
  openContest("files.def");
  const std::string log = orbwin::writeFile("files.log", logText);
  orb_bool exists = 0;
  ORB(SETLOGFILENAME)(log.c_str(), &exists);
  const std::string folder = orbwin::tempFolder() + "\\files-folder.adi";
  CreateDirectoryA(folder.c_str(), nullptr);

  const std::vector<std::string> texts = exportTo(folder);

  CHECK(texts.size() == 1 &&
        texts[0].find("Can not write ADIF file " + folder) != std::string::npos);
  CHECK((GetFileAttributesA(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0);
  CHECK(namesMatching(orbwin::tempFolder(), ".orb-*").empty());
  RemoveDirectoryA(folder.c_str());
  ORB(CLOSECONTESTDATA)();
}

// A folder inside the test folder whose path is `length` characters long,
// made of nested folders of at most 100 characters each.
std::string folderOfLength(size_t length) {
  std::string folder = orbwin::tempFolder() + "\\long";
  CreateDirectoryA(folder.c_str(), nullptr);
  while (folder.size() < length) {
    // Room for the new name once its backslash is counted. From 40 characters to 244: 203 are
    // free, so 100 are used and the path has 141; then 102 are free, 100 are used, giving 242; the
    // last name gets 1 and the path has 244.
    const size_t room = length - folder.size() - 1;
    folder += "\\" + std::string(std::min<size_t>(room, 100), 'd');
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  return folder;
}

// With MAX_PATH at 260 the folder has 244 characters and the target 250, still within the limit.
// The scratch file beside it needs 26 more than the folder (a backslash, 5, 16 and 4), which makes
// 270.
WIN_TEST(AdifExportWritesATargetWhoseScratchPathIsLongerThanMaxPath) {
  openContest("files.def");
  const std::string log = orbwin::writeFile("files.log", logText);
  orb_bool exists = 0;
  ORB(SETLOGFILENAME)(log.c_str(), &exists);
  // A target Windows opens (below MAX_PATH) beside which the scratch name
  // (".orb-" and 16 digits and ".tmp") goes beyond it.
  const std::string folder = folderOfLength(MAX_PATH - 16);
  const std::string out = folder + "\\x.adi";
  CHECK(GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES);
  CHECK(out.size() < MAX_PATH && folder.size() + 26 > MAX_PATH);
  // The first round finds no target, the second an earlier export that has to be replaced.
  for (const bool earlier : {false, true}) {
    std::printf("  %s\n", earlier ? "replacing a file" : "a new file");
    DeleteFileA(out.c_str());
    if (earlier) {
      // CREATE_NEW fails if the target still exists, so this also proves that the deletion above
      // worked.
      HANDLE file = CreateFileA(out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
      CHECK(file != INVALID_HANDLE_VALUE);
      DWORD written = 0;
      WriteFile(file, "earlier export", 14, &written, nullptr);
      CloseHandle(file);
    }
    const std::vector<std::string> texts = exportTo(out);
    CHECK(texts.empty());
    for (const std::string& text : texts) std::printf("  message: %s\n", text.c_str());
    CHECK(orbwin::readFile(out).find("<CALL:6>DL1ABC") != std::string::npos);
    CHECK(namesMatching(folder, ".orb-*").empty());
  }
  DeleteFileA(out.c_str());
  ORB(CLOSECONTESTDATA)();
}

// The messages of OPENCONTESTDATA for `path`, and its ok flag.
std::vector<std::string> openMessages(const std::string& path, orb_bool& ok) {
  // Neither 0 nor 1, so a call that leaves the flag untouched is noticed.
  ok = 7;
  orbwin::MessageBoxAnswerer answerer;
  ORB(OPENCONTESTDATA)(path.c_str(), &ok);
  std::vector<std::string> texts = answerer.stop();
  ORB(CLOSECONTESTDATA)();
  return texts;
}

int count(const std::vector<std::string>& texts, const std::string& text) {
  int n = 0;
  for (const std::string& t : texts) n += t == text;
  return n;
}

// Both paths exist but are no disk files, and must give the same messages as a file that is not
// there. The server end of the pipe stays open through the loop, because the pipe's name exists
// only as long as an instance of it does.
WIN_TEST(APipeOrAFolderAsDefinitionOpensAsAMissingFile) {
  const std::string folder = orbwin::tempFolder() + "\\folder.def";
  CreateDirectoryA(folder.c_str(), nullptr);
  CHECK((GetFileAttributesA(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0);
  const std::string pipe = "\\\\.\\pipe\\orb-files-test";
  HANDLE server = CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE,
                                   PIPE_UNLIMITED_INSTANCES, 512, 512, 0, nullptr);
  CHECK(server != INVALID_HANDLE_VALUE);
  for (const std::string& path : {folder, pipe}) {
    orb_bool ok = 1;
    const std::vector<std::string> texts = openMessages(path, ok);
    // Five failed opens and one message on the bands make the six in total, which leaves no room
    // for a message of another kind.
    CHECK(count(texts, "Can not open definition file " + path) == 5);
    CHECK(count(texts, "Band definition file: " + path + " is invalid") == 1);
    CHECK(texts.size() == 6);
    CHECK(ok == 0);
  }
  CloseHandle(server);
  RemoveDirectoryA(folder.c_str());
}

// The file starts with a valid line and is then stretched, so its size is the reason for the
// refusal.
WIN_TEST(ADefinitionAboveTheSizeLimitIsRefusedAsTooLarge) {
  const std::string path = orbwin::writeFile("huge.def", "CONTEST_NAME=Huge\r\n");
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  LARGE_INTEGER size{};
  // 64 << 20 is 67108864 bytes, the 64 MB of the message; one byte more is the smallest size above
  // it.
  size.QuadPart = (int64_t{64} << 20) + 1;
  // Moving the end of the file sets the size without writing 64 MB of content.
  CHECK(SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file));
  CloseHandle(file);
  orb_bool ok = 1;
  const std::vector<std::string> texts = openMessages(path, ok);
  CHECK(count(texts, "File is too large to read (over 64 MB): " + path) == 5);
  CHECK(texts.size() == 6);
  CHECK(ok == 0);
  // Starts at 1, so the 0 checked below must come from the call: the same file is refused as a log
  // too.
  orb_bool exists = 1;
  ORB(SETLOGFILENAME)(path.c_str(), &exists);
  CHECK(exists == 0);
  DeleteFileA(path.c_str());
}

// Gives the definition's path with forward slashes and checks that the prefix and area files it
// names are still found. Their effect is the proof: one multiplier group, and no message about the
// call's country.
WIN_TEST(ADefinitionNamedWithSlashesFindsItsSourceFiles) {
  CreateDirectoryA((orbwin::tempFolder() + "\\slashes").c_str(), nullptr);
  orbwin::writeFile("cty.dat", "Newland:14:27:EU:50.0:-8.0:0.0:QX:\r\n    QX,QY;\r\n");
  orbwin::writeFile("areas.dat", "Area one:1:1:A1:0:0:0:QX1:\r\n");
  std::string path = orbwin::writeFile(
      "slashes\\orb.def",
      "CONTEST_NAME=Slashes\r\nCONTEST_START=MAY,SAT,0,0000\r\nBAND=20,14000,14350,3,2,3\r\n"
      "PREFIXSOURCE=cty.dat\r\nMULTSOURCE=areas.dat\r\nINC_MULTGROUP=ALL_GROUPS\r\n");
  // Windows takes both separators, so the path still names the same file.
  for (char& c : path)
    if (c == '\\') c = '/';
  orb_bool ok = 0;
  std::vector<std::string> texts;
  int32_t groups = 0;
  {
    orbwin::MessageBoxAnswerer answerer;
    ORB(OPENCONTESTDATA)(path.c_str(), &ok);
    // Read while the contest is open; the single line of areas.dat makes the one group.
    ORB(NUMMULTGROUPS)(&groups);
    ORB(UPDATESENTCALL)("QX1AA");  // says so when the call's country is not known
    texts = answerer.stop();
  }
  CHECK(ok == 1);
  CHECK(texts.empty());
  CHECK(groups == 1);
  ORB(CLOSECONTESTDATA)();
}

}  // namespace
