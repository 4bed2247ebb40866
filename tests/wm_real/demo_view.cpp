// The demo's view: a large picture of coloured, numbered tiles behind two scroll bars.
#include "wm_real/demo.h"

namespace {

// The picture's full size in pixels, which the bars' ranges cover.
#define PICTURE_WIDTH (DEMO_COLUMNS * DEMO_TILE)
#define PICTURE_HEIGHT (DEMO_ROWS * DEMO_TILE)

const COLORREF kTileColours[] = {
    RGB(255, 224, 160), RGB(160, 208, 255), RGB(192, 240, 176), RGB(255, 176, 176),
    RGB(224, 192, 255), RGB(255, 255, 176), RGB(176, 240, 240),
};
#define TILE_COLOURS ((int)(sizeof kTileColours / sizeof kTileColours[0]))

void PaintTile(HDC dc, int column, int row, const RECT* tile) {
  // Neighbours in a row differ by 3 colour steps, in a column by 2; column 2, row 1 gives (6 + 2)
  // % 7 = 1, the second colour.
  HBRUSH brush = CreateSolidBrush(kTileColours[(column * 3 + row * 2) % TILE_COLOURS]);
  FillRect(dc, tile, brush);
  DeleteObject(brush);
  // A dark line on the tile's right and bottom edges keeps the grid readable.
  RECT edge = {tile->right - 1, tile->top, tile->right, tile->bottom};
  FillRect(dc, &edge, (HBRUSH)GetStockObject(GRAY_BRUSH));
  edge = RECT{tile->left, tile->bottom - 1, tile->right, tile->bottom};
  FillRect(dc, &edge, (HBRUSH)GetStockObject(GRAY_BRUSH));
  // Only tiles where column + row is even get a label, a checkerboard of labels.
  if ((column + row) % 2 == 0) {
    char label[16];
    wsprintfA(label, "%d,%d", column, row);
    RECT text = *tile;
    DrawTextA(dc, label, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void PaintView(HWND view) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(view, &paint);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // Only the tiles the update region touches.
  const RECT& area = paint.rcPaint;
  // The first tile the region touches: were DEMO_TILE 40, a region starting at x 0 with scrollX
  // 100 starts at column 2.
  int firstColumn = (area.left + demo.scrollX) / DEMO_TILE;
  int firstRow = (area.top + demo.scrollY) / DEMO_TILE;
  for (int row = firstRow; row < DEMO_ROWS; ++row) {
    const int top = row * DEMO_TILE - demo.scrollY;
    // Rows and columns stop at the picture's edge or once a tile begins past the region.
    if (top >= area.bottom) break;
    for (int column = firstColumn; column < DEMO_COLUMNS; ++column) {
      const int left = column * DEMO_TILE - demo.scrollX;
      if (left >= area.right) break;
      RECT tile = {left, top, left + DEMO_TILE, top + DEMO_TILE};
      PaintTile(dc, column, row, &tile);
    }
  }
  EndPaint(view, &paint);
}

void SetBar(HWND view, int bar, int picture, int page, int* position) {
  // The range runs 0 to picture - 1 with the client size as page; SetScrollInfo clamps the
  // position, and reading it back keeps the stored offset in step when a resize shrinks the range.
  SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, picture - 1, (UINT)page, *position, 0};
  SetScrollInfo(view, bar, &info, TRUE);
  *position = GetScrollPos(view, bar);
}

void SizeView(HWND view) {
  RECT client;
  GetClientRect(view, &client);
  // The client origin is 0, so right and bottom are the width and height.
  SetBar(view, SB_HORZ, PICTURE_WIDTH, client.right, &demo.scrollX);
  SetBar(view, SB_VERT, PICTURE_HEIGHT, client.bottom, &demo.scrollY);
}

// The position a scroll request asks for, kept inside the bar's range.
int RequestedPosition(HWND view, int bar, int code, int current) {
  SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(view, bar, &info);
  int position = current;
  switch (code) {
    case SB_LINEUP: position -= DEMO_LINE; break;
    case SB_LINEDOWN: position += DEMO_LINE; break;
    case SB_PAGEUP: position -= (int)info.nPage; break;
    case SB_PAGEDOWN: position += (int)info.nPage; break;
    case SB_THUMBTRACK:
    // nTrackPos is where the thumb is being dragged, filled by the SIF_ALL request.
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: break;
  }
  // The largest position that still fills a page: a picture of 1000 with page 300 gives nMax 999
  // and last 700.
  const int last = info.nMax - (int)info.nPage + 1;
  if (position > last) position = last;
  // Checked after the upper clamp, so when the page exceeds the picture and last goes negative,
  // the position ends at nMin.
  if (position < info.nMin) position = info.nMin;
  return position;
}

void ScrollView(HWND view, int bar, int code) {
  int* current = bar == SB_HORZ ? &demo.scrollX : &demo.scrollY;
  const int position = RequestedPosition(view, bar, code, *current);
  // An unchanged position needs no scroll or repaint.
  if (position == *current) return;
  // Old minus new: scrolling down by 10 gives -10, moving the content up 10 pixels.
  const int delta = *current - position;
  *current = position;
  SetScrollPos(view, bar, position, TRUE);
  // ScrollWindow moves the pixels already shown and invalidates the exposed strip; UpdateWindow
  // then has PaintView fill it at once.
  ScrollWindow(view, bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, nullptr, nullptr);
  UpdateWindow(view);
}

}  // namespace

// WM_SIZE resets both bars' ranges and pages for the new client size.
LRESULT CALLBACK DemoViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      SizeView(view);
      return 0;
    case WM_PAINT:
      PaintView(view);
      return 0;
    case WM_HSCROLL:
      ScrollView(view, SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_VSCROLL:
      ScrollView(view, SB_VERT, LOWORD(wParam));
      return 0;
    default:
      return DefWindowProcA(view, message, wParam, lParam);
  }
}
