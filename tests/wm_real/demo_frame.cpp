// The demo's frame: a line of text over the view, the menu's commands, the dialog.
#include "wm_real/demo.h"

namespace {

#define FRAME_MARGIN 8
#define FRAME_HEADER 28

// Painting and the invalidation after the dialog share this rectangle: the client width less both
// margins, and the top 28 pixels.
void FrameHeaderRect(HWND frame, RECT* header) {
  GetClientRect(frame, header);
  header->left += FRAME_MARGIN;
  header->right -= FRAME_MARGIN;
  header->bottom = FRAME_HEADER;
}

void PaintFrame(HWND frame) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(frame, &paint);
  RECT header;
  FrameHeaderRect(frame, &header);
  char text[96];
  // closedAt stays -1 until the dialog first closes, so the tile text shows until then.
  if (demo.closedAt < 0)
    wsprintfA(text, "Tiles of %d pixels: %d across, %d down.", DEMO_TILE, DEMO_COLUMNS, DEMO_ROWS);
  else
    wsprintfA(text, "The dialog closed with the bar at %d.", demo.closedAt);
  // Transparent mode leaves the erased background behind the text.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  DrawTextA(dc, text, -1, &header, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  EndPaint(frame, &paint);
}

// DialogBoxParamA is modal and returns only after EndDialog; only the header is then invalidated,
// so it repaints with the bar's final position.
void OpenDialog(HWND frame) {
  DialogBoxParamA(demo.instance, MAKEINTRESOURCEA(IDD_DEMO_DIALOG), frame, DemoDialogProc, 0);
  RECT header;
  FrameHeaderRect(frame, &header);
  InvalidateRect(frame, &header, TRUE);
}

void FrameCommand(HWND frame, int command) {
  switch (command) {
    case IDM_DEMO_OPEN_DIALOG:
      OpenDialog(frame);
      break;
    case IDM_DEMO_REFRESH:
      InvalidateRect(demo.view, nullptr, TRUE);
      break;
    case IDM_DEMO_EXIT:
      SendMessageA(frame, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

}  // namespace

LRESULT CALLBACK DemoFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // The view is created with no size; WM_SIZE places it.
      demo.view = CreateWindowExA(WS_EX_CLIENTEDGE, "WmDemoView", nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0, frame, nullptr,
                                  demo.instance, nullptr);
      // Returning -1 makes CreateWindow fail for the frame when the view could not be made.
      return demo.view ? 0 : -1;
    case WM_SIZE: {
      // The view fills the client area below the header, inside the margins: a 400 x 300 client
      // gives 384 x 264 at (8, 28); sizes that go negative in a tiny frame are clamped to 0.
      const int width = LOWORD(lParam) - 2 * FRAME_MARGIN;
      const int height = HIWORD(lParam) - FRAME_HEADER - FRAME_MARGIN;
      MoveWindow(demo.view, FRAME_MARGIN, FRAME_HEADER, width < 0 ? 0 : width, height < 0 ? 0 : height, TRUE);
      return 0;
    }
    case WM_PAINT:
      PaintFrame(frame);
      return 0;
    case WM_COMMAND:
      FrameCommand(frame, LOWORD(wParam));
      return 0;
    case WM_DESTROY:
      // The view handle is cleared, and the message loop ends with exit code 0.
      demo.view = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(frame, message, wParam, lParam);
  }
}
