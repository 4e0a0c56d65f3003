// The ADIF export on Windows: the module's real dialog, driven from a
// second thread as a user would (read the items, tick them, type the path,
// press Export) while orb-host's thread is inside PROCESSADIFEXPORT.
#include <windows.h>

#include <thread>

#include "files/host_paths.h"
#include "logs/adif_export.h"
#include "text/ascii.h"

namespace orb::host {

namespace {

// Matched whole and with its letter case, so a caption that differs by one character is not found.
constexpr const char* dialogTitle = "Exporting Log as ADIF File";
// Rows of the item list, and where a row's check box is.
constexpr int rowHeight = 13;
// The offset serves both ways, across and down into the row: the third visible row is clicked at y
// = 2 * 13 + 6 = 32.
constexpr int checkBoxX = 6;

struct DialogWindows {
  HWND dialog = nullptr, list = nullptr, edit = nullptr, exportButton = nullptr,
       cancelButton = nullptr, checkAll = nullptr;
};

// EnumWindows calls this for each top-level window, with `param` holding the address of the handle
// to fill. The process check keeps out a window of the same title in another program.
BOOL CALLBACK findDialog(HWND window, LPARAM param) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char title[64] = {};
  GetWindowTextA(window, title, sizeof title);
  if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
      std::string(title) == dialogTitle) {
    *reinterpret_cast<HWND*>(param) = window;
    // FALSE ends the enumeration, so the first match stands.
    return FALSE;
  }
  return TRUE;
}

// Looks every 10 ms until the dialog is visible, then finds its controls once. A null `dialog` in
// the result means the time ran out.
DialogWindows waitForDialog(int timeoutMs) {
  DialogWindows found;
  for (int waited = 0; waited < timeoutMs && !found.dialog; waited += 10) {
    EnumWindows(findDialog, reinterpret_cast<LPARAM>(&found.dialog));
    if (!found.dialog) Sleep(10);
  }
  if (!found.dialog) return found;
  found.list = FindWindowExA(found.dialog, nullptr, "ListBox", nullptr);
  found.edit = FindWindowExA(found.dialog, nullptr, "Edit", nullptr);
  found.exportButton = FindWindowExA(found.dialog, nullptr, "Button", "Export");
  found.cancelButton = FindWindowExA(found.dialog, nullptr, "Button", "Cancel");
  found.checkAll = FindWindowExA(found.dialog, nullptr, "Button", "Check All");
  return found;
}

void tick(HWND list, int row) {
  if (SendMessageA(list, LB_GETITEMDATA, row, 0) == 1) return;
  // A list box does not scroll its last rows up to the top, so the real top row is read back. With
  // row 18 asked for and 12 on top, the click goes to y = 6 * 13 + 6 = 84.
  SendMessageA(list, LB_SETTOPINDEX, row, 0);
  const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  const LPARAM at = MAKELPARAM(checkBoxX, (row - top) * rowHeight + checkBoxX);
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(list, WM_LBUTTONUP, 0, at);
}

// `path` is the export file as the module reads it (modulePath).
void answer(const DialogWindows& windows, const AdifChoice& choice, const std::string& path,
            AdifOutcome& outcome) {
  const int count = static_cast<int>(SendMessageA(windows.list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    // A text that does not fit leaves an empty string, which is still added: offered[i] must stay
    // the text of row i for the matching and ticking below.
    if (SendMessageA(windows.list, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof text))
      SendMessageA(windows.list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    outcome.offered.emplace_back(text);
  }
  for (const std::string& item : choice.newlineAfter) {
    if (text::equalsIgnoreCase(item, "all")) {
      SendMessageA(windows.checkAll, BM_CLICK, 0, 0);
      continue;
    }
    // The search goes on after a match, so rows of the same name are all ticked.
    bool found = false;
    for (int i = 0; i < count; ++i)
      if (!outcome.offered[i].empty() && text::equalsIgnoreCase(outcome.offered[i], item)) {
        tick(windows.list, i);
        found = true;
      }
    if (!found) {
      outcome.unknownItem = item;
      SendMessageA(windows.cancelButton, BM_CLICK, 0, 0);
      return;
    }
  }
  // SendMessageA returns once the dialog has handled the message, so the path is in place before
  // Export is pressed.
  SendMessageA(windows.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  SendMessageA(windows.exportButton, BM_CLICK, 0, 0);
}

}  // namespace

AdifOutcome runAdifExport(HostContext& context, const std::string&, const std::string& hostLog,
                          const AdifChoice& choice) {
  LoadedModule& module = *context.module;
  const ModuleExports& m = module.exports();
  AdifOutcome outcome;
  orb_bool exists = 0;
  const std::string logPath = modulePath(hostLog);
  const std::string exportPath = modulePath(choice.path);
  std::vector<std::string> messages =
      module.watchQuietly([&] { m.SETLOGFILENAME(logPath.c_str(), &exists); });
  // The driver writes `shown` and `outcome` without a lock; this thread reads them only after the
  // join.
  bool shown = false;
  // Started before PROCESSADIFEXPORT, which holds the calling thread while its dialog is open and
  // would otherwise wait for an answer nobody gives.
  std::thread driver([&] {
    const DialogWindows windows = waitForDialog(10000);
    if (!windows.dialog) return;
    shown = true;
    answer(windows, choice, exportPath, outcome);
  });
  const std::vector<std::string> exportMessages =
      module.watchQuietly([&] { m.PROCESSADIFEXPORT(); });
  // When no dialog came up, this waits until the driver's ten seconds have run out.
  driver.join();
  messages.insert(messages.end(), exportMessages.begin(), exportMessages.end());
  outcome.dialogShown = shown;
  outcome.messages = messages;
  return outcome;
}

}  // namespace orb::host
