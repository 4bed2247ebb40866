// Credits (133): a picture with an "ok" button over its top-right corner, shown from the
// Help menu and once more when the program ends.
#include "dialogs/dialog_procedures.h"
#include "resources/resource_ids.h"

// Only the button closes it: Esc (IDCANCEL) and Alt+F4 (WM_CLOSE) are left unhandled,
// so the program cannot end before the user has dismissed it.
INT_PTR CALLBACK CreditsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDC_CREDITS_OK) return FALSE;
      EndDialog(dialog, 1);
      return TRUE;
    default:
      return FALSE;
  }
}
