// Toolbar tooltips, timed as users know them: the first tip comes once the pointer has
// rested on a button for a moment; while a tip is up, the pointer moving on along the
// toolbar brings each next button's tip at once; the tip goes at once when the pointer
// leaves the buttons, leaves the toolbar or a button is pressed, when the toolbar's
// window stops being the active one, or after a while on its own.
//
// The text comes from the parent: WM_NOTIFY with TTN_NEEDTEXTA and idFrom = the button's
// command. The toolbar sees the pointer only while it is over it, so a short watch timer
// runs while the pointer is on the toolbar to notice it leave.
#include <cstring>
#include <string>

#include "comctl/toolbar_internal.h"
#include "comctl/toolbar_state.h"
#include "comctl/tooltip_window.h"
#include "win32/comctl.h"
#include "win32/kernel.h"

namespace brisvo::comctl {
namespace {

constexpr std::size_t kLongestText = 1024;  // a tip longer than this is cut

DWORD Now() { return GetTickCount(); }

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Whether the pointer is over the toolbar's client area, and the user can see it.
bool PointerOnToolbar(HWND toolbar) {
  if (!IsWindowVisible(toolbar)) return false;
  POINT pointer;
  if (!GetCursorPos(&pointer) || !ScreenToClient(toolbar, &pointer)) return false;
  RECT client;
  GetClientRect(toolbar, &client);
  return Inside(client, pointer);
}

// Tips explain the window the user works in, not one in the background.
bool ToolbarWindowActive(HWND toolbar) { return GetActiveWindow() == user::TopLevelOf(toolbar); }

void HideTip(TooltipTracking& tips) {
  if (!tips.shown) return;
  tips.shown = false;
  HideTooltip(tips.window);
}

void StartWatch(HWND toolbar, TooltipTracking& tips) {
  if (tips.watching) return;
  tips.watching = true;
  SetTimer(toolbar, kWatchTimer, kTooltipWatchPeriod, nullptr);
}

// The pointer has left the toolbar (or the window went to the background): all is reset.
void Leave(HWND toolbar, TooltipTracking& tips) {
  KillTimer(toolbar, kHoverTimer);
  KillTimer(toolbar, kWatchTimer);
  tips.watching = false;
  HideTip(tips);
  tips.hot = -1;
  tips.suppressed = false;
  tips.browsing = false;
}

std::string TextOf(const NMTTDISPINFOA& info) {
  if (!info.lpszText) return {};
  if (IS_INTRESOURCE(info.lpszText)) {
    char buffer[kLongestText];
    const int length = LoadStringA(info.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText)), buffer,
                                   static_cast<int>(sizeof buffer));
    return std::string(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
  }
  const std::size_t limit = info.lpszText == info.szText ? sizeof info.szText : kLongestText;
  return std::string(info.lpszText, strnlen(info.lpszText, limit));
}

std::string AskForText(HWND notify, HWND tooltip, int command) {
  NMTTDISPINFOA info{};
  info.hdr.hwndFrom = tooltip;
  info.hdr.idFrom = static_cast<UINT_PTR>(static_cast<UINT>(command));
  info.hdr.code = TTN_NEEDTEXTA;
  info.lpszText = info.szText;
  SendMessageA(notify, WM_NOTIFY, static_cast<WPARAM>(static_cast<UINT>(command)), reinterpret_cast<LPARAM>(&info));
  return TextOf(info);
}

// Asks for the hot button's text and shows it below the pointer.
void ShowHotTip(HWND toolbar, ToolbarState& state) {
  KillTimer(toolbar, kHoverTimer);
  TooltipTracking& tips = state.tips;
  if (tips.hot < 0 || tips.suppressed || tips.shown) return;
  if (!ToolbarWindowActive(toolbar)) return;
  const int hot = tips.hot;
  const std::string text = AskForText(state.notify, tips.window, state.entries[static_cast<std::size_t>(hot)].command);
  // The parent may have done anything meanwhile, even destroyed the toolbar.
  ToolbarState* again = ToolbarOf(toolbar);
  if (!again || again->tips.hot != hot || again->tips.shown || !IsWindow(again->tips.window)) return;
  if (text.empty()) {
    again->tips.suppressed = true;
    return;
  }
  POINT pointer;
  GetCursorPos(&pointer);
  ShowTooltip(again->tips.window, text, pointer);
  again->tips.shown = true;
  again->tips.browsing = true;
  again->tips.shownAt = Now();
}

void Watch(HWND toolbar, ToolbarState& state) {
  TooltipTracking& tips = state.tips;
  if (!PointerOnToolbar(toolbar) || !ToolbarWindowActive(toolbar)) {
    Leave(toolbar, tips);
    return;
  }
  if (tips.shown && Now() - tips.shownAt >= kTooltipShowTime) {
    // Gone by itself: no tip for this button until the pointer leaves it, and the next
    // button waits for the pointer to rest again.
    HideTip(tips);
    tips.suppressed = true;
    tips.browsing = false;
  }
}

}  // namespace

void CreateTooltipFor(HWND toolbar, ToolbarState& state) { state.tips.window = CreateTooltipWindow(toolbar); }

void DestroyTooltipOf(HWND toolbar, ToolbarState& state) {
  KillTimer(toolbar, kHoverTimer);
  KillTimer(toolbar, kWatchTimer);
  const HWND tooltip = state.tips.window;
  state.tips = TooltipTracking{};
  if (IsWindow(tooltip)) DestroyWindow(tooltip);
}

void TooltipPointerMoved(HWND toolbar, ToolbarState& state, POINT point) {
  TooltipTracking& tips = state.tips;
  if (!tips.window) return;
  StartWatch(toolbar, tips);
  const int index = ButtonAt(state.entries, point);
  if (index == tips.hot) {
    // Still on the same button: until its tip shows, the wait starts again until the pointer rests.
    if (index >= 0 && !tips.shown && !tips.suppressed && !tips.browsing)
      SetTimer(toolbar, kHoverTimer, kTooltipInitialDelay, nullptr);
    return;
  }
  // Off the button: its tip goes at once.
  KillTimer(toolbar, kHoverTimer);
  HideTip(tips);
  tips.hot = index;
  tips.suppressed = false;
  if (index < 0) return;
  if (tips.browsing) ShowHotTip(toolbar, state);  // moving along the toolbar with tips up
  else SetTimer(toolbar, kHoverTimer, kTooltipInitialDelay, nullptr);
}

void TooltipCancel(HWND toolbar, ToolbarState& state) {
  TooltipTracking& tips = state.tips;
  if (!tips.window) return;
  KillTimer(toolbar, kHoverTimer);
  HideTip(tips);
  tips.suppressed = true;
  tips.browsing = false;
}

void TooltipTimer(HWND toolbar, ToolbarState& state, UINT_PTR timer) {
  if (!state.tips.window) return;
  if (timer == kHoverTimer) {
    if (PointerOnToolbar(toolbar)) ShowHotTip(toolbar, state);
    else Leave(toolbar, state.tips);
  } else if (timer == kWatchTimer) {
    Watch(toolbar, state);
  }
}

}  // namespace brisvo::comctl
