// File Information (130): the name, size and dimensions of the image last loaded, as
// they were when the dialog opened.
#include "dialogs/dialog_procedures.h"
#include "resources/resource_ids.h"
#include "state/view_state.h"

static void ShowFileInformation(HWND dialog) {
  SetDlgItemTextA(dialog, IDC_INFO_NAME, view.fileTitle);
  // Read back as signed 32-bit numbers, whatever their field's type.
  SetDlgItemInt(dialog, IDC_INFO_SIZE, static_cast<UINT>(view.infoImageSize), TRUE);
  SetDlgItemInt(dialog, IDC_INFO_WIDTH, static_cast<UINT>(view.infoWidth), TRUE);
  SetDlgItemInt(dialog, IDC_INFO_HEIGHT, static_cast<UINT>(view.infoHeight), TRUE);
  SetDlgItemInt(dialog, IDC_INFO_BIT_COUNT, static_cast<UINT>(view.infoBitCount), TRUE);
}

INT_PTR CALLBACK FileInformationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      ShowFileInformation(dialog);
      return TRUE;
    case WM_COMMAND:
      // Esc arrives as IDCANCEL and is not ours: only OK (also Enter, the default) closes.
      if (LOWORD(wParam) != IDC_INFO_OK) return FALSE;
      EndDialog(dialog, 1);
      return TRUE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
