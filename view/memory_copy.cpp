/*
 * Makes, releases and swaps the DC and bitmap pairs that hold each copy of the picture;
 * ReplaceWorkingCopy takes a pair made by CreateMemoryCopy and frees the old working pair through
 * ReleaseMemoryCopy.
 */
#include "view/memory_copy.h"

#include "state/view_state.h"

bool CreateMemoryCopy(HDC windowDC, LONG width, LONG height, MEMORY_COPY* copy) {
  // Both fields start null, so a failure returns with nothing for the caller to release.
  copy->dc = nullptr;
  copy->bitmap = nullptr;
  if (width > 0 && height > 0) {
    copy->bitmap = CreateCompatibleBitmap(windowDC, width, height);
    if (!copy->bitmap) return false;
  }
  copy->dc = CreateCompatibleDC(windowDC);
  if (!copy->dc) {
    if (copy->bitmap) DeleteObject(copy->bitmap);
    copy->bitmap = nullptr;
    return false;
  }
  if (copy->bitmap) SelectObject(copy->dc, copy->bitmap);
  return true;
}

void ReleaseMemoryCopy(HDC* dc, HBITMAP* bitmap) {
  if (*dc) DeleteDC(*dc);
  if (*bitmap) DeleteObject(*bitmap);
  *dc = nullptr;
  *bitmap = nullptr;
}

void ReplaceWorkingCopy(const MEMORY_COPY& copy) {
  ReleaseMemoryCopy(&view.workingDC, &view.workingBitmap);
  view.workingDC = copy.dc;
  view.workingBitmap = copy.bitmap;
  // Save writes saveBitmap, so it must follow the new bitmap rather than name the one just
  // deleted.
  view.saveBitmap = view.workingBitmap;
}

void ReportNotEnoughMemory(HWND viewWindow) {
  MessageBoxA(viewWindow, "Not enough memory to show the picture at this size", "Brisvo Viewer", MB_ICONWARNING);
}
