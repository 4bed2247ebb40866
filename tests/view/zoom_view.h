// Helpers of the zoom and scrolling suites: what the view shows against its working copy.
#pragma once

#include <string>

#include "viewer_fixture.h"

namespace view_fixture {

struct ViewSize {
  LONG width, height;
  bool operator==(const ViewSize&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ViewSize& size) {
  return out << size.width << " x " << size.height;
}

inline ViewSize ShownSize() { return ViewSize{view.viewWidth, view.viewHeight}; }

// The working bitmap's size, or -1 x -1 when there is none (an empty extent has none).
inline ViewSize WorkingBitmapSize() {
  brisvo::gdi::Bitmap* bitmap = brisvo::gdi::FindBitmap(view.workingBitmap);
  return bitmap ? ViewSize{bitmap->width, bitmap->height} : ViewSize{-1, -1};
}

inline Pixel WorkingPixel(int x, int y) {
  brisvo::gdi::Bitmap* bitmap = brisvo::gdi::FindBitmap(view.workingBitmap);
  return bitmap->Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap->width) + x];
}

// A scroll bar's whole record: its range maximum is the view's extent.
inline SCROLLINFO ScrollInfoOf(int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(view.viewWindow, bar, &info);
  return info;
}
inline LONG ScrollMaximum(int bar) { return ScrollInfoOf(bar).nMax; }
inline LONG ScrollPosition(int bar) { return ScrollInfoOf(bar).nPos; }

inline bool BarShown(int bar) {
  const brisvo::user::Window* record = brisvo::user::FindWindowRecord(view.viewWindow);
  return bar == SB_VERT ? record->vertical.shown : record->horizontal.shown;
}

// How many client pixels differ from the working copy shown from (left, top); client pixels
// past the copy must show `background`.
inline int ScreenMismatchesAt(const brisvo::display::HeadlessDisplay& screen, LONG left, LONG top,
                              Pixel background = 0) {
  brisvo::gdi::Bitmap* bitmap = brisvo::gdi::FindBitmap(view.workingBitmap);
  const LONG width = bitmap ? bitmap->width : 0;
  const LONG height = bitmap ? bitmap->height : 0;
  POINT origin{0, 0};
  ClientToScreen(view.viewWindow, &origin);
  RECT client;
  GetClientRect(view.viewWindow, &client);
  return brisvo::test::CountMismatches(screen.Snapshot(), origin, client.right, client.bottom, [&](int x, int y) {
    const LONG sx = left + x, sy = top + y;
    return sx < width && sy < height ? WorkingPixel(sx, sy) : background;
  });
}

// The same at the offset the bars stand at.
inline int ScreenMismatches(const brisvo::display::HeadlessDisplay& screen, Pixel background = 0) {
  return ScreenMismatchesAt(screen, GetScrollPos(view.viewWindow, SB_HORZ), GetScrollPos(view.viewWindow, SB_VERT),
                            background);
}

inline int ToolbarPosition(int id) {
  switch (id) {
    case IDM_ZOOM_MORE: return 16;
    case IDM_ZOOM_LESS: return 17;
    case IDM_STRETCH: return 24;
    case IDM_ACTUAL_SIZE: return 25;
    default: return -1;
  }
}

inline POINT ToolbarButtonCentre(int id) {
  RECT r{};
  SendMessageA(view.toolbar, TB_GETITEMRECT, static_cast<WPARAM>(ToolbarPosition(id)), reinterpret_cast<LPARAM>(&r));
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(view.toolbar, &p);
  return p;
}

inline bool MenuOn(int id) {
  return (GetMenuState(GetMenu(view.frameWindow), static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) == 0;
}

inline bool ButtonOn(int id) { return SendMessageA(view.toolbar, TB_ISBUTTONENABLED, static_cast<WPARAM>(id), 0) != 0; }

}  // namespace view_fixture
