// Toolbar tooltips: once the pointer rests on a button, the parent is asked for the
// button's text with WM_NOTIFY (TTN_NEEDTEXTA, idFrom = the button's command) and the
// answer is shown in the tooltip popup below the pointer. The tip goes when the pointer
// leaves the button, on a click, when the toolbar's window stops being the active one,
// or after a while on its own; moving straight on to the next button brings that
// button's tip up quickly.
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

// Whether the pointer is on entry `index` of a toolbar the user can see.
bool PointerOn(HWND toolbar, const ToolbarState& state, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= state.entries.size() || !IsWindowVisible(toolbar)) return false;
  POINT pointer;
  if (!GetCursorPos(&pointer) || !ScreenToClient(toolbar, &pointer)) return false;
  RECT client;
  GetClientRect(toolbar, &client);
  return Inside(client, pointer) && Inside(state.entries[static_cast<std::size_t>(index)].rect, pointer);
}

// Tips explain the window the user works in, not one in the background.
bool ToolbarWindowActive(HWND toolbar) { return GetActiveWindow() == user::TopLevelOf(toolbar); }

void Hide(HWND toolbar, TooltipTracking& tips, bool byMove) {
  KillTimer(toolbar, kWatchTimer);
  if (!tips.shown) return;
  tips.shown = false;
  tips.hiddenAt = Now();
  tips.hiddenByMove = byMove;
  HideTooltip(tips.window);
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

void StartHover(HWND toolbar, const TooltipTracking& tips) {
  const bool quick = tips.hiddenByMove && Now() - tips.hiddenAt <= kTooltipInitialDelay;
  SetTimer(toolbar, kHoverTimer, quick ? kTooltipReshowDelay : kTooltipInitialDelay, nullptr);
}

// The pointer has rested on the hot button: ask for its text and show it.
void HoverElapsed(HWND toolbar, ToolbarState& state) {
  KillTimer(toolbar, kHoverTimer);
  TooltipTracking& tips = state.tips;
  if (tips.hot < 0 || tips.suppressed || tips.shown) return;
  if (!PointerOn(toolbar, state, tips.hot)) {
    tips.hot = -1;  // it left without passing over the toolbar again
    return;
  }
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
  again->tips.shownAt = Now();
  SetTimer(toolbar, kWatchTimer, kTooltipWatchPeriod, nullptr);
}

void Watch(HWND toolbar, ToolbarState& state) {
  TooltipTracking& tips = state.tips;
  if (!tips.shown) {
    KillTimer(toolbar, kWatchTimer);
    return;
  }
  if (!PointerOn(toolbar, state, tips.hot) || !ToolbarWindowActive(toolbar)) {
    Hide(toolbar, tips, true);
    tips.hot = -1;
    return;
  }
  if (Now() - tips.shownAt >= kTooltipShowTime) {
    Hide(toolbar, tips, false);
    tips.suppressed = true;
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
  const int index = ButtonAt(state.entries, point);
  if (index != tips.hot) {
    Hide(toolbar, tips, true);
    KillTimer(toolbar, kHoverTimer);
    tips.hot = index;
    tips.suppressed = false;
    if (index >= 0) StartHover(toolbar, tips);
    return;
  }
  // Still on the same button: the wait starts again until the pointer rests.
  if (index >= 0 && !tips.shown && !tips.suppressed) StartHover(toolbar, tips);
}

void TooltipCancel(HWND toolbar, ToolbarState& state) {
  TooltipTracking& tips = state.tips;
  if (!tips.window) return;
  KillTimer(toolbar, kHoverTimer);
  Hide(toolbar, tips, false);
  tips.suppressed = true;
}

void TooltipTimer(HWND toolbar, ToolbarState& state, UINT_PTR timer) {
  if (!state.tips.window) return;
  if (timer == kHoverTimer) HoverElapsed(toolbar, state);
  else if (timer == kWatchTimer) Watch(toolbar, state);
}

}  // namespace brisvo::comctl
