// The demo's dialog: a bar moved by keys or clicks, its position shown beside it.
#include "wm_real/demo.h"

namespace {

// Writes the current bar position into the label beside the bar.
void ShowPosition(HWND dialog) {
  char text[32];
  wsprintfA(text, "Position: %d", demo.barPosition);
  SetDlgItemTextA(dialog, IDC_DEMO_POSITION, text);
}

// A line moves the bar by 1 and a page by 3, the ends jump to 0 or DEMO_BAR_MAX, and the thumb
// codes take the dragged position; any other code is ignored. The result is clamped, so 9 plus a
// page gives 12 and ends at 10. An unchanged position skips the redraw and the text update.
void MoveBar(HWND dialog, HWND bar, int code, int thumb) {
  int position = demo.barPosition;
  switch (code) {
    case SB_LINELEFT: position -= 1; break;
    case SB_LINERIGHT: position += 1; break;
    case SB_PAGELEFT: position -= 3; break;
    case SB_PAGERIGHT: position += 3; break;
    case SB_LEFT: position = 0; break;
    case SB_RIGHT: position = DEMO_BAR_MAX; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = thumb; break;
    default: return;
  }
  if (position < 0) position = 0;
  if (position > DEMO_BAR_MAX) position = DEMO_BAR_MAX;
  if (position == demo.barPosition) return;
  demo.barPosition = position;
  SetScrollPos(bar, SB_CTL, position, TRUE);
  ShowPosition(dialog);
}

}  // namespace

INT_PTR CALLBACK DemoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      demo.dialog = dialog;
      demo.barPosition = 0;
      HWND bar = GetDlgItem(dialog, IDC_DEMO_BAR);
      // The range is set without redrawing, and the next line draws the bar once.
      SetScrollRange(bar, SB_CTL, 0, DEMO_BAR_MAX, FALSE);
      SetScrollPos(bar, SB_CTL, 0, TRUE);
      ShowPosition(dialog);
      return TRUE;
    }
    case WM_HSCROLL:
      // The thumb position sits in the high word as a signed 16-bit value.
      MoveBar(dialog, (HWND)lParam, LOWORD(wParam), (short)HIWORD(wParam));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        // Recorded before EndDialog, so the frame's repaint after the dialog returns shows the new
        // value.
        demo.closedAt = demo.barPosition;
        demo.dialog = nullptr;
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
