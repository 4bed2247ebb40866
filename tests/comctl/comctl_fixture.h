// Shared set-up for the common controls' tests: a fresh headless screen, a frame window
// that answers tooltip requests as the viewer does (LoadStringA into a 64-byte buffer),
// a resource module with an 8-bit image strip of 24 pictures built here, and a message
// pump that lets the display's virtual clock run so timers come due.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "display/headless/headless_display.h"
#include "support/geometry.h"
#include "support/message_pump.h"
#include "support/platform_reset.h"
#include "support/step_runner.h"
#include "user/timers.h"
#include "user/window.h"
#include "win32.h"

namespace comctl_fixture {

using brisvo::display::HeadlessDisplay;
using brisvo::gdi::Pixel;

// The resource id under which Module registers the strip and from which ViewerToolbar loads its
// images.
inline constexpr int kStripId = 117;
// The strip is therefore 20 × 24 = 480 pixels wide and 20 high.
inline constexpr int kPictureSize = 20;
inline constexpr int kPictureCount = 24;
// Palette index 0, the value every unpainted pixel of the strip keeps.
inline constexpr Pixel kStripGrey = 0xC0C0C0;

// Picture k: a 12 x 12 square of its own colour at (4, 4), and a white 2 x 2 block at
// (1, 1), on the strip's light grey.
inline constexpr int kSquareFrom = 4;
// Exclusive bound: the square covers pixels 4 to 15 on each axis.
inline constexpr int kSquareTo = 16;

// Example: k = 1 gives red 57, green 121, blue 93, which is 0x39795D. Each part stays below 190,
// so no picture colour equals the grey or white.
inline Pixel PictureColour(int k) {
  const int r = (k * 37) % 150 + 20, g = (k * 91) % 150 + 30, b = (k * 53) % 150 + 40;
  return static_cast<Pixel>((r << 16) | (g << 8) | b);
}

// Copy in host byte order into bytes already sized by the caller.
inline void Put16(std::vector<BYTE>& out, std::size_t at, std::uint16_t v) { std::memcpy(&out[at], &v, 2); }
inline void Put32(std::vector<BYTE>& out, std::size_t at, std::uint32_t v) { std::memcpy(&out[at], &v, 4); }

// A BMP file of 8 bits per pixel, bottom-up, as the viewer's own strip is stored.
inline std::vector<BYTE> StripBmp() {
  const int width = kPictureSize * kPictureCount, height = kPictureSize;
  const int colours = 2 + kPictureCount;  // grey, white, one per picture
  // 480 is already a multiple of 4, so rows carry no padding here.
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
  // 14 + 40 + 4 × 26 = 158, the table holding exactly the 26 colours, not 256.
  const std::size_t bitsOffset = 14 + 40 + 4 * static_cast<std::size_t>(colours);
  std::vector<BYTE> file(bitsOffset + stride * height, 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, static_cast<std::uint32_t>(file.size()));
  Put32(file, 10, static_cast<std::uint32_t>(bitsOffset));
  Put32(file, 14, 40);
  Put32(file, 18, static_cast<std::uint32_t>(width));
  Put32(file, 22, static_cast<std::uint32_t>(height));
  Put16(file, 26, 1);
  Put16(file, 28, 8);
  Put32(file, 46, static_cast<std::uint32_t>(colours));
  // Writes blue, green, red; the fourth byte stays zero from the vector's fill.
  auto entry = [&](int index, Pixel p) {  // blue, green, red, 0
    const std::size_t at = 54 + 4 * static_cast<std::size_t>(index);
    file[at] = static_cast<BYTE>(p & 0xff);
    file[at + 1] = static_cast<BYTE>((p >> 8) & 0xff);
    file[at + 2] = static_cast<BYTE>((p >> 16) & 0xff);
  };
  entry(0, kStripGrey);
  entry(1, 0xFFFFFF);
  for (int k = 0; k < kPictureCount; ++k) entry(2 + k, PictureColour(k));
  for (int y = 0; y < height; ++y) {
    // Bottom-up storage: picture row y goes to file row height - 1 - y.
    BYTE* row = &file[bitsOffset + stride * static_cast<std::size_t>(height - 1 - y)];
    for (int x = 0; x < width; ++x) {
      const int k = x / kPictureSize, px = x % kPictureSize;
      BYTE index = 0;
      if (px >= kSquareFrom && px < kSquareTo && y >= kSquareFrom && y < kSquareTo) index = static_cast<BYTE>(2 + k);
      // The 2 × 2 white block at 1 to 2 does not overlap the square at 4 to 15.
      if (px >= 1 && px < 3 && y >= 1 && y < 3) index = 1;
      row[x] = index;
    }
  }
  return file;
}

// The viewer's button table: image and command per entry; command 0 is a separator.
struct TableEntry {
  int image;
  int command;
};
// Entries with command 0 are separators and their image is ignored. Several follow one another, as
// in the viewer's table.
inline const std::vector<TableEntry>& ViewerTable() {
  static const std::vector<TableEntry> table{
      {0, 0},      {0, 40001},  {1, 40004},  {13, 40003}, {0, 0},      {2, 40007},  {3, 40008},  {4, 40009},
      {17, 40035}, {0, 0},      {0, 0},      {0, 0},      {0, 0},      {0, 0},      {0, 0},      {0, 0},
      {5, 40014},  {6, 40015},  {0, 0},      {20, 40048}, {21, 40051}, {19, 40049}, {0, 0},      {0, 0},
      {14, 40032}, {16, 40016}, {0, 0},      {0, 0},      {0, 0},      {18, 40018}, {9, 40019},  {0, 0},
      {0, 0},      {0, 0},      {0, 0},      {0, 0},      {8, 40011}};
  return table;
}

// Every button is enabled; a zero command turns the entry into a TBSTYLE_SEP separator.
inline std::vector<TBBUTTON> ViewerButtons() {
  std::vector<TBBUTTON> buttons;
  for (const TableEntry& e : ViewerTable()) {
    TBBUTTON b{};
    b.iBitmap = e.image;
    b.idCommand = e.command;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = e.command ? TBSTYLE_BUTTON : TBSTYLE_SEP;
    buttons.push_back(b);
  }
  return buttons;
}

// Tip texts by command id; Module registers them as the string table that LoadStringA reads.
inline const STRING_RESOURCE kTips[] = {
    {40001, "Open ( Ctrl+O)"},   {40003, "Close"},          {40004, "Save (Ctrl+S)"},
    {40007, "Cut (Ctrl+X)"},     {40008, "Copy (Ctrl+C)"},  {40009, "Paste (Ctrl + P)"},
    {40011, "File Information (Shift+I)"},                  {40014, "Zoom More"},
    {40015, "Zoom Less"},        {40016, "Actual Size (Alt+A)"},                 {40018, "Background"},
    {40019, "Negative (Shift+N)"}, {40032, "Stretch (Ctrl+W)"}, {40035, "Selection (Ctrl+E)"},
    {40048, "Rotate Left (Ctrl+L)"}, {40049, "Rotate Right (Ctrl+R)"}, {40051, "Flip (Ctrl+F)"},
};

// Linear search; an unknown command yields an empty string.
inline std::string TipOf(int command) {
  for (const STRING_RESOURCE& s : kTips)
    if (static_cast<int>(s.id) == command) return s.text;
  return {};
}

// The function statics are built on the first call and kept. The registration points into the
// strip's data, so the strip vector must outlive it, and every test gets the same HINSTANCE.
inline HINSTANCE Module() {
  static const std::vector<BYTE> strip = StripBmp();
  static const BITMAP_RESOURCE bitmaps[] = {{kStripId, strip.data(), strip.size()}};
  static const RESOURCE_MODULE module{nullptr, 0, nullptr, 0, nullptr, 0, kTips, std::size(kTips), bitmaps, 1,
                                      nullptr, 0};
  static const HINSTANCE instance = RegisterResourceModule(&module);
  return instance;
}

// ---- The frame ----

// How the frame answers TTN_NEEDTEXTA.
enum class Answer { LoadString, CopyIntoRecord, ResourceId, Nothing };

struct Notified {
  HWND from;
  UINT_PTR id;
  UINT code;
};

// Everything the frame window saw, plus the settings it reads when it answers.
struct FrameLog {
  std::vector<std::pair<WPARAM, LPARAM>> commands;
  std::vector<Notified> notifications;
  Answer answer = Answer::LoadString;
  bool layOut = false;  // the viewer's layout pass on WM_SIZE
  HWND statusBar = nullptr;
  HWND toolbar = nullptr;
};

// One log for the whole process; SetUp replaces it with a fresh FrameLog before each test.
inline FrameLog& Frame() {
  static FrameLog log;
  return log;
}

// Static storage keeps the text alive after AnswerTip returns. All tips share it, so each answer
// overwrites the last.
inline char tipBuffer[64];

// LoadString hands back a pointer into the shared buffer. CopyIntoRecord copies at most sizeof
// szText - 1 bytes and leaves the last byte as it was. ResourceId gives the module and the id so
// the control loads the string itself. Nothing returns a null text.
inline void AnswerTip(NMTTDISPINFOA& info) {
  switch (Frame().answer) {
    case Answer::LoadString:
      LoadStringA(Module(), static_cast<UINT>(info.hdr.idFrom), tipBuffer, 64);
      info.lpszText = tipBuffer;
      return;
    case Answer::CopyIntoRecord:
      std::strncpy(info.szText, TipOf(static_cast<int>(info.hdr.idFrom)).c_str(), sizeof info.szText - 1);
      return;
    case Answer::ResourceId:
      info.hinst = Module();
      info.lpszText = MAKEINTRESOURCEA(info.hdr.idFrom);
      return;
    case Answer::Nothing:
      info.lpszText = nullptr;
      return;
  }
}

// Logs commands and notifications, answers tooltip requests, and lays out children on WM_SIZE only
// when layOut is set and a status bar exists.
inline LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      Frame().commands.emplace_back(wParam, lParam);
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      Frame().notifications.push_back({header->hwndFrom, header->idFrom, header->code});
      if (header->code == TTN_NEEDTEXTA) AnswerTip(*reinterpret_cast<NMTTDISPINFOA*>(lParam));
      return 0;
    }
    case WM_SIZE:
      if (Frame().layOut && Frame().statusBar) {
        // As the viewer does it: status bar and toolbar keep the heights they report.
        RECT status, bar;
        // The client rectangle's bottom is the bar's own height, because a client rectangle starts
        // at 0.
        GetClientRect(Frame().statusBar, &status);
        const int w = LOWORD(lParam), h = HIWORD(lParam);
        // The moves below pass FALSE for repainting, so the whole frame is invalidated instead.
        InvalidateRect(window, nullptr, FALSE);
        MoveWindow(Frame().statusBar, 0, h - status.bottom, w, status.bottom, FALSE);
        if (Frame().toolbar) {
          GetClientRect(Frame().toolbar, &bar);
          MoveWindow(Frame().toolbar, 0, 0, w, bar.bottom, FALSE);
        }
      }
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Runs the queue without waiting for input; posted messages and paints.
using brisvo::test::Pump;

// Lets `milliseconds` pass on the virtual clock with nothing injected; the queue hands
// out each timer message as it comes due.
inline void RunFor(DWORD milliseconds) {
  // Unsigned arithmetic, so an end that wraps past zero is still handled through the signed
  // difference below.
  const DWORD end = GetTickCount() + milliseconds;
  for (;;) {
    Pump();
    // Example: when the clock has passed the end by 2, end - now is 0xFFFFFFFE, which becomes -2
    // and ends the loop.
    const auto left = static_cast<std::int32_t>(end - GetTickCount());
    if (left <= 0) return;
    const int next = brisvo::user::MillisecondsToNextTimer(nullptr);
    // A next value under 1 makes it sleep everything that is left. Otherwise it sleeps to the
    // sooner of the next timer and the end, so Pump runs as each timer falls due.
    Sleep(static_cast<DWORD>(next < 1 ? left : std::min(next, static_cast<int>(left))));
  }
}

class ComctlTest : public ::testing::Test {
 protected:
  static constexpr int kFrameX = 40, kFrameY = 30, kFrameWidth = 900, kFrameHeight = 500;

  // The platform is reset first, so the class registration and the frame window land on the new
  // screen. The log is cleared before any window can send to it.
  void SetUp() override {
    screen = &brisvo::test::ResetPlatform();
    Frame() = FrameLog{};
    InitCommonControls();
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = Module();
    frameClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    frameClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    frameClass.lpszClassName = "ComctlFrame";
    ASSERT_NE(RegisterClassA(&frameClass), 0);
    frame = CreateWindowExA(0, "ComctlFrame", "Frame", WS_OVERLAPPEDWINDOW, kFrameX, kFrameY, kFrameWidth,
                            kFrameHeight, nullptr, nullptr, Module(), nullptr);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override { brisvo::test::CloseEverything(); }

  static void DestroyAll() { brisvo::test::CloseEverything(); }

  void Show() {
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    Pump();
  }

  HWND ViewerToolbar() {
    const std::vector<TBBUTTON> buttons = ViewerButtons();
    // The frame was created with Module(), so this is the instance that holds the strip under
    // kStripId.
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(GetWindowLongA(frame, GWL_HINSTANCE)));
    // 24 images taken from the strip, with buttons and bitmaps both 20 × 20.
    HWND toolbar = CreateToolbarEx(frame, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, 117, kPictureCount, instance,
                                   kStripId, buttons.data(), static_cast<int>(buttons.size()), 20, 20, 20, 20,
                                   sizeof(TBBUTTON));
    // Recorded so that the WM_SIZE layout can stretch the toolbar across the frame.
    Frame().toolbar = toolbar;
    return toolbar;
  }

  // The rectangle stays all zero if the toolbar does not fill it.
  static RECT ItemRect(HWND toolbar, int index) {
    RECT r{};
    SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // A point of the toolbar's client area on the screen.
  static POINT OnScreen(HWND window, POINT p) { return brisvo::test::ClientPointOnScreen(window, p); }
  static POINT CentreOnScreen(HWND toolbar, int index) {
    return OnScreen(toolbar, brisvo::test::Centre(ItemRect(toolbar, index)));
  }
  // Takes a new snapshot on each call, so it shows the screen as it is at that moment.
  Pixel ScreenAt(POINT p) const { return screen->Snapshot().At(p.x, p.y); }

  HeadlessDisplay* screen = nullptr;
  HWND frame = nullptr;
};

}  // namespace comctl_fixture
