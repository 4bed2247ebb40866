// The demo's start: its resources, its two window classes, the frame, the loop.
#include "wm_real/demo.h"

// The DEMO_START_X and DEMO_START_Y values are the view's starting scroll offsets; SizeView hands
// them to the bars as positions, and AtStart checks both.
DEMO_STATE demo = {nullptr, nullptr, nullptr, nullptr, DEMO_START_X, DEMO_START_Y, 0, -1};

namespace {

// Both classes share the instance, arrow cursor and redraw-on-resize style; false when
// RegisterClassA fails.
BOOL RegisterDemoClass(LPCSTR name, WNDPROC procedure, HBRUSH background) {
  WNDCLASSA windowClass = {};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = demo.instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  return RegisterClassA(&windowClass) != 0;
}

}  // namespace

int DemoMain(int showCommand) {
  // Registered first so demo.instance exists for the classes and the menu load below.
  demo.instance = RegisterResourceModule(DemoResources());
  // Either class failing ends the run with 1 before any window exists.
  if (!RegisterDemoClass("WmDemoFrame", DemoFrameProc, (HBRUSH)(COLOR_BTNFACE + 1)) ||
      !RegisterDemoClass("WmDemoView", DemoViewProc, (HBRUSH)GetStockObject(WHITE_BRUSH)))
    return 1;
  HMENU menu = LoadMenuA(demo.instance, MAKEINTRESOURCEA(IDR_DEMO_MENU));
  demo.frame = CreateWindowExA(0, "WmDemoFrame", "WM Demo", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, demo.instance, nullptr);
  if (!demo.frame) return 1;
  // Fixed place, with no repaint before showing, because FrameAlone compares the exact window
  // rectangle.
  MoveWindow(demo.frame, DEMO_FRAME_X, DEMO_FRAME_Y, DEMO_FRAME_WIDTH, DEMO_FRAME_HEIGHT, FALSE);
  ShowWindow(demo.frame, showCommand);
  UpdateWindow(demo.frame);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // The exit code carried by WM_QUIT.
  return (int)msg.wParam;
}
