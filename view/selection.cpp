// The selection drag: arming it, the press that starts it, the rubber band drawn on every
// move, and the release that fixes the rectangle.
//
// Positions are clamped to the picture (0 to the view size in working-copy coordinates),
// so a pointer dragged off the window, where the captured mouse reports negative client
// coordinates, holds the band at the picture's near edge. The corners are put in order at
// the release: a drag up or to the left marks the same rectangle as the drag the other way.
#include <algorithm>

#include "state/availability.h"
#include "state/view_state.h"
#include "view/selection.h"
#include "view/selection_geometry.h"

namespace {

void ApplySelectionGroup(HWND viewWindow, AVAILABILITY_GROUP group) {
  ApplyGroup(GetMenu(GetParent(viewWindow)), view.toolbar, group);
}

void DrawBand(HDC windowDC) {
  const RECT band = BandRect();
  view.scratchBrush = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
  HGDIOBJ previousBrush = SelectObject(windowDC, view.scratchBrush);
  view.bandRegion = CreateRectRgn(band.left, band.top, band.right, band.bottom);
  FrameRgn(windowDC, view.bandRegion, view.scratchBrush, 1, 1);
  SelectObject(windowDC, previousBrush);
  DeleteObject(view.bandRegion);
  DeleteObject(view.scratchBrush);
  view.bandRegion = nullptr;
  view.scratchBrush = nullptr;
}

void StartDrag(HWND viewWindow, POINT point) {
  // The next paint takes any band still on screen away.
  GetClientRect(viewWindow, &view.clientRect);
  InvalidateRect(viewWindow, &view.clientRect, TRUE);
  view.selectionState = 2;
  view.selectionLeft = point.x;
  view.selectionTop = point.y;
  // No band is drawn yet: the first move has nothing of an earlier drag to restore.
  view.bandRight = point.x;
  view.bandBottom = point.y;
  SetCapture(viewWindow);
  SetCursor(LoadCursorA(nullptr, IDC_CROSS));
}

}  // namespace

void RemoveBand(HDC windowDC) {
  const RECT band = BandRect();
  BitBlt(windowDC, band.left, band.top, band.right - band.left, band.bottom - band.top, view.workingDC,
         band.left + view.horizontalPos, band.top + view.verticalPos, SRCCOPY);
}

void ReleaseClipboard() {
  if (view.clipDC) DeleteDC(view.clipDC);
  if (view.clipBitmap) DeleteObject(view.clipBitmap);
  view.clipDC = nullptr;
  view.clipBitmap = nullptr;
}

void SelectionCommand(HWND viewWindow) {
  ApplySelectionGroup(viewWindow, GROUP_SELECTION_ARMED);
  ReleaseClipboard();
  view.selectionState = 1;
}

void ClickHandling(HWND viewWindow, LPARAM lParam) {
  HDC windowDC = GetDC(viewWindow);
  if (view.selectionState == 1) {
    StartDrag(viewWindow, PointInPicture(lParam));
  } else if (view.pastePending == 1 && view.clipDC) {
    PlaceClipboard(windowDC, PointFromLParam(lParam));
  } else {
    view.selectionState = 0;
  }
  ReleaseDC(viewWindow, windowDC);
}

void MouseMoveHandling(HWND viewWindow, LPARAM lParam) {
  if (view.selectionState != 2) return;
  HDC windowDC = GetDC(viewWindow);
  RemoveBand(windowDC);
  const POINT corner = PointInPicture(lParam);
  view.bandRight = corner.x;
  view.bandBottom = corner.y;
  DrawBand(windowDC);
  ReleaseDC(viewWindow, windowDC);
}

// Only the release of a drag marks a rectangle: a stray release (the press was elsewhere)
// leaves the selection as it was. The band is drawn once more on the rectangle marked, so
// that what the screen shows is the selection, whichever way the drag went.
void ButtonReleaseHandling(HWND viewWindow, LPARAM lParam) {
  if (view.selectionState == 2) {
    HDC windowDC = GetDC(viewWindow);
    RemoveBand(windowDC);
    view.selectionState = 1;
    const POINT end = PointInPicture(lParam);
    view.selectionRight = std::max(view.selectionLeft, end.x);
    view.selectionBottom = std::max(view.selectionTop, end.y);
    view.selectionLeft = std::min(view.selectionLeft, end.x);
    view.selectionTop = std::min(view.selectionTop, end.y);
    view.bandRight = view.selectionRight;
    view.bandBottom = view.selectionBottom;
    DrawBand(windowDC);
    ReleaseDC(viewWindow, windowDC);
    ReleaseCapture();
    ApplySelectionGroup(viewWindow, GROUP_SELECTION_MADE);
  }
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}
