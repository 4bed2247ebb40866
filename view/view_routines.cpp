// Routines every view command shares.
#include "view/view_routines.h"

#include "view/view_state.h"

void RefreshScrollRanges(HWND viewWindow) {
  GetClientRect(viewWindow, &view.clientRect);
  SendMessageA(viewWindow, WM_SIZE, 0, MAKELPARAM(view.clientRect.right, view.clientRect.bottom));
}

void RepaintView(HWND viewWindow) {
  GetClientRect(viewWindow, &view.clientRect);
  InvalidateRect(viewWindow, &view.clientRect, TRUE);
}

void RebuildBackgroundBrush(HWND viewWindow) {
  HBRUSH brush = CreateSolidBrush(RGB(view.backgroundRed, view.backgroundGreen, view.backgroundBlue));
  const DWORD previous =
      SetClassLongA(viewWindow, GCL_HBRBACKGROUND, static_cast<LONG>(reinterpret_cast<LONG_PTR>(brush)));
  // The class owns its brush: the one replaced goes (the stock black brush ignores this).
  // A context that still has it selected just finds nothing there afterwards.
  DeleteObject(reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(previous)));
}
