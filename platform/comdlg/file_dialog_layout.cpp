/*
 * Fills a FileDialogLayout with the caption, the nine control items and a dialog template pointing
 * at both. Only the caption and the label and button wording depend on the kind; positions, styles
 * and ids are fixed, in dialog units.
 */
#include "comdlg/file_dialog_layout.h"

#include "win32/user.h"

namespace brisvo::comdlg {
namespace {

constexpr DWORD kNoPrefix = 0x80u;  // SS_NOPREFIX: a path may hold '&'
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Dialog units; with the 6 x 13 dialog font the client area is 420 x 286 pixels.
constexpr short kWidth = 280;
constexpr short kHeight = 176;

}  // namespace

void BuildFileDialogLayout(FileDialogLayout& layout, DialogKind kind, const char* title) {
  const bool open = kind == DialogKind::Open;
  // A caller's title replaces the default, even when it is empty.
  layout.caption = title ? title : (open ? "Open" : "Save As");

  // Template order is the tab order: file name, type list, folder list, the button, Cancel.
  layout.items = {
      {kFolderLabel, "STATIC", kChild | SS_LEFT, 0, 7, 9, 40, 9, open ? "Look in:" : "Save in:", 0},
      {kFolderPath, "STATIC", kChild | SS_LEFT | kNoPrefix, 0, 60, 9, 213, 9, "", 0},
      {kFileNameLabel, "STATIC", kChild | SS_LEFT, 0, 7, 137, 48, 9, "File &name:", 0},
      {kFileName, "EDIT", kChild | WS_TABSTOP | WS_GROUP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 60, 135, 150,
       13, "", 0},
      {kFileTypeLabel, "STATIC", kChild | SS_LEFT, 0, 7, 156, 48, 9, "Files of &type:", 0},
      {kFileType, "COMBOBOX", kChild | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST, 0, 60, 154, 150, 80, "", 0},
      {kFolderList, "LISTBOX", kChild | WS_TABSTOP | WS_GROUP | WS_VSCROLL | LBS_NOTIFY, WS_EX_CLIENTEDGE, 7, 24, 266,
       104, "", 0},
      {IDOK, "BUTTON", kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 220, 134, 53, 14,
       open ? "&Open" : "&Save", 0},
      {IDCANCEL, "BUTTON", kChild | WS_TABSTOP, 0, 220, 153, 53, 14, "Cancel", 0},
  };

  // The template is filled last because it takes items.data() and caption.c_str(); changing
  // layout.items or layout.caption afterwards would leave its pointers stale.
  DIALOG_TEMPLATE& dialog = layout.dialogTemplate;
  dialog.id = 0;
  // DS_SETFONT makes the font name and size below take effect; DS_CENTER places the dialog, so x
  // and y are left 0.
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
  dialog.exStyle = WS_EX_DLGMODALFRAME;
  dialog.x = dialog.y = 0;
  dialog.cx = kWidth;
  dialog.cy = kHeight;
  dialog.caption = layout.caption.c_str();
  dialog.fontName = "MS Sans Serif";
  dialog.pointSize = 8;
  dialog.items = layout.items.data();
  dialog.count = layout.items.size();
}

}  // namespace brisvo::comdlg
