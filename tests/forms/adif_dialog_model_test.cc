// The ADIF dialog model: controls, check list and events.
#include "forms/adif_dialog_model.h"

#include <gtest/gtest.h>

namespace orb::forms {
namespace {

using Id = AdifDialogModel::ControlId;
using Kind = AdifDialogModel::ControlKind;

TEST(AdifDialogModel, ControlsSitAtTheirPlacesWithTheirCaptions) {
  struct Case {
    Id id;
    Kind kind;
    // Left, top, width and height as designed for 96 DPI.
    Rect place;
    std::string caption;
  };
  const Case cases[] = {
      {Id::TagListLabel,
       Kind::Label,
       {90, 32, 270, 13},
       "Check those items after which a new line is to be inserted"},
      {Id::TagList, Kind::CheckList, {92, 48, 271, 97}, ""},
      {Id::CheckAll, Kind::Button, {145, 152, 75, 19}, "Check All"},
      {Id::UncheckAll, Kind::Button, {233, 152, 75, 19}, "Uncheck All"},
      {Id::ExportToLabel, Kind::Label, {16, 168, 42, 13}, "Export to"},
      {Id::ExportTo, Kind::Edit, {16, 180, 361, 21}, ""},
      {Id::Browse, Kind::Button, {384, 181, 57, 19}, "Browse"},
      {Id::Export, Kind::Button, {174, 216, 49, 19}, "Export"},
      {Id::Cancel, Kind::Button, {230, 216, 49, 19}, "Cancel"},
  };
  // The counts are compared first, so a control added to the dialog without a case here fails the
  // test. The order of the cases does not matter, since each control is looked up by its id.
  ASSERT_EQ(AdifDialogModel::controls().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const auto& control = AdifDialogModel::control(c.id);
    EXPECT_EQ(control.id, c.id);
    EXPECT_EQ(control.kind, c.kind);
    EXPECT_EQ(control.place, c.place);
    EXPECT_EQ(control.caption, c.caption);
    // Inside the 453 x 247 client area.
    EXPECT_LE(control.place.left + control.place.width, AdifDialogModel::clientWidth);
    EXPECT_LE(control.place.top + control.place.height, AdifDialogModel::clientHeight);
  }
  EXPECT_EQ(AdifDialogModel::caption, "Exporting Log as ADIF File");
  EXPECT_EQ(AdifDialogModel::itemHeight, 13);
}

// At any resolution every control stays inside the client area, and two
// controls overlap only where the design has them overlap (the "Export to"
// label's last row over the edit box's first).
TEST(AdifDialogModel, ScaledControlsKeepTheDesignsNeighbours) {
  using Id = AdifDialogModel::ControlId;
  // Right and bottom edges are exclusive, so rectangles that merely touch do not overlap. The
  // "Export to" label covers rows 168 to 180 and the edit box starts at row 180, so they share one
  // row.
  const auto overlaps = [](const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
  };
  for (int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(dpi);
    const Size client = AdifDialogModel::clientSizeAt(dpi);
    const auto& controls = AdifDialogModel::controls();
    for (size_t i = 0; i < controls.size(); ++i) {
      const Rect a = AdifDialogModel::placeAt(controls[i].id, dpi);
      EXPECT_LE(a.left + a.width, client.width);
      EXPECT_LE(a.top + a.height, client.height);
      // Starting at i + 1 takes each pair once and never compares a control with itself.
      for (size_t j = i + 1; j < controls.size(); ++j) {
        // Only this order of the two ids is recognised, so the label has to come before the edit
        // box in controls(); the other way round, their designed overlap would count as a failure.
        const bool designed = controls[i].id == Id::ExportToLabel && controls[j].id == Id::ExportTo;
        EXPECT_EQ(overlaps(a, AdifDialogModel::placeAt(controls[j].id, dpi)), designed)
            << controls[i].caption << " and " << controls[j].caption;
      }
    }
  }
  EXPECT_EQ(AdifDialogModel::clientSizeAt(144), (Size{680, 371}));  // 679.5, 370.5
  // 13 * 1.5 is 19.5, and the half rounds up as it does for the client size.
  EXPECT_EQ(AdifDialogModel::itemHeightAt(144), 20);
  EXPECT_EQ(AdifDialogModel::fontHeightAt(120), 14);
}

// Takes the state of the whole list, so that one comparison also shows that an event left the
// other items alone.
std::vector<bool> checks(const AdifDialogModel& dialog) {
  std::vector<bool> result;
  for (size_t i = 0; i < dialog.itemCount(); ++i) result.push_back(dialog.isChecked(i));
  return result;
}

TEST(AdifDialogModel, CheckListEvents) {
  AdifDialogModel dialog({"FREQ", "MODE", "CALL"});
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas into
  // several macro arguments.
  EXPECT_EQ(checks(dialog), (std::vector<bool>{false, false, false}));
  dialog.setChecked(1, true);
  dialog.toggle(2);
  dialog.toggle(7);            // outside the list: ignored
  // Index 3 is the first one past a list of three items, the nearest a wrong index can come.
  dialog.setChecked(3, true);  // likewise
  EXPECT_EQ(checks(dialog), (std::vector<bool>{false, true, true}));
  dialog.toggle(2);
  EXPECT_EQ(checks(dialog), (std::vector<bool>{false, true, false}));
  // One item is already checked here, and Check All leaves it checked: it sets the items and does
  // not toggle them.
  dialog.bnCheckAllClick();
  EXPECT_EQ(checks(dialog), (std::vector<bool>{true, true, true}));
  dialog.bnUnCheckAllClick();
  EXPECT_EQ(checks(dialog), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(dialog.itemText(2), "CALL");
  EXPECT_FALSE(dialog.closeRequested());
}

// The four ways out all ask for the window to close, and only exportConfirmed() tells them apart.
// Code that writes the export therefore has to ask for the confirmation and not just for the
// closing.
TEST(AdifDialogModel, ClosingEvents) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because none of the lambdas captures anything.
    void (*act)(AdifDialogModel&);
    bool confirmed;
  };
  const Case cases[] = {
      {"Export", [](AdifDialogModel& d) { d.bnExportClick(); }, true},
      {"Cancel", [](AdifDialogModel& d) { d.bnCancelClick(); }, false},
      {"close box", [](AdifDialogModel& d) { d.close(); }, false},
      {"Escape",
       [](AdifDialogModel& d) {
         char key = 27;
         d.formKeyPress(key);
         EXPECT_EQ(key, 0);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdifDialogModel dialog({"FREQ"});
    // Activation comes first, as it clears the confirmation: called after the event, it would wipe
    // out what Export had just set.
    dialog.formActivate();
    c.act(dialog);
    EXPECT_TRUE(dialog.closeRequested());
    EXPECT_EQ(dialog.exportConfirmed(), c.confirmed);
  }
}

TEST(AdifDialogModel, OtherKeysPassAndActivationClearsTheConfirmation) {
  // An empty tag list is accepted too; neither keys nor buttons need an item.
  AdifDialogModel dialog({});
  char key = 'a';
  dialog.formKeyPress(key);
  EXPECT_EQ(key, 'a');
  EXPECT_FALSE(dialog.closeRequested());
  dialog.bnExportClick();
  // Showing the dialog again must not carry over an earlier Export, or a following Cancel would
  // still read as confirmed.
  dialog.formActivate();
  EXPECT_FALSE(dialog.exportConfirmed());
}

TEST(AdifDialogModel, BrowseAndTypingSetThePath) {
  AdifDialogModel dialog({});
  EXPECT_EQ(dialog.exportTo(), "");
  dialog.setExportTo("C:\\typed.adi");
  EXPECT_EQ(dialog.exportTo(), "C:\\typed.adi");
  // The event receives the path already chosen, and the path replaces the typed text completely:
  // the last one set counts.
  dialog.bnBrowseClick("C:\\Logs\\chosen.adi");
  EXPECT_EQ(dialog.exportTo(), "C:\\Logs\\chosen.adi");
}

}  // namespace
}  // namespace orb::forms
