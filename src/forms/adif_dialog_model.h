// The ADIF export dialog (TfmAdifExport) as a model: its controls with their
// places and captions, the check list and the effect of every event. The
// window code draws it and feeds it the user's actions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/form_geometry.h"

namespace orb::forms {

class AdifDialogModel {
 public:
  enum class ControlKind { Label, CheckList, Button, Edit };
  enum class ControlId {
    TagListLabel,
    TagList,
    CheckAll,
    UncheckAll,
    ExportToLabel,
    ExportTo,
    Browse,
    Export,
    Cancel
  };
  struct Control {
    ControlId id;
    ControlKind kind;
    Rect place;  // in the client area
    std::string_view caption;
  };

  static constexpr std::string_view caption = "Exporting Log as ADIF File";
  static constexpr int clientWidth = 453;
  static constexpr int clientHeight = 247;
  static constexpr int itemHeight = 13;  // of the check list
  static constexpr char escapeKey = 27;
  static constexpr const char* fontName = "MS Sans Serif";
  static constexpr int fontHeight = 11;  // pixels

  // The button that Enter presses: the dialog exports.
  static constexpr ControlId defaultButton = ControlId::Export;

  // The design at `dpi` pixels per inch: client size, a control's place,
  // the check list's item height and the font's height, scaled.
  static Size clientSizeAt(int dpi) { return scaled(Size{clientWidth, clientHeight}, dpi); }
  static Rect placeAt(ControlId id, int dpi) { return scaled(control(id).place, dpi); }
  static int itemHeightAt(int dpi) { return scaledPixels(itemHeight, dpi); }
  static int fontHeightAt(int dpi) { return scaledPixels(fontHeight, dpi); }

  // One unchecked item per text, in order.
  explicit AdifDialogModel(std::vector<std::string> itemTexts);

  // Every control in creation (and tab) order.
  static const std::vector<Control>& controls();
  static const Control& control(ControlId id);

  size_t itemCount() const { return items_.size(); }
  const std::string& itemText(size_t index) const { return items_[index].text; }
  bool isChecked(size_t index) const { return items_[index].checked; }
  const std::string& exportTo() const { return exportTo_; }
  bool exportConfirmed() const { return confirmed_; }
  // True once an event has asked the dialog to close.
  bool closeRequested() const { return closeRequested_; }

  // Events. An index outside the list is ignored.
  // formActivate: export confirmed := false.
  void formActivate();
  // Key preview: Escape (27) is swallowed (set to 0) and closes the dialog.
  void formKeyPress(char& key);
  void setChecked(size_t index, bool checked);  // the user ticks an item
  void toggle(size_t index);
  void setExportTo(std::string_view text);  // the user edits the path
  // bnBrowseClick: the platform runs the save-file dialog and passes the
  // full path of the file the user picked.
  void bnBrowseClick(std::string_view chosenPath);
  void bnCheckAllClick();
  void bnUnCheckAllClick();
  void bnExportClick();  // confirmed, closes
  void bnCancelClick();
  void close();  // the window's close box

 private:
  struct Item {
    std::string text;
    bool checked = false;
  };
  std::vector<Item> items_;
  std::string exportTo_;
  bool confirmed_ = false;
  bool closeRequested_ = false;
};

}  // namespace orb::forms
