// Start-up: the two window classes, the splash for three seconds while the frame is
// built, the maximised frame, then the one message loop until the frame quits.
#include "shell/winmain.h"

#include "resources/resource_ids.h"
#include "shell/frame_window.h"
#include "state/view_state.h"
#include "view/view_window.h"

namespace {

constexpr DWORD kSplashMilliseconds = 3000;

}  // namespace

INT_PTR CALLBACK SplashDialogProc(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  // The class names no menu. This handle is attached at CreateWindowExA, and CreationHandling gets
  // it back through GetMenu to grey the no-image commands.
  HMENU menu = LoadMenuA(hInstance, MAKEINTRESOURCEA(IDR_MAIN_MENU));

  WNDCLASSA windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = FrameWindowProc;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = hInstance;
  windowClass.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_MAIN_ICON));
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = "Brisvo Viewer";
  if (!RegisterClassA(&windowClass)) {
    MessageBoxA(nullptr, "This program requires Windows NT!", "Brisvo Viewer", MB_ICONERROR);
    return 0;
  }

  // The view class must exist before the frame is created, because the frame's WM_CREATE handler
  // creates a ChildWindow. Style, cursor and instance carry over from the frame class.
  windowClass.lpfnWndProc = ViewWindowProc;
  windowClass.cbWndExtra = 4;
  windowClass.hIcon = nullptr;
  windowClass.lpszClassName = "ChildWindow";
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  if (!RegisterClassA(&windowClass)) {
    MessageBoxA(nullptr, "Failed to register the child window", "Child Window Demo!", MB_ICONERROR);
    return 0;
  }

  HWND splash = CreateDialogParamA(hInstance, MAKEINTRESOURCEA(IDD_SPLASH), nullptr, SplashDialogProc, 0);
  // WM_CREATE runs inside this call, before view.frameWindow is assigned, so creation code must
  // use its window argument. The frame stays hidden until the ShowWindow below.
  view.frameWindow = CreateWindowExA(0, "Brisvo Viewer", "Brisvo Viewer", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, hInstance, nullptr);
  if (!view.frameWindow) {
    // Without a frame the loop would wait for ever.
    DestroyWindow(splash);
    MessageBoxA(nullptr, "Cannot create the main window.", "Brisvo Viewer", MB_ICONERROR);
    return 1;
  }

  // The splash is painted once; no message is handled while it shows.
  ShowWindow(splash, SW_SHOW);
  UpdateWindow(splash);
  Sleep(kSplashMilliseconds);
  EndDialog(splash, 0);

  // The maximised show sends WM_SIZE, whose layout pass gives the view its area. nCmdShow is not
  // used.
  ShowWindow(view.frameWindow, SW_SHOWMAXIMIZED);
  UpdateWindow(view.frameWindow);

  HACCEL accelerators = LoadAcceleratorsA(hInstance, MAKEINTRESOURCEA(IDR_ACCELERATORS));
  MSG msg{};
  // GetMessageA returns 0 for WM_QUIT and -1 on failure, and both end the loop.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // Accelerator keys become WM_COMMAND messages for the frame, whichever of its windows has the
    // focus. They are then not dispatched as key messages.
    if (TranslateAcceleratorA(view.frameWindow, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
