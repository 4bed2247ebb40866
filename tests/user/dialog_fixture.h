// Dialog tests' common ground: a resource module with small dialog templates and a
// 24-bit picture built here, a dialog procedure that records what it receives and acts
// as a test tells it, an owner window, and the harness's scripts of input steps that run
// each time the program waits for input (inside modal loops too).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/headless/headless_display.h"
#include "support/geometry.h"
#include "support/message_log.h"
#include "support/message_pump.h"
#include "support/platform_reset.h"
#include "support/step_runner.h"
#include "user/window.h"
#include "win32.h"
#include "win32/resources.h"
#include "win32/user.h"

namespace dialog_fixture {

// ---- A picture: 24-bit bottom-up BMP bytes ----

inline COLORREF PictureColour(int x, int y) { return RGB(6 * x + 10, 8 * y + 5, (x * 7 + y * 13) % 200); }
constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 30;

inline std::vector<BYTE> MakeBmp(int width, int height, COLORREF (*colour)(int, int)) {
  const int stride = (width * 3 + 3) & ~3;
  const std::uint32_t imageSize = static_cast<std::uint32_t>(stride * height);
  std::vector<BYTE> bytes(14 + 40 + imageSize, 0);
  auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&bytes[at], &v, 2); };
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  put16(26, 1);
  put16(28, 24);
  put32(34, imageSize);
  for (int y = 0; y < height; ++y) {
    BYTE* row = &bytes[54 + static_cast<std::size_t>((height - 1 - y) * stride)];
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colour(x, y);
      row[x * 3 + 0] = GetBValue(c);
      row[x * 3 + 1] = GetGValue(c);
      row[x * 3 + 2] = GetRValue(c);
    }
  }
  return bytes;
}

// ---- Templates ----

constexpr int kPictureId = 300;

// 200: a captioned, centred dialog with a label, buttons, a disabled button, a scroll
// bar, a Cancel button and a value label.
constexpr int kMainDialog = 200;
constexpr int kFirst = 101, kSecond = 102, kDisabled = 103, kBar = 104, kValue = 105;
inline const DIALOG_ITEM_TEMPLATE kMainItems[] = {
    {IDC_STATIC, "STATIC", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 7, 7, 60, 8, "A label", 0},
    {kFirst, "BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 7, 20, 50, 14, "&First", 0},
    {kSecond, "BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 61, 20, 50, 14, "&Second", 0},
    {kDisabled, "BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0, 115, 20, 50, 14, "&Off", 0},
    {kBar, "SCROLLBAR", WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_HORZ, 0, 7, 42, 156, 10, "", 0},
    {IDCANCEL, "BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 115, 60, 50, 14, "Cancel", 0},
    {kValue, "STATIC", WS_CHILD | WS_VISIBLE | SS_RIGHT, 0, 7, 62, 40, 8, "Static", 0},
};
constexpr DWORD kCaptioned = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;

// 201: a picture popup without caption (thin border), its button first in the template
// and over the picture's top-right corner.
constexpr int kPictureDialog = 201;
constexpr int kPictureButton = 110, kPictureStatic = 111;
inline const DIALOG_ITEM_TEMPLATE kPictureItems[] = {
    {kPictureButton, "BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 30, 8, 10, 8, "ok", 0},
    {kPictureStatic, "STATIC", WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 10, 10, 100, 60, "", kPictureId},
};

// 202: no default push button.
constexpr int kPlainDialog = 202;
inline const DIALOG_ITEM_TEMPLATE kPlainItems[] = {
    {kBar, "SCROLLBAR", WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_HORZ, 0, 7, 7, 100, 10, "", 0},
    {kFirst, "BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 7, 25, 50, 14, "&OK", 0},
};

// 203: placed at (30, 20) dialog units from its owner's client area, not centred, and
// shown by its template (WS_VISIBLE).
constexpr int kPlacedDialog = 203;

// 204: a control of a class nobody registered: the dialog cannot be built.
constexpr int kBrokenDialog = 204;
inline const DIALOG_ITEM_TEMPLATE kBrokenItems[] = {
    {kFirst, "NoSuchClass", WS_CHILD | WS_VISIBLE, 0, 7, 7, 50, 14, "", 0},
};

// 205: labels aligned three ways, a disabled label, a sunken label and a group box.
constexpr int kLooksDialog = 205;
constexpr int kLeft = 120, kCentre = 121, kRight = 122, kGreyLabel = 123, kSunken = 124, kGroup = 125;
inline const DIALOG_ITEM_TEMPLATE kLooksItems[] = {
    {kGroup, "BUTTON", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 4, 100, 150, 30, "Group", 0},
    {kLeft, "STATIC", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 7, 7, 150, 10, "Wide", 0},
    {kCentre, "STATIC", WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 7, 20, 150, 10, "Wide", 0},
    {kRight, "STATIC", WS_CHILD | WS_VISIBLE | SS_RIGHT, 0, 7, 33, 150, 10, "Wide", 0},
    {kGreyLabel, "STATIC", WS_CHILD | WS_VISIBLE | WS_DISABLED | SS_LEFT, 0, 7, 46, 150, 10, "Grey", 0},
    {kSunken, "STATIC", WS_CHILD | WS_VISIBLE | SS_SUNKEN, 0, 7, 60, 40, 12, "", 0},
    {kFirst, "BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 60, 60, 50, 14, "Go", 0},
};

// 206: the fields the file dialogs use: a text field, a sorted list with notifications
// and a drop-down list, then an OK button (the default).
constexpr int kFieldsDialog = 206;
constexpr int kEdit = 130, kList = 131, kCombo = 132;
inline const DIALOG_ITEM_TEMPLATE kFieldsItems[] = {
    {kEdit, "EDIT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 7, 7, 80, 12, "", 0},
    {kList, "LISTBOX", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, WS_EX_CLIENTEDGE, 7, 24, 80, 40,
     "", 0},
    {kCombo, "COMBOBOX", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 95, 7, 80, 60, "", 0},
    {IDOK, "BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 125, 90, 50, 14, "OK", 0},
};

inline const DIALOG_TEMPLATE kDialogs[] = {
    {kMainDialog, kCaptioned, 0, 0, 0, 180, 82, "Main", "MS Sans Serif", 8, kMainItems, std::size(kMainItems)},
    {kPictureDialog, WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_CENTER | DS_SETFONT, WS_EX_CLIENTEDGE, 0, 0, 120, 80, "",
     "MS Sans Serif", 8, kPictureItems, std::size(kPictureItems)},
    {kPlainDialog, kCaptioned, 0, 0, 0, 120, 50, "Plain", "MS Sans Serif", 8, kPlainItems, std::size(kPlainItems)},
    {kPlacedDialog, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT, 0, 30, 20, 120, 50, "Placed", "MS Sans Serif", 8,
     kPlainItems, std::size(kPlainItems)},
    {kLooksDialog, kCaptioned, 0, 0, 0, 170, 140, "Looks", "MS Sans Serif", 8, kLooksItems, std::size(kLooksItems)},
    {kFieldsDialog, kCaptioned, 0, 0, 0, 185, 110, "Fields", "MS Sans Serif", 8, kFieldsItems, std::size(kFieldsItems)},
    {kBrokenDialog, kCaptioned, 0, 0, 0, 100, 50, "Broken", "MS Sans Serif", 8, kBrokenItems, std::size(kBrokenItems)},
};

inline HINSTANCE Instance() {
  static const std::vector<BYTE> picture = MakeBmp(kPictureWidth, kPictureHeight, PictureColour);
  static const BITMAP_RESOURCE bitmaps[] = {{kPictureId, picture.data(), picture.size()}};
  static const RESOURCE_MODULE module = {
      nullptr, 0, nullptr, 0, kDialogs, std::size(kDialogs), nullptr, 0, bitmaps, std::size(bitmaps), nullptr, 0,
  };
  static const HINSTANCE instance = RegisterResourceModule(&module);
  return instance;
}

inline LPCSTR Name(int id) { return MAKEINTRESOURCEA(id); }

// ---- The dialog procedure under test's control ----

using brisvo::test::Received;

struct Probe {
  brisvo::test::MessageLog log;  // WM_INITDIALOG, WM_COMMAND, WM_CLOSE, WM_HSCROLL, WM_VSCROLL
  HWND dialog = nullptr;
  INT_PTR initResult = TRUE;
  int focusInInit = 0;  // a control id to SetFocus to inside WM_INITDIALOG
  int endOn = 0;        // WM_COMMAND id that ends the dialog
  INT_PTR endValue = 0;
  bool destroyAfterEnd = false;
  bool handleClose = false;  // WM_CLOSE: EndDialog(closeValue) and TRUE
  INT_PTR closeValue = 0;

  std::vector<Received> Of(UINT message) const { return log.Of(message); }
};

inline Probe& P() {
  static Probe probe;
  return probe;
}

inline INT_PTR CALLBACK ProbeProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Probe& probe = P();
  switch (message) {
    case WM_INITDIALOG:
      probe.dialog = dialog;
      probe.log.Record(dialog, message, wParam, lParam);
      if (probe.focusInInit) SetFocus(GetDlgItem(dialog, probe.focusInInit));
      return probe.initResult;
    case WM_COMMAND:
      probe.log.Record(dialog, message, wParam, lParam);
      if (probe.endOn && LOWORD(wParam) == probe.endOn) {
        EndDialog(dialog, probe.endValue);
        if (probe.destroyAfterEnd) DestroyWindow(dialog);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      probe.log.Record(dialog, message, wParam, lParam);
      if (!probe.handleClose) return FALSE;
      EndDialog(dialog, probe.closeValue);
      return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
      probe.log.Record(dialog, message, wParam, lParam);
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- Geometry ----

using brisvo::test::Centre;
using brisvo::test::DisplayIdOf;
using brisvo::test::RectInParent;
using brisvo::test::ScreenRect;

// ---- The fixture: a fresh screen, an owner window, and script running ----

inline LRESULT CALLBACK OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = &brisvo::test::ResetPlatform();
    P() = Probe{};
    const ATOM atom = [] {
      WNDCLASSA windowClass{};
      windowClass.lpfnWndProc = OwnerProcedure;
      windowClass.hInstance = Instance();
      windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      windowClass.lpszClassName = "DialogTestOwner";
      return RegisterClassA(&windowClass);
    }();
    ASSERT_NE(atom, 0);
    owner = CreateWindowExA(0, "DialogTestOwner", "Owner", WS_OVERLAPPEDWINDOW, 20, 20, 700, 500, nullptr, nullptr,
                            Instance(), nullptr);
    ASSERT_NE(owner, nullptr);
    ShowWindow(owner, SW_SHOW);
    UpdateWindow(owner);
    Pump();
  }

  void TearDown() override { brisvo::test::CloseEverything(); }

  // Handles everything queued, without waiting; a modeless dialog's keys go through
  // the dialog manager as IsDialogMessageA gives them.
  static void Pump(HWND dialog = nullptr) { brisvo::test::Pump(dialog); }

  // Runs a modal call (DialogBoxParamA, MessageBoxA) to its end, then leaves the screen
  // ready for the next one: the script and its Quit gone, the WM_QUIT it caused taken.
  template <class Call>
  auto Modal(Call&& call) {
    auto result = call();
    brisvo::test::StepRunner::Finish();
    return result;
  }

  // Steps run one at a time, each when the program next waits for input.
  void Script(std::vector<std::function<void()>> steps) { runner.Start(brisvo::test::OnceEach(std::move(steps))); }

  void ClickOn(HWND window) {
    const POINT p = brisvo::test::CentreOf(window);
    screen->Click(p.x, p.y);
  }

  brisvo::display::HeadlessDisplay* screen = nullptr;
  HWND owner = nullptr;
  brisvo::test::StepRunner runner;
};

}  // namespace dialog_fixture
