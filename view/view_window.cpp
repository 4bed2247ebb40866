// The view window procedure: creation, scroll ranges, painting and the image commands.
#include "view/view_window.h"

#include "resources/commands.h"
#include "state/view_state.h"
#include "view/file_commands.h"

namespace {

// The ranges run from 0 to the view size itself; the page is what the client area shows.
void SetScrollRange(HWND window, int bar, LONG viewSize, LONG clientSize) {
  view.scrollInfo.cbSize = sizeof(SCROLLINFO);
  view.scrollInfo.fMask = SIF_RANGE | SIF_PAGE;
  view.scrollInfo.nMin = 0;
  view.scrollInfo.nMax = viewSize;
  view.scrollInfo.nPage = static_cast<UINT>(clientSize);
  SetScrollInfo(window, bar, &view.scrollInfo, TRUE);
}

void SizeHandling(HWND window, LPARAM lParam) {
  view.clientWidth = LOWORD(lParam);
  view.clientHeight = HIWORD(lParam);
  SetScrollRange(window, SB_VERT, view.viewHeight, view.clientHeight);
  SetScrollRange(window, SB_HORZ, view.viewWidth, view.clientWidth);
}

LONG ScrollPosition(HWND window, int bar) {
  view.scrollInfo.cbSize = sizeof(SCROLLINFO);
  view.scrollInfo.fMask = SIF_POS;
  GetScrollInfo(window, bar, &view.scrollInfo);
  return view.scrollInfo.nPos;
}

void PaintHandling(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  view.verticalPos = ScrollPosition(window, SB_VERT);
  view.horizontalPos = ScrollPosition(window, SB_HORZ);
  // With no picture the working DC is null and nothing is drawn over the background.
  BitBlt(dc, 0, 0, view.clientWidth, view.clientHeight, view.workingDC, view.horizontalPos, view.verticalPos, SRCCOPY);
  EndPaint(window, &paint);
}

// Zoom, selection, rotation and the colour effects are not carried out here yet:
// like any identifier the view has no case for, they do nothing.
void CommandDispatch(HWND window, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case IDM_OPEN:
      OpenCommand(window);
      break;
    case IDM_CLOSE:
      CloseCommand(window);
      break;
    case IDM_SAVE:
    case IDM_SAVE_AS:  // Save always asks for a file name
      SaveCommand(window);
      break;
    case IDM_NEXT:
      NextCommand(window);
      break;
    case IDM_PREVIOUS:
      PreviousCommand(window);
      break;
    default:
      break;
  }
}

}  // namespace

LRESULT CALLBACK ViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SetWindowLongA(window, 0, 0);
      return 0;
    case WM_SIZE:
      SizeHandling(window, lParam);
      return 0;
    case WM_PAINT:
      PaintHandling(window);
      return 0;
    case WM_COMMAND:
      CommandDispatch(window, wParam);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
