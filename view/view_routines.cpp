// Routines every view command shares.
#include "view/view_routines.h"

#include "state/view_state.h"

// Shared helpers: re-running the view's WM_SIZE path, full repaints, and the size test that gates
// the turns, tints and patterns.
void RefreshScrollRanges(HWND viewWindow) {
  GetClientRect(viewWindow, &view.clientRect);
  SendMessageA(viewWindow, WM_SIZE, 0, MAKELPARAM(view.clientRect.right, view.clientRect.bottom));
}

void RepaintView(HWND viewWindow) {
  GetClientRect(viewWindow, &view.clientRect);
  InvalidateRect(viewWindow, &view.clientRect, TRUE);
}

bool ShownAtImageSize() {
  // With no DCs this is false, so with no picture the gated commands do nothing.
  return view.workingDC && view.baseDC && view.viewWidth == view.imageWidth && view.viewHeight == view.imageHeight;
}
