// The window manager's own classes: registration, and what kind of control a window is.
#include <cctype>
#include <string_view>

#include "user/controls/controls.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

// Compares ASCII case-insensitively, checking the lengths first, so "static" equals "STATIC".
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

void RegisterBuiltInClass(const char* name, WNDPROC procedure, UINT style, HCURSOR cursor) {
  // A class that is already registered is skipped, so repeated calls add nothing.
  if (FindClass(name)) return;
  WNDCLASSA record{};
  record.style = style;
  record.lpfnWndProc = procedure;
  record.hCursor = cursor;
  record.lpszClassName = name;
  if (!RegisterClassA(&record)) return;
  // The builtIn flag keeps the class through ResetApplicationClasses and makes UnregisterClassA
  // refuse it.
  if (WindowClass* registered = FindClass(name)) registered->builtIn = true;
}

// Called once, by the class registry, which keeps the flag that says it was.
void RegisterBuiltInClasses() {
  RegisterDialogClass();
  RegisterStaticClass();
  RegisterButtonClass();
  RegisterScrollBarControlClass();
  RegisterEditClass();
  RegisterListBoxClass();
  RegisterComboBoxClass();
  RegisterMessageBoxIconClass();
}

ControlKind KindOfControl(HWND window) {
  const Window* record = FindWindowRecord(window);
  // Only built-in classes are recognised, so an application class that reuses a name such as
  // "EDIT" counts as Other.
  if (!record || !record->windowClass || !record->windowClass->builtIn) return ControlKind::Other;
  const std::string& name = record->windowClass->name;
  if (SameName(name, "STATIC")) return ControlKind::Static;
  if (SameName(name, "BUTTON"))
    return (record->style & 0xFu) == BS_GROUPBOX ? ControlKind::GroupBox : ControlKind::PushButton;
  if (SameName(name, "SCROLLBAR")) return ControlKind::ScrollBar;
  if (SameName(name, "EDIT")) return ControlKind::Edit;
  if (SameName(name, "LISTBOX")) return ControlKind::ListBox;
  if (SameName(name, "COMBOBOX")) return ControlKind::ComboBox;
  return ControlKind::Other;
}

void NotifyParent(HWND control, WORD code) {
  const HWND parent = GetParent(control);
  if (!parent) return;
  // The parent receives WM_COMMAND with the control's id in the low word, the code in the high
  // word, and the control's handle in lParam.
  const WORD id = static_cast<WORD>(GetDlgCtrlID(control));
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

}  // namespace brisvo::user
