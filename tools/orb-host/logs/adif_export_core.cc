// The ADIF export on Linux, where the module cannot show its dialog: the
// core library exports (see core_adif_export.h), its dialog answered here.
#include "logs/adif_export.h"
#include "module/core_adif_export.h"
#include "text/ascii.h"

namespace orb::host {

AdifOutcome runAdifExport(HostContext& context, const std::string& definition,
                          const std::string& hostLog, const AdifChoice& choice) {
  AdifOutcome outcome;
  auto answer = [&](forms::AdifDialogModel& dialog) {
    dialog.formActivate();
    for (size_t i = 0; i < dialog.itemCount(); ++i) outcome.offered.push_back(dialog.itemText(i));
    for (const std::string& item : choice.newlineAfter) {
      if (text::equalsIgnoreCase(item, "all")) {
        dialog.bnCheckAllClick();
        continue;
      }
      bool found = false;
      for (size_t i = 0; i < dialog.itemCount(); ++i)
        if (!dialog.itemText(i).empty() && text::equalsIgnoreCase(dialog.itemText(i), item)) {
          dialog.setChecked(i, true);
          found = true;
        }
      if (!found) {
        outcome.unknownItem = item;
        dialog.bnCancelClick();
        return;
      }
    }
    dialog.setExportTo(choice.path);
    dialog.bnExportClick();
  };
  outcome.messages = exportAdifInCore(*context.platform, definition, hostLog, answer);
  return outcome;
}

}  // namespace orb::host
