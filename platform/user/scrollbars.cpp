// Scroll-bar state: ranges, page, position, and showing or hiding a window's own bars.
//
// A position always lies within min .. max - (page - 1) (max when the page is 0); a
// position set outside is moved to the nearest end. The page is at most the range's
// count of values (max - min + 1). Setting a window bar's range or page shows it when it
// can scroll (that upper end above min) and hides it otherwise; showing or hiding takes
// room from the client area, so WM_SIZE follows at once, nested inside the caller.
#include <algorithm>
#include <cstdint>

#include "user/window.h"

namespace brisvo::user {
namespace {

void Clamp(ScrollBarState& state) {
  if (state.max < state.min) state.max = state.min;
  const std::int64_t count = static_cast<std::int64_t>(state.max) - state.min + 1;
  if (static_cast<std::int64_t>(state.page) > count) state.page = static_cast<UINT>(count);
  const int limit = std::max(ScrollLimit(state), state.min);
  state.pos = std::clamp(state.pos, state.min, limit);
  if (!state.tracking) state.trackPos = state.pos;
}

void Redraw(Window& window, int bar) {
  if (bar == SB_CTL) {
    InvalidateWindow(window, nullptr, true, false);
  } else {
    InvalidateScrollBar(window, bar);
  }
}

// A window bar's visibility changed: the client area follows (WM_SIZE inside).
void Relayout(Window& window) {
  window.nonClientDirty = true;
  UpdateClientArea(window, true);
}

bool ValidBar(int bar) { return bar == SB_HORZ || bar == SB_VERT || bar == SB_CTL; }

}  // namespace

ScrollBarState* ScrollBarOf(Window& window, int bar) {
  switch (bar) {
    case SB_HORZ: return &window.horizontal;
    case SB_VERT: return &window.vertical;
    case SB_CTL: return &window.horizontal;  // a SCROLLBAR control's own state
    default: return nullptr;
  }
}

}  // namespace brisvo::user

using namespace brisvo;
using namespace brisvo::user;

int SetScrollInfo(HWND handle, int bar, LPCSCROLLINFO info, BOOL redraw) {
  Window* window = FindWindowRecord(handle);
  if (!window || !info || !ValidBar(bar)) return 0;
  if (info->cbSize != sizeof(SCROLLINFO) && info->cbSize != sizeof(SCROLLINFO) - sizeof(int)) return 0;
  ScrollBarState& state = *ScrollBarOf(*window, bar);
  if (info->fMask & SIF_RANGE) {
    state.min = info->nMin;
    state.max = info->nMax;
  }
  if (info->fMask & SIF_PAGE) state.page = info->nPage;
  if (info->fMask & SIF_POS) state.pos = info->nPos;
  Clamp(state);
  const int position = state.pos;

  if (redraw) Redraw(*window, bar);
  if (bar != SB_CTL && (info->fMask & (SIF_RANGE | SIF_PAGE))) {
    const bool scrollable = ScrollLimit(state) > state.min;
    const bool shown = scrollable || (info->fMask & SIF_DISABLENOSCROLL);
    if (shown != state.shown) {
      state.shown = shown;
      Relayout(*window);
    }
  }
  return position;
}

BOOL GetScrollInfo(HWND handle, int bar, LPSCROLLINFO info) {
  Window* window = FindWindowRecord(handle);
  if (!window || !info || !ValidBar(bar)) return FALSE;
  const ScrollBarState& state = *ScrollBarOf(*window, bar);
  if (info->fMask & SIF_RANGE) {
    info->nMin = state.min;
    info->nMax = state.max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = state.page;
  if (info->fMask & SIF_POS) info->nPos = state.pos;
  if ((info->fMask & SIF_TRACKPOS) && info->cbSize >= sizeof(SCROLLINFO))
    info->nTrackPos = state.tracking ? state.trackPos : state.pos;
  return TRUE;
}

BOOL ShowScrollBar(HWND handle, int bar, BOOL show) {
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  if (bar == SB_CTL) {
    ShowWindow(handle, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  if (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH) return FALSE;
  bool changed = false;
  if (bar == SB_HORZ || bar == SB_BOTH) {
    changed |= window->horizontal.shown != (show != FALSE);
    window->horizontal.shown = show != FALSE;
  }
  if (bar == SB_VERT || bar == SB_BOTH) {
    changed |= window->vertical.shown != (show != FALSE);
    window->vertical.shown = show != FALSE;
  }
  if (changed) Relayout(*window);
  return TRUE;
}

int SetScrollPos(HWND handle, int bar, int pos, BOOL redraw) {
  Window* window = FindWindowRecord(handle);
  if (!window || !ValidBar(bar)) return 0;
  const int previous = ScrollBarOf(*window, bar)->pos;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(handle, bar, &info, redraw);
  return previous;
}

int GetScrollPos(HWND handle, int bar) {
  Window* window = FindWindowRecord(handle);
  if (!window || !ValidBar(bar)) return 0;
  return ScrollBarOf(*window, bar)->pos;
}

BOOL SetScrollRange(HWND handle, int bar, int min, int max, BOOL redraw) {
  Window* window = FindWindowRecord(handle);
  if (!window || !ValidBar(bar)) return FALSE;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, min, max, 0, 0, 0};
  SetScrollInfo(handle, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND handle, int bar, LPINT min, LPINT max) {
  Window* window = FindWindowRecord(handle);
  if (!window || !ValidBar(bar) || !min || !max) return FALSE;
  const ScrollBarState& state = *ScrollBarOf(*window, bar);
  *min = state.min;
  *max = state.max;
  return TRUE;
}
