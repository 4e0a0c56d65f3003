// The About window's sponsor panel through ORB.dll, with a recording shell:
// the module's import of ShellExecuteA is pointed at a function of the test
// that records what it is asked to open and opens nothing, so a left click on
// the panel shows which addresses would reach the real shell.
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "harness.h"

namespace {

std::mutex shellMutex;
std::vector<std::string> shellRequests;

HINSTANCE WINAPI recordingShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                                       LPCSTR directory, INT) {
  const std::lock_guard<std::mutex> lock(shellMutex);
  shellRequests.push_back(std::string(operation ? operation : "<null>") + " " +
                          (file ? file : "<null>") + (parameters ? " <parameters>" : "") +
                          (directory ? " <directory>" : ""));
  return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));  // above 32: success
}

// The slot of `module`'s import address table that holds `function` of
// `library`, or null when the module imports no such function by name.
void** importSlot(HMODULE module, const char* library, const char* function) {
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       entry->Name; ++entry) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), library) != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(
        base + (entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk));
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), function) == 0)
        return reinterpret_cast<void**>(&slots->u1.Function);
    }
  }
  return nullptr;
}

// While it lives, the module's ShellExecuteA is the recording one.
class RecordingShell {
 public:
  RecordingShell() : slot_(importSlot(orbwin::orbModule(), "shell32.dll", "ShellExecuteA")) {
    if (slot_) original_ = exchange(reinterpret_cast<void*>(&recordingShellExecute));
  }
  ~RecordingShell() {
    if (slot_) exchange(original_);
  }
  RecordingShell(const RecordingShell&) = delete;
  RecordingShell& operator=(const RecordingShell&) = delete;
  bool installed() const { return slot_ != nullptr; }

 private:
  void* exchange(void* replacement) {
    DWORD old = 0;
    VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &old);
    void* previous = *slot_;
    *slot_ = replacement;
    VirtualProtect(slot_, sizeof *slot_, old, &old);
    return previous;
  }
  void** slot_ = nullptr;
  void* original_ = nullptr;
};

WIN_TEST(SponsorPanelClickOpensOnlyAWebPage) {
  RecordingShell shell;
  CHECK(shell.installed());
  struct Case {
    const char* what;
    std::string address;
    bool opened;
  };
  const Case cases[] = {
      {"a program path", "C:\\Windows\\System32\\cmd.exe", false},
      {"a UNC path", "\\\\host\\share\\x.exe", false},
      {"a file address", "file:///C:/windows/win.ini", false},
      // A definition's line ends at CR or LF: a vertical tab is the line
      // break one of its values can hold.
      {"an address with a line break",
       "http://rules.example/orb\x0B"
       "calc.exe",
       false},
      {"a web page", "HTTPS://rules.example/orb?edition=cw", true},
  };
  for (const Case& c : cases) {
    std::printf("  %s\n", c.what);
    const std::string definition =
        orbwin::writeFile("sponsor.def",
                          "CONTEST_NAME=Link contest\r\nCONTEST_SPONSOR=Club\r\n"
                          "BAND=20,14000,14350,3,2,3\r\nCONTEST_START=MAY,SAT,0,0000\r\n"
                          "RULES_URL_CW=" +
                              c.address + "\r\n");
    orb_bool ok = 0;
    {
      orbwin::MessageBoxAnswerer answerer;
      ORB(OPENCONTESTDATA)(definition.c_str(), &ok);
      answerer.stop();
    }
    CHECK(ok == 1);
    char stored[101] = {};
    ORB(GETURL)("Rules", "CW", stored, 0);
    CHECK_TEXT(std::string(stored), c.address);  // it reached the module whole
    {
      const std::lock_guard<std::mutex> lock(shellMutex);
      shellRequests.clear();
    }
    bool clicked = false;
    {
      orbwin::WindowDriver driver([&] {
        HWND about = orbwin::waitForWindow("About the Link contest", "", 5000);
        if (!about) return;
        HWND panel = FindWindowExA(about, nullptr, "TfmAboutSponsorPanel", nullptr);
        if (panel) {
          SendMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
          SendMessageA(panel, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
          clicked = true;
        }
        PostMessageA(about, WM_CHAR, 27, 0);
      });
      ORB(PROCESSMENUITEM)("About", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    CHECK(clicked);
    std::vector<std::string> requests;
    {
      const std::lock_guard<std::mutex> lock(shellMutex);
      requests = shellRequests;
    }
    const std::vector<std::string> expected =
        c.opened ? std::vector<std::string>{"open " + c.address} : std::vector<std::string>{};
    CHECK(requests == expected);
    for (const std::string& request : requests)
      std::printf("    shell asked: %s\n", request.c_str());
    ORB(CLOSECONTESTDATA)();
  }
}

}  // namespace
