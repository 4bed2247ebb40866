// The frame window procedure: builds the toolbar, status bar and view; keeps the view
// between them; runs the exit, the help document and the dialogs itself and hands every
// other command, and the mouse messages it gets, to the view unchanged.
#include "shell/frame_window.h"


#include "bmpfile/file_dialogs.h"
#include "dialogs/dialog_procedures.h"
#include "resources/commands.h"
#include "resources/resource_ids.h"
#include "shell/toolbar.h"
#include "state/availability.h"
#include "state/title_status.h"
#include "state/view_state.h"

namespace {

// The view's top edge, below the toolbar: fixed, not taken from the toolbar's height.
constexpr int kViewTop = 33;

constexpr LPCSTR kHelpDocument = "Z:\\BRISVO VIEWER 1.0\\source\\BrisvoViewerHelp\\brisvoHelp.html";

HINSTANCE instanceHandle;

// The view takes what lies below y = 33 and above the status bar; nothing when that is less.
int ViewHeight(int clientHeight, int statusHeight) {
  const int height = clientHeight - statusHeight - kViewTop;
  return height < 0 ? 0 : height;
}

void CreationHandling(HWND window, LPARAM lParam) {
  HMENU menu = GetMenu(window);
  InitFileDialogs(view.viewWindow);
  instanceHandle = reinterpret_cast<CREATESTRUCTA*>(lParam)->hInstance;
  view.toolbar = CreateFrameToolbar(window);
  view.statusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, " -See Through My Eyes !", window, 0);
  // No layout pass has run yet: the view starts with no area, and the first WM_SIZE,
  // which comes as soon as the frame is created, gives it its size.
  view.viewWindow = CreateWindowExA(0, "ChildWindow", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0,
                                    kViewTop, 0, 0, window, nullptr, instanceHandle, nullptr);
  ShowScrollBar(view.viewWindow, SB_BOTH, FALSE);
  SetTitleAndStatus(window, view.statusBar, " Ready ....", "- See Through My Eyes !");
  ApplyGroup(menu, view.toolbar, GROUP_NO_IMAGE);
}

void LayoutPass(HWND window, LPARAM lParam) {
  const int newWidth = LOWORD(lParam);
  RECT status, frame, toolbar;
  GetClientRect(view.statusBar, &status);
  GetClientRect(window, &frame);
  GetClientRect(view.toolbar, &toolbar);
  const int statusHeight = status.bottom;
  MoveWindow(view.viewWindow, 0, kViewTop, frame.right, ViewHeight(frame.bottom, statusHeight), FALSE);
  InvalidateRect(window, &frame, FALSE);
  MoveWindow(view.statusBar, 0, frame.bottom - statusHeight, newWidth, statusHeight, FALSE);
  MoveWindow(view.toolbar, 0, 0, newWidth, toolbar.bottom, FALSE);
}

void PaintHandling(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  EndPaint(window, &paint);
}

// Runs once per exit: by Exit (the window stays) or as the window is destroyed.
void DestroyHandling(HWND window, LPARAM lParam) {
  if (view.modified == 1) {
    if (MessageBoxA(window, "Save changes to current file ?", "Save ?", MB_YESNO | MB_ICONQUESTION) == IDYES) {
      view.saveBitmap = view.workingBitmap;
      SendMessageA(view.viewWindow, WM_COMMAND, IDM_SAVE, lParam);
    }
    view.modified = 0;
  }
  DialogBoxParamA(instanceHandle, MAKEINTRESOURCEA(IDD_CREDITS), window, CreditsDialogProc, 0);
  if (view.loadedDib) {
    GlobalFree(view.loadedDib);
    view.loadedDib = nullptr;
    view.imageHeader = nullptr;
    view.imageBits = nullptr;
  }
  if (view.workingDC) {
    DeleteDC(view.workingDC);
    view.workingDC = nullptr;
  }
  PostQuitMessage(0);
}

// The wheel reaches the window with the keyboard focus; the view scrolls when it is under the pointer.
void WheelRouting(WPARAM wParam, LPARAM lParam) {
  const POINT pointer{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  RECT viewArea;
  GetWindowRect(view.viewWindow, &viewArea);
  const bool overView = pointer.x >= viewArea.left && pointer.x < viewArea.right && pointer.y >= viewArea.top &&
                        pointer.y < viewArea.bottom;
  if (overView) SendMessageA(view.viewWindow, WM_MOUSEWHEEL, wParam, lParam);
}

void CommandRouting(HWND window, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDM_EXIT:
      SendMessageA(window, WM_DESTROY, 0, 0);
      break;
    case IDM_FILE_INFO:
      DialogBoxParamA(instanceHandle, MAKEINTRESOURCEA(IDD_FILE_INFORMATION), window, FileInformationDialogProc, 0);
      break;
    case IDM_BACKGROUND:
      DialogBoxParamA(instanceHandle, MAKEINTRESOURCEA(IDD_BACKGROUND_COLOR), window, BackgroundColorDialogProc, 0);
      break;
    case IDM_HELP_CONTENTS:
      ShellExecuteA(window, "open", kHelpDocument, nullptr, nullptr, SW_SHOWNORMAL);
      break;
    case IDM_ABOUT:
      DialogBoxParamA(instanceHandle, MAKEINTRESOURCEA(IDD_ABOUT), window, AboutDialogProc, 0);
      break;
    case IDM_CREDITS:
      DialogBoxParamA(instanceHandle, MAKEINTRESOURCEA(IDD_CREDITS), window, CreditsDialogProc, 0);
      break;
    case IDM_KEYBOARD_SHORTCUTS:
      DialogBoxParamA(instanceHandle, MAKEINTRESOURCEA(IDD_KEYBOARD_SHORTCUTS), window, KeyboardShortcutsDialogProc, 0);
      break;
    default:
      SendMessageA(view.viewWindow, WM_COMMAND, wParam, lParam);
      break;
  }
}

}  // namespace

LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreationHandling(window, lParam);
      return 0;
    case WM_DESTROY:
      DestroyHandling(window, lParam);
      return 0;
    case WM_SIZE:
      LayoutPass(window, lParam);
      return 0;
    case WM_PAINT:
      PaintHandling(window);
      return 0;
    case WM_NOTIFY:
      return TooltipTextHandler(window, reinterpret_cast<NMHDR*>(lParam));
    case WM_COMMAND:
      CommandRouting(window, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      SendMessageA(view.viewWindow, message, wParam, lParam);
      return 0;
    case WM_MOUSEWHEEL:
      WheelRouting(wParam, lParam);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
