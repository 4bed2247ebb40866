#include "view/no_image_state.h"

#include "shell/availability.h"
#include "shell/title_status.h"
#include "view/view_routines.h"
#include "view/view_state.h"

namespace {

// A DC goes before its bitmap, so the bitmap is no longer selected when it is deleted.
void ReleaseCopy(HDC* dc, HBITMAP* bitmap) {
  if (*dc) DeleteDC(*dc);
  if (*bitmap) DeleteObject(*bitmap);
  *dc = nullptr;
  *bitmap = nullptr;
}

}  // namespace

void ReleaseLoadedFile() {
  GlobalFree(view.loadedDib);
  view.loadedDib = nullptr;
  view.imageHeader = nullptr;
  view.imageBits = nullptr;
}

void ReleasePicture() {
  ReleaseLoadedFile();
  ReleaseCopy(&view.workingDC, &view.workingBitmap);
  ReleaseCopy(&view.baseDC, &view.baseBitmap);
  ReleaseCopy(&view.stretchDC, &view.stretchBitmap);
  view.saveBitmap = nullptr;
}

void EnterNoImageState(HWND viewWindow) {
  ReleasePicture();

  RebuildBackgroundBrush(viewWindow);
  RepaintView(viewWindow);

  view.imageWidth = 0;
  view.imageHeight = 0;
  view.zoomBaseWidth = 0;
  view.zoomBaseHeight = 0;
  view.viewWidth = 0;
  view.viewHeight = 0;
  view.infoImageSize = 0;
  view.infoWidth = 0;
  view.infoHeight = 0;
  view.infoBitCount = 0;
  RefreshScrollRanges(viewWindow);
  RepaintView(viewWindow);
  ShowScrollBar(viewWindow, SB_BOTH, FALSE);

  SetTitleAndStatus(view.frameWindow, view.statusBar, " Ready....", " - Enjoy !");
  ApplyGroup(GetMenu(GetParent(viewWindow)), view.toolbar, GROUP_NO_IMAGE);
}
