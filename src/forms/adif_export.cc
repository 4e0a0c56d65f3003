/*
 * Runs the export dialog over the tag list, turns the log into ADIF text with adifDocument and
 * replaces the chosen file with it. The stages run in a fixed order, and a check that fails shows
 * one message and ends the export before the output file is touched. The caller's tag list is
 * shared state: the new-line choices are written into it and read again by the writer.
 */
#include "forms/adif_export.h"

#include <new>

#include "forms/adif_dialog_model.h"
#include "forms/adif_writer.h"
#include "forms/window_runner.h"
#include "platform/platform.h"
#include "text/invariant.h"
#include "text/readable_file.h"
#include "text/words.h"

namespace orb::forms {

std::string noExportPathMessage() {
  return "ADIF EXPORT ABORTED: No file name given for the ADIF file";
}

std::string logIsOutputMessage(std::string_view path) {
  return "ADIF EXPORT ABORTED: " + std::string(path) +
         " is the log file itself and is left unchanged";
}

std::string logUnreadableMessage(std::string_view logFileName) {
  return "ADIF EXPORT ABORTED: Can not open log file " + std::string(logFileName);
}

std::string outputUnwritableMessage(std::string_view path) {
  return "ADIF EXPORT FAILED: Can not write ADIF file " + std::string(path);
}

namespace {

void exportWithDialog(platform::Platform& platform, WindowRunner& windows, AdifTagData& tags,
                      const std::string& logFileName) {
  AdifTagList noTags;  // before an open: the dialog shows no items
  AdifTagList& list = tags.tags ? *tags.tags : noTags;

  std::vector<std::string> itemTexts;
  for (const AdifTag& tag : list) itemTexts.push_back(text::copyBounded(tag.name, tagNameCapacity));
  AdifDialogModel dialog(std::move(itemTexts));
  windows.runAdifDialog(dialog);
  if (!dialog.exportConfirmed()) return;
  // Item i of the dialog is tag i: the ticks are read back by position.
  ORB_INVARIANT(dialog.itemCount() == list.size());

  // The flags go into the caller's tags before the path and log checks, so they stay changed even
  // when the export is then abandoned.
  for (size_t i = 0; i < list.size(); ++i) list[i].newLineAfter = dialog.isChecked(i);
  const std::string path = text::copyBounded(dialog.exportTo(), exportPathCapacity);

  if (path.empty()) {
    platform.messageBox(noExportPathMessage());
    return;
  }
  const auto logLines = platform.readLines(logFileName);
  if (!logLines) {
    platform.messageBox(
        text::cannotOpenMessage(platform, logFileName, logUnreadableMessage(logFileName)));
    return;
  }
  // Has to stand before the replacement below: choosing the log as output would otherwise
  // overwrite it with the ADIF text.
  if (platform.isSameFile(path, logFileName)) {
    platform.messageBox(logIsOutputMessage(path));
    return;
  }
  if (!platform.replaceFileAtomically(path, adifDocument(*logLines, list)))
    platform.messageBox(outputUnwritableMessage(path));
}

}  // namespace

void runAdifExport(platform::Platform& platform, WindowRunner& windows, AdifTagData& tags,
                   const std::string& logFileName) {
  // The whole document is built before replaceFileAtomically is called, so running out of memory
  // while building it leaves the output untouched.
  try {
    exportWithDialog(platform, windows, tags, logFileName);
  } catch (const std::bad_alloc&) {
    platform.messageBox(outOfMemoryExportMessage);
  }
}

}  // namespace orb::forms
