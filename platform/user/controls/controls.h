// The built-in controls and the dialog manager, as the window manager's other
// modules (dialogs, message boxes, dialog keys) see them.
#pragma once

#include <string_view>
#include <vector>

#include "display/display.h"
#include "win32/resources.h"
#include "win32/user.h"

namespace brisvo::user {

// ---- Registration (one per built-in class; RegisterBuiltInClasses calls them all) ----
void RegisterStaticClass();
void RegisterButtonClass();
void RegisterScrollBarControlClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterDialogClass();
void RegisterMessageBoxIconClass();

// The message box's icon; its style's low nibble is the MB_ICON... value >> 4.
inline constexpr const char* kMessageBoxIconClass = "#MessageBoxIcon";

// Registers a class of the window manager itself (no instance; cannot be unregistered).
void RegisterBuiltInClass(const char* name, WNDPROC procedure, UINT style, HCURSOR cursor);

// ---- What a control is, for the dialog keyboard ----
enum class ControlKind { Other, Static, PushButton, GroupBox, ScrollBar, Edit, ListBox, ComboBox };
ControlKind KindOfControl(HWND window);

// WM_COMMAND MAKEWPARAM(id, code) to the control's parent, the control in lParam.
void NotifyParent(HWND control, WORD code);

// The control took the keyboard focus: its dialog remembers it, to give it back
// when the dialog is activated again.
void NoteDialogFocus(HWND control);

// ---- Statics ----
// An SS_BITMAP static shows the module's bitmap `bitmapId`, owned by the control.
void StaticLoadBitmap(HWND control, HINSTANCE instance, int bitmapId);

// ---- Push buttons ----
// Whether `button` shows the thick default frame now: it has the focus, or it is the
// dialog's default button and no other push button has the focus.
bool ShowsAsDefault(HWND button);
// Repaints the push buttons among `button`'s siblings (the default frame moved).
void RefreshDefaultFrames(HWND dialog);

// ---- Combo boxes ----
bool ComboBoxIsDropped(HWND combo);
// The display's surface of the combo box's open list; 0 while it is closed.
display::TopLevelId ComboBoxListDisplayId(HWND combo);
// Offered each input event after the menus: while a list is open it takes the pointer's
// events on the list and a press anywhere else (which closes the list). True when taken.
bool ComboListHandleEvent(const display::Event& event);

// ---- Dialogs ----
struct DialogCreation {
  HINSTANCE instance = nullptr;
  const DIALOG_TEMPLATE* dialogTemplate = nullptr;
  HWND owner = nullptr;
  DLGPROC procedure = nullptr;
  LPARAM param = 0;
};
// A modeless dialog; null when the template cannot be built.
HWND CreateDialogFromTemplate(const DialogCreation& creation);
// A modal dialog: returns EndDialog's result, or -1 when it could not be made.
INT_PTR RunModalDialog(const DialogCreation& creation);

bool IsDialogWindow(HWND window);
// The dialog's controls in tab order (template order, then any added later).
std::vector<HWND> DialogControls(HWND dialog);
// The dialog's default button id (DM_GETDEFID), or 0.
int DialogDefaultId(HWND dialog);
// Whether `msg` is an auto-repeat of a key that was already down when the dialog came
// up; notes the key's release or fresh press.
bool IsRepeatOfKeyHeldAtOpen(HWND dialog, const MSG& msg);

}  // namespace brisvo::user
