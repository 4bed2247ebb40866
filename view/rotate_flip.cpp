// Rotate Left, Rotate Right and Flip: the base copy, turned, is drawn into the working copy
// with one parallelogram transfer and copied back, so the turn lasts. Being drawn from the
// base copy, a tint or pattern shown before is dropped, while Negative, Cut and Paste,
// which changed the base copy too, turn with the picture.
#include "state/view_state.h"
#include "view/picture_commands.h"
#include "view/view_routines.h"

namespace {

// Where the source rectangle's upper-left, upper-right and lower-left corners go.
void SetRotationPoints(POINT upperLeft, POINT upperRight, POINT lowerLeft) {
  view.rotationPoints[0] = upperLeft;
  view.rotationPoints[1] = upperRight;
  view.rotationPoints[2] = lowerLeft;
}

// Selects `replacement` into `dc` and releases the bitmap it replaces there.
void ReplaceBitmap(HDC dc, HBITMAP* field, HBITMAP replacement) {
  SelectObject(dc, replacement);
  if (*field) DeleteObject(*field);
  *field = replacement;
}

// Both copies become W-high and H-wide. The two new bitmaps are made before anything is
// touched: when either cannot be had, the picture, its sizes and the scroll state stay as
// they were and the user is told.
void QuarterTurn(HWND viewWindow) {
  const LONG width = view.viewWidth;
  const LONG height = view.viewHeight;

  HDC windowDC = GetDC(viewWindow);
  HBITMAP turnedWorking = CreateCompatibleBitmap(windowDC, height, width);
  HBITMAP turnedBase = turnedWorking ? CreateCompatibleBitmap(windowDC, height, width) : nullptr;
  if (!turnedBase) {
    if (turnedWorking) DeleteObject(turnedWorking);
    ReleaseDC(viewWindow, windowDC);
    MessageBoxA(viewWindow, "Not enough memory to rotate the picture", "Brisvo Viewer", MB_ICONWARNING);
    return;
  }

  ReplaceBitmap(view.workingDC, &view.workingBitmap, turnedWorking);
  PlgBlt(view.workingDC, view.rotationPoints, view.baseDC, 0, 0, width, height, nullptr, 0, 0);
  ReplaceBitmap(view.baseDC, &view.baseBitmap, turnedBase);
  BitBlt(view.baseDC, 0, 0, height, width, view.workingDC, 0, 0, SRCCOPY);

  view.viewWidth = height;
  view.viewHeight = width;
  const LONG imageWidth = view.imageWidth;
  view.imageWidth = view.imageHeight;
  view.imageHeight = imageWidth;
  view.zoomBaseWidth = view.imageWidth;
  view.zoomBaseHeight = view.imageHeight;

  // The scroll bars keep their positions, clamped into the new ranges.
  RefreshScrollRanges(viewWindow);
  RepaintView(viewWindow);
  view.saveBitmap = view.workingBitmap;
  ReleaseDC(viewWindow, windowDC);
}

}  // namespace

// Not offered while zoomed or stretched: a command that arrives then changes nothing.
void RotateLeftCommand(HWND viewWindow) {
  if (!ShownAtImageSize()) return;
  const LONG width = view.viewWidth, height = view.viewHeight;
  SetRotationPoints({0, width}, {0, 0}, {height, width});
  QuarterTurn(viewWindow);
}

void RotateRightCommand(HWND viewWindow) {
  if (!ShownAtImageSize()) return;
  const LONG width = view.viewWidth, height = view.viewHeight;
  SetRotationPoints({height, 0}, {height, width}, {0, 0});
  QuarterTurn(viewWindow);
}

// Mirrored top to bottom in the bitmaps it has: no size, zoom or scroll range changes.
void FlipCommand(HWND viewWindow) {
  if (!ShownAtImageSize()) return;
  const LONG width = view.viewWidth, height = view.viewHeight;
  SetRotationPoints({0, height}, {width, height}, {0, 0});
  PlgBlt(view.workingDC, view.rotationPoints, view.baseDC, 0, 0, width, height, nullptr, 0, 0);
  BitBlt(view.baseDC, 0, 0, width, height, view.workingDC, 0, 0, SRCCOPY);
  RepaintView(viewWindow);
}
