// A small resource module with a menu bar like the viewer's (nested popups, separators,
// texts padded with spaces) and an accelerator table, and a framed window that carries
// the menu on the headless display and records the commands it receives.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "display/headless/headless_display.h"
#include "support/geometry.h"
#include "support/message_log.h"
#include "support/platform_reset.h"
#include "win32.h"
#include "win32/resources.h"
#include "win32/user.h"

namespace menu_fixture {

constexpr int kMenuId = 102;
constexpr int kAcceleratorsId = 103;

inline const MENU_TEMPLATE_ITEM kFile[] = {
    {"&Open          Ctrl + O", 40001, 0, nullptr, 0},
    {"&Close       ", 40003, 0, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Save           Ctrl + S", 40004, 0, nullptr, 0},
    {"Save &As", 40005, 0, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Exit            Ctrl + Q", 40006, 0, nullptr, 0},
};
inline const MENU_TEMPLATE_ITEM kEdit[] = {
    {"Cu&t             Ctrl + X", 40007, 0, nullptr, 0},
    {"&Copy          Ctrl + C", 40008, 0, nullptr, 0},
    {"&Paste         Ctrl + P", 40009, 0, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Selection   Ctrl + L", 40035, 0, nullptr, 0},
};
inline const MENU_TEMPLATE_ITEM kZoom[] = {
    {"&More              Numpad +", 40014, 0, nullptr, 0},
    {"&Less               Numpad -", 40015, 0, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Actual Size     Alt + A", 40016, 0, nullptr, 0},
    {"&Stretch           Alt + S", 40032, 0, nullptr, 0},
};
inline const MENU_TEMPLATE_ITEM kRotate[] = {
    {"&Left                   Alt + L", 40048, 0, nullptr, 0},
    {"&Right                 Alt + R", 40049, 0, nullptr, 0},
};
inline const MENU_TEMPLATE_ITEM kImage[] = {
    {"&Next              Rightarrow ->", 40012, 0, nullptr, 0},
    {"&Previous        Leftarrow <-", 40013, 0, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Zoom", 0, MF_POPUP, kZoom, std::size(kZoom)},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Rotate           ", 0, MF_POPUP, kRotate, std::size(kRotate)},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Flip                      Ctrl + F", 40051, 0, nullptr, 0},
};
inline const MENU_TEMPLATE_ITEM kHelp[] = {
    {"&Contents                           F1", 40024, 0, nullptr, 0},
};
inline const MENU_TEMPLATE_ITEM kBar[] = {
    {"&File", 0, MF_POPUP, kFile, std::size(kFile)},
    {"&Edit", 0, MF_POPUP, kEdit, std::size(kEdit)},
    {"&Image", 0, MF_POPUP, kImage, std::size(kImage)},
    {"&Help", 0, MF_POPUP, kHelp, std::size(kHelp)},
};

// Odd tables a module could hold: a popup whose children are missing, and one that
// names itself as its own child.
inline const MENU_TEMPLATE_ITEM kOdd[] = {
    {"&Empty", 0, MF_POPUP, nullptr, 3},
    {"Text ignored", 77, MF_SEPARATOR, nullptr, 0},
    {nullptr, 40100, 0, nullptr, 0},
};
inline const MENU_TEMPLATE_ITEM kLoop[] = {{"&Loop", 0, MF_POPUP, kLoop, 1}};

inline const MENU_RESOURCE kMenus[] = {
    {kMenuId, kBar, std::size(kBar)},
    {200, kOdd, std::size(kOdd)},
    {201, kLoop, std::size(kLoop)},
};

constexpr BYTE kVirt = FVIRTKEY | FNOINVERT;
inline const ACCEL kAccelerators[] = {
    {kVirt | FALT, 'A', 40016},
    {kVirt | FCONTROL, 'O', 40001},
    {kVirt, 'F', 40051},
    {kVirt | FCONTROL, 'S', 40004},
    {kVirt | FALT, 'S', 40032},
    {kVirt | FSHIFT, 'S', 40023},  // no menu item
    {kVirt | FCONTROL, 'X', 40007},
    {kVirt, VK_LEFT, 40013},
    {FNOINVERT, 'q', 40099},        // a character entry
    {kVirt | 0x80, VK_F1, 40024},  // the end mark
    {kVirt, 'Z', 40098},           // after the end: not part of the table
};
inline const ACCELERATOR_RESOURCE kAcceleratorTables[] = {
    {kAcceleratorsId, kAccelerators, std::size(kAccelerators)},
};

inline const RESOURCE_MODULE kModule = {
    kMenus, std::size(kMenus), kAcceleratorTables, std::size(kAcceleratorTables), nullptr, 0, nullptr, 0,
    nullptr, 0, nullptr, 0,
};

inline HINSTANCE Instance() {
  static const HINSTANCE instance = RegisterResourceModule(&kModule);
  return instance;
}

inline LPCSTR Name(int id) { return MAKEINTRESOURCEA(id); }

using brisvo::test::Received;

// What the test window received, in order.
inline brisvo::test::MessageLog& Log() {
  static brisvo::test::MessageLog log;
  return log;
}

inline std::vector<Received> Commands() { return Log().Of(WM_COMMAND); }

// A command the test window greys when a dropdown is about to open (0: none).
inline UINT& GreyOnInitMenuPopup() {
  static UINT command = 0;
  return command;
}

inline LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITMENUPOPUP:
      if (GreyOnInitMenuPopup())
        EnableMenuItem(reinterpret_cast<HMENU>(wParam), GreyOnInitMenuPopup(), MF_BYCOMMAND | MF_GRAYED);
      Log().Record(window, message, wParam, lParam);
      return 0;
    case WM_COMMAND:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      Log().Record(window, message, wParam, lParam);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// A shown, framed window with menu 102 on a fresh headless screen; the loop applies
// accelerator table 103 as the viewer's loop does.
class MenuWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = &brisvo::test::ResetPlatform();
    const ATOM atom = [] {
      WNDCLASSA windowClass{};
      windowClass.lpfnWndProc = RecordingProcedure;
      windowClass.hInstance = Instance();
      windowClass.lpszClassName = "MenuTestFrame";
      return RegisterClassA(&windowClass);
    }();
    ASSERT_NE(atom, 0);
    menu = LoadMenuA(Instance(), Name(kMenuId));
    ASSERT_NE(menu, nullptr);
    accelerators = LoadAcceleratorsA(Instance(), Name(kAcceleratorsId));
    ASSERT_NE(accelerators, nullptr);
    frame = CreateWindowExA(0, "MenuTestFrame", "Menus", WS_OVERLAPPEDWINDOW, 40, 30, 600, 400, nullptr, menu,
                            Instance(), nullptr);
    ASSERT_NE(frame, nullptr);
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    Pump();
    Log().clear();
    offered.clear();
  }

  void TearDown() override {
    brisvo::test::CloseEverything();
    Log().clear();
    GreyOnInitMenuPopup() = 0;
  }

  // Runs the loop until nothing is left to do, noting what the accelerator step made of
  // each key and character message.
  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      const int taken = accelerators && frame ? TranslateAcceleratorA(frame, accelerators, &msg) : 0;
      if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN || msg.message == WM_CHAR ||
          msg.message == WM_SYSCHAR)
        offered.push_back(Offered{msg.message, msg.wParam, taken});
      if (taken) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  void Press(int virtualKey, std::uint32_t modifiers = 0) {
    screen->PressKey(virtualKey, modifiers);
    Pump();
  }

  // Alt pressed and released with nothing in between.
  void TapAlt() {
    screen->KeyDown(VK_MENU, brisvo::display::kAlt);
    screen->KeyUp(VK_MENU, 0);
    Pump();
  }

  static POINT Centre(const RECT& r) { return brisvo::test::Centre(r); }

  void ClickAt(POINT p) {
    screen->Click(p.x, p.y);
    Pump();
  }

  struct Offered {
    UINT message;
    WPARAM wParam;
    int result;
  };
  std::vector<Offered> offered;

  brisvo::display::HeadlessDisplay* screen = nullptr;
  HMENU menu = nullptr;
  HACCEL accelerators = nullptr;
  HWND frame = nullptr;
};

}  // namespace menu_fixture
