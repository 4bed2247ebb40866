// Cut, Copy and Paste through the view's internal clipboard.
//
// The clipboard takes the selection from the working copy, as shown. Cut fills the hole
// with the view class's background brush in both copies and on screen. A paste waits for
// the next click and lands in both copies at the clicked point.
#include "state/availability.h"
#include "state/view_state.h"
#include "view/selection.h"

namespace {

const char kCaption[] = "Brisvo Viewer";

LONG SelectionWidth() { return view.selectionRight - view.selectionLeft; }
LONG SelectionHeight() { return view.selectionBottom - view.selectionTop; }

// A new clipboard of the selection's size replaces the old one; false, with the old one
// kept, when its bitmap cannot be made.
bool MakeClipboard(HDC windowDC) {
  HDC clipDC = CreateCompatibleDC(windowDC);
  HBITMAP clipBitmap = CreateCompatibleBitmap(windowDC, SelectionWidth(), SelectionHeight());
  if (!clipDC || !clipBitmap) {
    if (clipDC) DeleteDC(clipDC);
    if (clipBitmap) DeleteObject(clipBitmap);
    return false;
  }
  ReleaseClipboard();
  view.clipDC = clipDC;
  view.clipBitmap = clipBitmap;
  SelectObject(view.clipDC, view.clipBitmap);
  return true;
}

// Fills the selection with the background brush in the working copy, the base copy and on
// screen. The brush stays the class's; each DC gets its previous brush back.
void FillHole(HDC windowDC) {
  const LONG left = view.selectionLeft + view.horizontalPos, top = view.selectionTop + view.verticalPos;
  HDC copies[] = {view.workingDC, view.baseDC};
  for (HDC copy : copies) {
    HGDIOBJ previous = SelectObject(copy, view.scratchBrush);
    BitBlt(copy, left, top, SelectionWidth(), SelectionHeight(), nullptr, 0, 0, PATCOPY);
    SelectObject(copy, previous);
  }
  HGDIOBJ previous = SelectObject(windowDC, view.scratchBrush);
  BitBlt(windowDC, view.selectionLeft, view.selectionTop, SelectionWidth(), SelectionHeight(), nullptr, 0, 0, PATCOPY);
  SelectObject(windowDC, previous);
}

// Copy's steps; Cut runs them with cut pending set. A selection with no area copies
// nothing, and a clipboard that cannot be made leaves the picture as it was.
void CopySteps(HWND viewWindow) {
  if (SelectionWidth() <= 0 || SelectionHeight() <= 0 || !view.workingDC) {
    view.cutPending = 0;
    return;
  }
  HDC windowDC = GetDC(viewWindow);
  if (!MakeClipboard(windowDC)) {
    view.cutPending = 0;
    ReleaseDC(viewWindow, windowDC);
    MessageBoxA(viewWindow, "Not enough memory to copy the selection.", kCaption, MB_ICONWARNING);
    return;
  }
  view.scratchBrush = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(GetClassLongA(viewWindow, GCL_HBRBACKGROUND)));
  BitBlt(view.clipDC, 0, 0, SelectionWidth(), SelectionHeight(), view.workingDC,
         view.selectionLeft + view.horizontalPos, view.selectionTop + view.verticalPos, SRCCOPY);
  view.selectionState = 0;

  if (view.cutPending == 1) {
    FillHole(windowDC);
    view.cutPending = 0;
    view.modified = 1;
  } else {
    RemoveBand(windowDC);
  }
  view.scratchBrush = nullptr;  // the class keeps its brush
  view.saveBitmap = view.workingBitmap;
  ApplyGroup(GetMenu(GetParent(viewWindow)), view.toolbar, GROUP_CLIPBOARD_FILLED);
  ReleaseDC(viewWindow, windowDC);
}

}  // namespace

void CutCommand(HWND viewWindow) {
  view.cutPending = 1;
  CopySteps(viewWindow);
}

void CopyCommand(HWND viewWindow) { CopySteps(viewWindow); }

void PasteCommand(HWND) {
  view.pastePending = 1;
  view.selectionState = 0;
}

// The clipboard lands in both copies; the screen then shows the working copy there, so
// nothing appears past the picture's edge. With no picture the paste waits for one.
void PlaceClipboard(HDC windowDC, POINT point) {
  if (!view.workingDC) return;
  BITMAP clip{};
  GetObjectA(view.clipBitmap, sizeof clip, &clip);
  const LONG x = point.x + view.horizontalPos, y = point.y + view.verticalPos;
  BitBlt(view.workingDC, x, y, clip.bmWidth, clip.bmHeight, view.clipDC, 0, 0, SRCCOPY);
  BitBlt(view.baseDC, x, y, clip.bmWidth, clip.bmHeight, view.clipDC, 0, 0, SRCCOPY);
  BitBlt(windowDC, point.x, point.y, clip.bmWidth, clip.bmHeight, view.workingDC, x, y, SRCCOPY);
  view.pastePending = 0;
  view.modified = 1;
  InvalidateRect(view.frameWindow, nullptr, TRUE);
  view.saveBitmap = view.workingBitmap;
}
