/*
 * Turns each user action into a change of the ticks, the path or the two flags. Closing is only
 * requested here, and confirmed_ is what tells Export apart from the other ways out once the
 * dialog has run. Items keep the order of the texts given to the constructor, so a caller can map
 * ticks back to its own list by index.
 */
#include "forms/adif_dialog_model.h"

namespace orb::forms {

AdifDialogModel::AdifDialogModel(std::vector<std::string> itemTexts) {
  items_.reserve(itemTexts.size());
  for (std::string& text : itemTexts) items_.push_back({std::move(text), false});
}

const std::vector<AdifDialogModel::Control>& AdifDialogModel::controls() {
  using enum ControlId;
  using K = ControlKind;
  // control() uses the ControlId value as an index into this table, so the rows must stay in enum
  // order: Browse has the value 6 and is the seventh row.
  static const std::vector<Control> all{
      {TagListLabel,
       K::Label,
       {90, 32, 270, 13},
       "Check those items after which a new line is to be inserted"},
      {TagList, K::CheckList, {92, 48, 271, 97}, ""},
      {CheckAll, K::Button, {145, 152, 75, 19}, "Check All"},
      {UncheckAll, K::Button, {233, 152, 75, 19}, "Uncheck All"},
      {ExportToLabel, K::Label, {16, 168, 42, 13}, "Export to"},
      {ExportTo, K::Edit, {16, 180, 361, 21}, ""},
      {Browse, K::Button, {384, 181, 57, 19}, "Browse"},
      {Export, K::Button, {174, 216, 49, 19}, "Export"},
      {Cancel, K::Button, {230, 216, 49, 19}, "Cancel"},
  };
  return all;
}

const AdifDialogModel::Control& AdifDialogModel::control(ControlId id) {
  return controls()[static_cast<size_t>(id)];
}

void AdifDialogModel::formActivate() { confirmed_ = false; }

void AdifDialogModel::formKeyPress(char& key) {
  if (key != escapeKey) return;
  key = 0;
  closeRequested_ = true;
}

void AdifDialogModel::setChecked(size_t index, bool checked) {
  if (index < items_.size()) items_[index].checked = checked;
}

void AdifDialogModel::toggle(size_t index) {
  if (index < items_.size()) items_[index].checked = !items_[index].checked;
}

void AdifDialogModel::setExportTo(std::string_view text) { exportTo_ = std::string(text); }

void AdifDialogModel::bnBrowseClick(std::string_view chosenPath) {
  exportTo_ = std::string(chosenPath);
}

void AdifDialogModel::bnCheckAllClick() {
  for (Item& item : items_) item.checked = true;
}

void AdifDialogModel::bnUnCheckAllClick() {
  for (Item& item : items_) item.checked = false;
}

void AdifDialogModel::bnExportClick() {
  confirmed_ = true;
  closeRequested_ = true;
}

// Leaves confirmed_ alone, so after formActivate only bnExportClick can make the export count as
// confirmed.
void AdifDialogModel::bnCancelClick() { closeRequested_ = true; }

void AdifDialogModel::close() { closeRequested_ = true; }

}  // namespace orb::forms
