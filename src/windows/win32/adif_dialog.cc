// The ADIF export dialog with the Win32 API: the model's controls at their
// places (scaled from the 96-DPI design to the display), the check list as
// an owner-drawn list box (item height 13 at 96 DPI, a check box before each
// tag name; a click on the box or the space bar toggles it), Export the
// default button that Enter presses, and the save-file dialog behind Browse.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <algorithm>
#include <deque>
#include <vector>

#include "forms/adif_dialog_model.h"
#include "windows/win32/form_window.h"
#include "windows/win32/win32_windows.h"

namespace orb::windows {

namespace {

using Model = forms::AdifDialogModel;
using Id = Model::ControlId;
using Kind = Model::ControlKind;

// Runs the ADIF export dialog modally on top of its model, which holds the checks, the path and
// the outcome. runAdifDialog scales the measures, creates the window and its controls, and loops
// until the model asks to close. User actions arrive in dialogProc or in the replaced list box
// procedure, change the model first, and are then shown from the model again. Both procedures
// share one DialogState on runAdifDialog's stack, so it has to be detached from the window and the
// list before that function returns.
constexpr char windowClass[] = "TfmAdifExport";
// Starting at 100 keeps the controls clear of the standard ids IDOK (1) and IDCANCEL (2). A model
// id with the value 3 becomes control 103.
constexpr int firstControlId = 100;
constexpr int designCheckBoxSize = 13;
// The list box procedure finds the DialogState under this window property, so setting, reading and
// removing it must use the same name.
constexpr char listStateProperty[] = "orb.adif.dialog";

int controlId(Id id) { return firstControlId + static_cast<int>(id); }

struct DialogState {
  Model* model = nullptr;
  HWND window = nullptr;
  HWND list = nullptr;
  HWND edit = nullptr;
  WNDPROC listProc = nullptr;
  // True while the program itself writes to the edit box, so that command() does not take the
  // change for typing.
  bool updatingEdit = false;
  // The design scaled to the display: the check list's rows hold a line of
  // the dialog's font at the least.
  int dpi = forms::designDpi;
  int itemHeight = Model::itemHeight;
  int checkBoxSize = designCheckBoxSize;
  // Each label's and button's caption in the font it fits in.
  std::deque<win32form::FittedFont> captionFonts;
};

DialogState* stateOf(HWND window) {
  return reinterpret_cast<DialogState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// The list box mirrors each item's check in its item data, for readers
// outside the module.
void showChecks(DialogState& state) {
  for (size_t i = 0; i < state.model->itemCount(); ++i)
    SendMessageA(state.list, LB_SETITEMDATA, i, state.model->isChecked(i) ? 1 : 0);
  // Changing item data does not repaint the list, and drawItem shows the checks, so the whole list
  // is redrawn.
  InvalidateRect(state.list, nullptr, TRUE);
}

void toggleItem(DialogState& state, LRESULT index) {
  // Takes the raw result of a list box message: LB_ERR is -1 when nothing is selected, and it must
  // be caught before the cast to an unsigned index.
  if (index < 0 || static_cast<size_t>(index) >= state.model->itemCount()) return;
  state.model->toggle(static_cast<size_t>(index));
  showChecks(state);
}

LRESULT CALLBACK checkListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<DialogState*>(GetPropA(list, listStateProperty));
  if (!state) return DefWindowProcA(list, message, wParam, lParam);
  switch (message) {
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click, and without this case it would
    // not toggle the item.
    case WM_LBUTTONDBLCLK: {
      const LRESULT hit = SendMessageA(list, LB_ITEMFROMPOINT, 0, lParam);
      const int x = static_cast<short>(LOWORD(lParam));
      // The low word of the answer is the nearest item and the high word is nonzero outside the
      // client area. With a 13-pixel box, x from 0 to 14 toggles, which covers the box drawn at 1
      // to 13 and a pixel on each side.
      if (HIWORD(hit) == 0 && x < state->checkBoxSize + 2) toggleItem(*state, LOWORD(hit));
      break;
    }
    case WM_CHAR:
      if (wParam == ' ') {
        toggleItem(*state, SendMessageA(list, LB_GETCURSEL, 0, 0));
        // Swallowed, so the list box does not also treat the space as a search for an item
        // beginning with it.
        return 0;
      }
      break;
    default:
      break;
  }
  // Everything else, including the click that has just toggled an item, goes on to the original
  // procedure, which does the selecting and scrolling.
  return CallWindowProcA(state->listProc, list, message, wParam, lParam);
}

void drawItem(DialogState& state, const DRAWITEMSTRUCT& item) {
  // An empty list box asks for drawing with the item id -1, for which there is no row to paint.
  if (item.itemID == static_cast<UINT>(-1)) return;
  HDC dc = item.hDC;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int boxSize = state.checkBoxSize;
  // Centres the box in the row: in a row of 16 pixels starting at 32, a box of 13 starts at 32 + 3
  // / 2 = 33.
  const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - boxSize) / 2;
  RECT box{item.rcItem.left + 1, top, item.rcItem.left + 1 + boxSize, top + boxSize};
  UINT boxState = DFCS_BUTTONCHECK | DFCS_FLAT;
  // The check is read from the model, not from the item data, which is only a copy for others.
  if (item.itemID < state.model->itemCount() && state.model->isChecked(item.itemID))
    boxState |= DFCS_CHECKED;
  DrawFrameControl(dc, &box, DFC_BUTTON, boxState);
  RECT text = item.rcItem;
  // With the row starting at 0 and a 13-pixel box, the box spans 1 to 14 and the text starts at
  // 17.
  text.left = box.right + 3;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  if (item.itemID < state.model->itemCount()) {
    const std::string& label = state.model->itemText(item.itemID);
    DrawTextA(dc, label.c_str(), static_cast<int>(label.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  // Drawn last, because the focus rectangle is combined with the pixels already there; the row's
  // background fill removes an earlier one.
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

void browse(DialogState& state) {
  char path[MAX_PATH + 1] = {};
  const std::string& current = state.model->exportTo();
  // Offers the current path as the starting name. The copy is cut to the buffer and always ends in
  // a null character, so an overlong path is shortened here only and stays whole in the model.
  lstrcpynA(path, current.c_str(), sizeof path);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = state.window;
  dialog.lpstrFile = path;
  dialog.nMaxFile = sizeof path;
  dialog.Flags = OFN_HIDEREADONLY | OFN_EXPLORER;
  // On cancel or failure neither the model nor the edit box changes.
  if (!GetSaveFileNameA(&dialog)) return;
  state.model->bnBrowseClick(path);
  // SetWindowTextA sends EN_CHANGE before it returns, which would bring the text back through
  // command() into setExportTo. The box shows what the model made of the chosen path, not the path
  // itself.
  state.updatingEdit = true;
  SetWindowTextA(state.edit, state.model->exportTo().c_str());
  state.updatingEdit = false;
}

void command(DialogState& state, int id, int code) {
  Model& model = *state.model;
  if (id == controlId(Id::ExportTo) && code == EN_CHANGE && !state.updatingEdit) {
    const int length = GetWindowTextLengthA(state.edit);
    // One extra character leaves room for the terminator that GetWindowTextA writes; the resize
    // below drops it again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(state.edit, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    model.setExportTo(text);
    return;
  }
  // BN_CLICKED is 0, the code of button presses, so the list box's and the edit box's other
  // notifications end here.
  if (code != BN_CLICKED) return;
  if (id == controlId(Id::CheckAll)) {
    model.bnCheckAllClick();
    showChecks(state);
  } else if (id == controlId(Id::UncheckAll)) {
    model.bnUnCheckAllClick();
    showChecks(state);
  } else if (id == controlId(Id::Browse)) {
    browse(state);
  } else if (id == controlId(Id::Export)) {
    model.bnExportClick();
  } else if (id == controlId(Id::Cancel)) {
    model.bnCancelClick();
  }
}

LRESULT CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = stateOf(window);
  switch (message) {
    case WM_NCCREATE:
      win32form::keepCreationState(window, lParam);
      break;
    case WM_ACTIVATE:
      // Runs at each activation, not just the first, so also when the user returns from the
      // save-file dialog.
      if (state && LOWORD(wParam) != WA_INACTIVE) state->model->formActivate();
      break;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // A list box with rows of fixed height asks for this once, while it is being created, so
      // runAdifDialog must set itemHeight before createControls.
      measure->itemHeight = static_cast<UINT>(state ? state->itemHeight : Model::itemHeight);
      return TRUE;
    }
    case DM_GETDEFID: {
      // Enter presses the focused push button, else the default one.
      HWND focus = GetFocus();
      // The low bits of the style tell what sort of button has the focus. With the focus on
      // Browse, Enter presses Browse; with it in the edit box or the list, the model's default
      // button.
      const LRESULT style = focus && IsChild(window, focus) ? GetWindowLongA(focus, GWL_STYLE) : 0;
      char focusClass[16] = {};
      if (focus) GetClassNameA(focus, focusClass, sizeof focusClass);
      const bool pushButton =
          lstrcmpiA(focusClass, "Button") == 0 &&
          ((style & BS_TYPEMASK) == BS_PUSHBUTTON || (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
      const int id = pushButton ? GetDlgCtrlID(focus) : controlId(Model::defaultButton);
      return MAKELRESULT(id, DC_HASDEFID);
    }
    case WM_DRAWITEM:
      if (state) drawItem(*state, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (state) {
        command(*state, LOWORD(wParam), HIWORD(wParam));
        // Checked after every command, so command() itself need not know which actions close the
        // dialog.
        if (state->model->closeRequested()) win32form::wakeModalLoop(window);
      }
      return 0;
    case WM_CLOSE:
      if (state) state->model->close();
      win32form::wakeModalLoop(window);
      // Handled here in full, since DefWindowProcA would destroy the window before runAdifDialog
      // has detached the list box and the state.
      return 0;
    case WM_DESTROY:
      if (state) state->model->close();
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Needs state.window, the scaled sizes and the model to be set. It fills in the edit and list
// handles and replaces the list box's procedure as its last step.
void createControls(DialogState& state, HFONT font) {
  const int clientWidth = Model::clientSizeAt(state.dpi).width;
  const int fontHeight = Model::fontHeightAt(state.dpi);
  std::vector<HWND> labels;
  for (const Model::Control& control : Model::controls()) {
    const std::string caption(control.caption);
    const int id = controlId(control.id);
    const forms::Rect place = Model::placeAt(control.id, state.dpi);
    switch (control.kind) {
      case Kind::Label: {
        HWND label = win32form::createLabel(state.window, "", place, id, font);
        win32form::FittedFont& labelFont =
            state.captionFonts.emplace_back(win32form::FontSpec{Model::fontName, fontHeight});
        win32form::showLabel(label, labelFont, caption, place, clientWidth);
        labels.push_back(label);
        break;
      }
      case Kind::Button: {
        const DWORD kind = control.id == Model::defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        HWND button = win32form::createChild(state.window, "BUTTON", "", kind | WS_TABSTOP, 0,
                                             place, id, font);
        state.captionFonts.emplace_back(win32form::FontSpec{Model::fontName, fontHeight})
            .show(button, caption);
        break;
      }
      case Kind::Edit:
        state.edit = win32form::createChild(state.window, "EDIT", "", ES_AUTOHSCROLL | WS_TABSTOP,
                                            WS_EX_CLIENTEDGE, place, id, font);
        break;
      case Kind::CheckList:
        state.list = win32form::createChild(state.window, "LISTBOX", "",
                                            LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
                                                LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                                            WS_EX_CLIENTEDGE, place, id, font);
        break;
    }
  }
  win32form::putBeneathSiblings(labels);
  // The list is not sorted, so each string is appended and a row's index equals the model's index,
  // on which toggling and drawing rely.
  for (size_t i = 0; i < state.model->itemCount(); ++i)
    SendMessageA(state.list, LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(state.model->itemText(i).c_str()));
  showChecks(state);
  // The property comes before the new procedure, which looks for its state there from its first
  // message on.
  SetPropA(state.list, listStateProperty, &state);
  state.listProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(state.list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(checkListProc)));
}

}  // namespace

void Win32Windows::runAdifDialog(forms::AdifDialogModel& model) {
  HINSTANCE instance = win32form::moduleInstance();
  win32form::registerFormClass(instance, windowClass, dialogProc);

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  const int dpi = win32form::screenDpi();
  // The design fixes the client area, so the caption and border are added before centring: an
  // outer width of 600 on a screen of 1920 gives left = 660.
  const forms::Size outer = win32form::outerSize(Model::clientSizeAt(dpi), style, exStyle);
  const int left = (GetSystemMetrics(SM_CXSCREEN) - outer.width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - outer.height) / 2;

  DialogState state;
  state.model = &model;
  state.dpi = dpi;
  HFONT font = win32form::createFont(Model::fontName, Model::fontHeightAt(dpi));
  // "Ag" has both a tall letter and one that reaches below the baseline; the row is made at least
  // as high as this line.
  const int lineHeight = static_cast<int>(win32form::textExtent(nullptr, "Ag", font).cy);
  state.itemHeight = std::max(Model::itemHeightAt(dpi), lineHeight);
  // The box is never taller than its row, so drawItem's centring offset cannot become negative.
  state.checkBoxSize = std::min(forms::scaledPixels(designCheckBoxSize, dpi), state.itemHeight);

  win32form::OtherWindowsDisabled modal;
  const std::string caption(Model::caption);
  // state.window is assigned only when this call returns, so dialogProc uses its own window
  // argument for messages sent during creation.
  state.window = CreateWindowExA(exStyle, windowClass, caption.c_str(), style, left, top,
                                 outer.width, outer.height, nullptr, nullptr, instance, &state);
  if (!state.window) {
    DeleteObject(font);
    platform_.messageBox("The ADIF export dialog could not be created");
    return;
  }
  createControls(state, font);
  ShowWindow(state.window, SW_SHOW);
  SetForegroundWindow(state.window);
  SetFocus(state.edit);

  win32form::runModalLoop(
      state.window, [&] { return model.closeRequested(); },
      [&](char& key) { model.formKeyPress(key); }, true);

  // Undoes the replacement in reverse: the original procedure returns first, so checkListProc is
  // never called without its property. The list box then handles its own destruction with its own
  // procedure.
  if (state.list && state.listProc) {
    SetWindowLongPtrA(state.list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(state.listProc));
    RemovePropA(state.list, listStateProperty);
  }
  // From here dialogProc finds no state, so destroying the window does not close the model again.
  SetWindowLongPtrA(state.window, GWLP_USERDATA, 0);
  DestroyWindow(state.window);
  DeleteObject(font);
}

}  // namespace orb::windows
