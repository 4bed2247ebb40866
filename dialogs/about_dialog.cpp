// About (142): a picture with an OK button over its top-right corner.
#include "dialogs/dialog_procedures.h"
#include "resources/resource_ids.h"

// Only the button closes it: Esc (IDCANCEL) and Alt+F4 (WM_CLOSE) are left unhandled.
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDC_ABOUT_OK) return FALSE;
      EndDialog(dialog, 1);
      return TRUE;
    default:
      return FALSE;
  }
}
