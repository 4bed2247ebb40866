// The view window procedure: creation, scroll ranges, painting and the image commands.
#include "view/view_window.h"

#include "resources/commands.h"
#include "state/view_state.h"
#include "view/file_commands.h"
#include "view/picture_commands.h"
#include "view/scrolling.h"
#include "view/selection.h"
#include "view/zoom.h"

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
  // Setting a range that can scroll would show the bar again at once.
  if (view.barsHeldHidden) return;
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
    case IDM_CUT:
      CutCommand(window);
      break;
    case IDM_COPY:
      CopyCommand(window);
      break;
    case IDM_PASTE:
      PasteCommand(window);
      break;
    case IDM_SELECTION:
      SelectionCommand(window);
      break;
    case IDM_NEXT:
      NextCommand(window);
      break;
    case IDM_PREVIOUS:
      PreviousCommand(window);
      break;
    case IDM_ROTATE_LEFT:
      RotateLeftCommand(window);
      break;
    case IDM_ROTATE_RIGHT:
      RotateRightCommand(window);
      break;
    case IDM_FLIP:
      FlipCommand(window);
      break;
    case IDM_NEGATIVE:
      NegativeCommand(window);
      break;
    case IDM_ZOOM_MORE:
      ZoomMoreCommand(window);
      break;
    case IDM_ZOOM_LESS:
      ZoomLessCommand(window);
      break;
    case IDM_ACTUAL_SIZE:
      ActualSizeCommand(window);
      break;
    case IDM_STRETCH:
      StretchCommand(window);
      break;
    default:
      ColourEffectCommand(window, LOWORD(wParam));  // the tints and patterns; others do nothing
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
    case WM_VSCROLL:
      ScrollHandling(window, SB_VERT, wParam);
      return 0;
    case WM_HSCROLL:
      ScrollHandling(window, SB_HORZ, wParam);
      return 0;
    case WM_MOUSEWHEEL:
      WheelHandling(window, wParam);
      return 0;
    case WM_LBUTTONDOWN:
      ClickHandling(window, lParam);
      return 0;
    case WM_MOUSEMOVE:
      MouseMoveHandling(window, lParam);
      return 0;
    case WM_LBUTTONUP:
      ButtonReleaseHandling(window, lParam);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
