// Keyboard Shortcuts (131): the template holds the whole list; the procedure only closes it.
#include "dialogs/dialog_procedures.h"
#include "resources/resource_ids.h"

INT_PTR CALLBACK KeyboardShortcutsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      // Esc arrives as IDCANCEL and is not ours: only OK (also Enter, the default) closes.
      if (LOWORD(wParam) != IDC_SHORTCUTS_OK) return FALSE;
      EndDialog(dialog, 1);
      return TRUE;
    case WM_CLOSE:
      EndDialog(dialog, 1);
      return TRUE;
    default:
      return FALSE;
  }
}
