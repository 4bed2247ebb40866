// Zoom More, Zoom Less, Actual Size and Stretch. Each builds its new working copy before it
// changes anything else: a copy too large for memory is reported and leaves the picture, the
// sizes, the zoom state and the enabled commands as they were.
#include "view/zoom.h"

#include "state/availability.h"
#include "state/view_state.h"
#include "view/memory_copy.h"
#include "view/view_routines.h"

namespace {

constexpr LONG kZoomStep = 50;

// Stretch fills the screen less the room of the frame's border, menu, toolbar and status bar.
constexpr int kStretchWidthMargin = 15;
constexpr int kStretchHeightMargin = 135;

void ApplyToView(HWND viewWindow, AVAILABILITY_GROUP group) {
  ApplyGroup(GetMenu(GetParent(viewWindow)), view.toolbar, group);
}

// The zoom state a zoom command is about to put in force.
struct ZOOM_STATE {
  LONG baseWidth, baseHeight, step;
};

ZOOM_STATE CurrentZoom() { return ZOOM_STATE{view.zoomBaseWidth, view.zoomBaseHeight, view.zoomStep}; }

// A change of direction folds the step into the base, so every step moves by exactly 50.
ZOOM_STATE NextZoom(LONG direction, LONG foldFlag) {
  ZOOM_STATE zoom = CurrentZoom();
  if (foldFlag) {
    zoom.baseWidth += zoom.step;
    zoom.baseHeight += zoom.step;
    zoom.step = direction * kZoomStep;
  } else {
    zoom.step += direction * kZoomStep;
  }
  return zoom;
}

// The base copy scaled onto a new working copy of the zoomed size; then the view follows it.
bool ShowZoomed(HWND viewWindow, const ZOOM_STATE& zoom) {
  const LONG width = zoom.baseWidth + zoom.step;
  const LONG height = zoom.baseHeight + zoom.step;
  HDC windowDC = GetDC(viewWindow);
  MEMORY_COPY zoomed;
  if (!CreateMemoryCopy(windowDC, width, height, &zoomed)) {
    ReleaseDC(viewWindow, windowDC);
    ReportNotEnoughMemory(viewWindow);
    return false;
  }
  StretchBlt(zoomed.dc, 0, 0, width, height, view.baseDC, 0, 0, view.imageWidth, view.imageHeight, SRCCOPY);

  ApplyToView(viewWindow, GROUP_ZOOM);
  view.zoomBaseWidth = zoom.baseWidth;
  view.zoomBaseHeight = zoom.baseHeight;
  view.zoomStep = zoom.step;
  ReplaceWorkingCopy(zoomed);
  // The positions stay; the bars clamp them into the new ranges.
  view.viewWidth = width;
  view.viewHeight = height;
  RefreshScrollRanges(viewWindow);
  RepaintView(viewWindow);
  ReleaseDC(viewWindow, windowDC);
  return true;
}

}  // namespace

void ZoomMoreCommand(HWND viewWindow) {
  if (!view.baseDC) return;  // no picture to zoom
  if (!ShowZoomed(viewWindow, NextZoom(+1, view.zoomOut))) return;
  view.zoomIn = 1;
  view.zoomOut = 0;
}

void ZoomLessCommand(HWND viewWindow) {
  if (!view.baseDC) return;
  // Refused below 50 pixels, silently; the zoom group is applied all the same.
  const ZOOM_STATE zoom = CurrentZoom();
  if (zoom.baseWidth + zoom.step < kZoomStep || zoom.baseHeight + zoom.step < kZoomStep) {
    ApplyToView(viewWindow, GROUP_ZOOM);
    return;
  }
  if (!ShowZoomed(viewWindow, NextZoom(-1, view.zoomIn))) return;
  view.zoomOut = 1;
  view.zoomIn = 0;
}

void ActualSizeCommand(HWND viewWindow) {
  if (!view.baseDC) return;
  HDC windowDC = GetDC(viewWindow);
  MEMORY_COPY actual;
  if (!CreateMemoryCopy(windowDC, view.imageWidth, view.imageHeight, &actual)) {
    ReleaseDC(viewWindow, windowDC);
    ReportNotEnoughMemory(viewWindow);
    return;
  }
  BitBlt(actual.dc, 0, 0, view.imageWidth, view.imageHeight, view.baseDC, 0, 0, SRCCOPY);

  ApplyToView(viewWindow, GROUP_IMAGE);
  view.viewWidth = view.imageWidth;
  view.viewHeight = view.imageHeight;
  RefreshScrollRanges(viewWindow);
  ReplaceWorkingCopy(actual);
  RepaintView(viewWindow);
  // The direction flags stay: the next zoom still folds its step if it turns back.
  view.zoomBaseWidth = view.imageWidth;
  view.zoomBaseHeight = view.imageHeight;
  view.zoomStep = 0;
  ReleaseDC(viewWindow, windowDC);
}

void StretchCommand(HWND viewWindow) {
  if (!view.workingDC) return;
  HDC windowDC = GetDC(viewWindow);
  const LONG width = GetSystemMetrics(SM_CXSCREEN) - kStretchWidthMargin;
  const LONG height = GetSystemMetrics(SM_CYSCREEN) - kStretchHeightMargin;

  // The picture as shown, tint or pattern included, scaled onto the scratch copy, then
  // copied unscaled onto the new working copy.
  MEMORY_COPY stretched, working;
  bool made = CreateMemoryCopy(windowDC, width, height, &stretched);
  if (made) {
    view.stretchDC = stretched.dc;
    view.stretchBitmap = stretched.bitmap;
    made = CreateMemoryCopy(windowDC, width, height, &working);
  }
  if (!made) {
    ReleaseMemoryCopy(&view.stretchDC, &view.stretchBitmap);
    ReleaseDC(viewWindow, windowDC);
    ReportNotEnoughMemory(viewWindow);
    return;
  }
  StretchBlt(view.stretchDC, 0, 0, width, height, view.workingDC, 0, 0, view.imageWidth, view.imageHeight, SRCCOPY);
  BitBlt(working.dc, 0, 0, width, height, view.stretchDC, 0, 0, SRCCOPY);

  ApplyToView(viewWindow, GROUP_ZOOM);
  view.barsHeldHidden = 1;
  ShowScrollBar(viewWindow, SB_BOTH, FALSE);
  view.barsHeldHidden = 0;
  GetClientRect(viewWindow, &view.clientRect);
  const RECT client = view.clientRect;
  view.stretchWidth = width;
  view.stretchHeight = height;
  view.viewWidth = width;
  view.viewHeight = height;
  ReplaceWorkingCopy(working);

  // The ranges follow the new size; the refresh may show the bars, which Stretch hides again.
  SendMessageA(viewWindow, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
  RepaintView(viewWindow);
  view.barsHeldHidden = 1;
  ShowScrollBar(viewWindow, SB_BOTH, FALSE);
  view.barsHeldHidden = 0;

  ReleaseMemoryCopy(&view.stretchDC, &view.stretchBitmap);
  RepaintView(viewWindow);
  ReleaseDC(viewWindow, windowDC);
}
