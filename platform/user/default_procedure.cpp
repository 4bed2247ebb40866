// DefWindowProcA: what a window does with the messages its procedure leaves alone.
#include <cstring>

#include "user/menu.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

constexpr UINT kSysCommandClose = 0xF060;  // SC_CLOSE
constexpr WORD kInactive = 0;               // WA_INACTIVE

// Fills the client area, in client coordinates, with the class background brush. It returns 1 only
// when it filled, and 0 when the class has no brush or no DC came with the message.
LRESULT EraseBackground(Window& window, HDC dc) {
  HBRUSH brush = window.windowClass ? BackgroundBrush(*window.windowClass) : nullptr;
  if (!brush || !dc) return 0;
  // A client rectangle of {10, 20, 110, 70} becomes {0, 0, 100, 50}.
  RECT client{0, 0, window.client.right - window.client.left, window.client.bottom - window.client.top};
  FillRect(dc, &client, brush);
  return 1;
}

LRESULT SetText(Window& window, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  // A null text clears the window text; only a window whose top-level window has a display id also
  // changes its title on screen.
  window.text = text ? text : "";
  if (window.top && window.top->displayId) display::CurrentDisplay().SetTitle(window.top->displayId, window.text);
  return TRUE;
}

LRESULT GetText(const Window& window, WPARAM size, LPARAM lParam) {
  char* buffer = reinterpret_cast<char*>(lParam);
  if (!buffer || size == 0) return 0;
  std::size_t length = window.text.size();
  // The size counts the terminator: with size 5, the text "Hello world" copies "Hell" and returns
  // 4.
  if (length > size - 1) length = size - 1;
  std::memcpy(buffer, window.text.data(), length);
  buffer[length] = '\0';
  return static_cast<LRESULT>(length);
}

// The pointer over the client area shows the class cursor; elsewhere the arrow.
LRESULT SetCursorForHit(const Window& window, LPARAM lParam) {
  HCURSOR cursor = nullptr;
  if (LOWORD(lParam) == kHitClient && window.windowClass) cursor = window.windowClass->cursor;
  SetCursor(cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW));
  return TRUE;
}

}  // namespace
}  // namespace brisvo::user

using namespace brisvo;
using namespace brisvo::user;

LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = FindWindowRecord(handle);
  if (!window) return 0;
  switch (message) {
    case WM_ERASEBKGND:
      return EraseBackground(*window, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(handle, &paint);
      EndPaint(handle, &paint);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(handle);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of wParam are masked off, so 0xF061 also closes; the close then goes
      // through WM_CLOSE to DestroyWindow.
      if ((wParam & 0xFFF0) == kSysCommandClose) SendMessageA(handle, WM_CLOSE, 0, 0);
      return 0;
    case WM_SETTEXT:
      return SetText(*window, lParam);
    case WM_GETTEXT:
      return GetText(*window, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(window->text.size());
    case WM_SETCURSOR:
      return SetCursorForHit(*window, lParam);
    case WM_ACTIVATE:
      // Any activation other than WA_INACTIVE focuses this window, unless the focus is already on
      // it or one of its descendants.
      if (LOWORD(wParam) != kInactive && !IsSelfOrDescendant(GetFocus(), handle)) SetFocus(handle);
      return 0;
    case WM_SYSKEYDOWN:
      if (MenuHandleSysKey(handle, wParam)) return 0;
      // Keys the menu takes are done; otherwise Alt+F4 posts SC_CLOSE to the top-level window,
      // which ends in WM_CLOSE.
      if (wParam == VK_F4 && (GetKeyState(VK_MENU) & 0x8000)) {
        if (HWND top = TopLevelOf(handle)) PostMessageA(top, WM_SYSCOMMAND, kSysCommandClose, 0);
      }
      return 0;
    case WM_MOUSEWHEEL:
      // Unhandled wheel turns go up to the parent, which may scroll.
      if (window->parent) return SendMessageA(window->parent, message, wParam, lParam);
      return 0;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      // Labels get the button text and face colours; the returned face brush paints their
      // background.
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default:
      return 0;
  }
}
