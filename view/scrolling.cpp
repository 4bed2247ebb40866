#include "view/scrolling.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "state/view_state.h"

namespace {

// Pixels one wheel notch scrolls, whatever the picture's size.
constexpr std::int64_t kWheelNotchPixels = 40;
constexpr int kWheelDelta = 120;  // the delta of one notch

LONG& StoredPosition(int bar) { return bar == SB_VERT ? view.verticalPos : view.horizontalPos; }

// Reads the whole bar into the scroll info record and notes where it stands.
void ReadBar(HWND viewWindow, int bar) {
  view.scrollInfo.cbSize = sizeof(SCROLLINFO);
  view.scrollInfo.fMask = SIF_ALL;
  GetScrollInfo(viewWindow, bar, &view.scrollInfo);
  StoredPosition(bar) = view.scrollInfo.nPos;
}

// Asks the bar for `requested`; the bar clamps it into its range, and the client pixels
// move by the distance actually covered, leaving only the uncovered strip to paint.
void MoveBar(HWND viewWindow, int bar, std::int64_t requested) {
  const LONG stored = StoredPosition(bar);
  view.scrollInfo.cbSize = sizeof(SCROLLINFO);
  view.scrollInfo.fMask = SIF_POS;
  view.scrollInfo.nPos = static_cast<int>(std::clamp<std::int64_t>(requested, INT_MIN, INT_MAX));
  SetScrollInfo(viewWindow, bar, &view.scrollInfo, TRUE);
  GetScrollInfo(viewWindow, bar, &view.scrollInfo);
  const LONG moved = view.scrollInfo.nPos;
  if (moved == stored) return;
  StoredPosition(bar) = moved;
  if (bar == SB_VERT) {
    ScrollWindow(viewWindow, 0, stored - moved, nullptr, nullptr);
  } else {
    ScrollWindow(viewWindow, stored - moved, 0, nullptr, nullptr);
  }
  // A dragged thumb sends requests in a row: each shows before the next one.
  UpdateWindow(viewWindow);
}

}  // namespace

void ScrollHandling(HWND viewWindow, int bar, WPARAM wParam) {
  ReadBar(viewWindow, bar);
  const std::int64_t position = view.scrollInfo.nPos;
  const std::int64_t page = view.scrollInfo.nPage;
  std::int64_t requested = position;
  switch (LOWORD(wParam)) {
    case SB_LINEUP:  // SB_LINELEFT: one pixel
      requested = position - 1;
      break;
    case SB_LINEDOWN:  // SB_LINERIGHT
      requested = position + 1;
      break;
    case SB_PAGEUP:  // SB_PAGELEFT: one client extent
      requested = position - page;
      break;
    case SB_PAGEDOWN:  // SB_PAGERIGHT
      requested = position + page;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // wParam carries only 16 bits of the position; the record has all 32.
      requested = view.scrollInfo.nTrackPos;
      break;
    case SB_TOP:  // SB_LEFT: both bars go to their ends
      requested = view.scrollInfo.nMin;
      break;
    case SB_BOTTOM:  // SB_RIGHT
      requested = view.scrollInfo.nMax;
      break;
    default:  // SB_ENDSCROLL and anything unknown
      return;
  }
  MoveBar(viewWindow, bar, requested);
}

void WheelHandling(HWND viewWindow, WPARAM wParam) {
  const int bar = (LOWORD(wParam) & MK_SHIFT) ? SB_HORZ : SB_VERT;
  const int delta = static_cast<short>(HIWORD(wParam));
  // Turning away from the user shows what lies above (or to the left).
  const std::int64_t distance = -static_cast<std::int64_t>(delta) * kWheelNotchPixels / kWheelDelta;
  if (distance == 0) return;
  ReadBar(viewWindow, bar);
  MoveBar(viewWindow, bar, static_cast<std::int64_t>(view.scrollInfo.nPos) + distance);
}
