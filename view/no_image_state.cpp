/*
 * Tears the picture down in layers: ReleaseLoadedFile frees only the file's block, ReleasePicture
 * adds the working, base and stretch copies, and EnterNoImageState adds the sizes, scroll bars,
 * title and available commands.
 */
#include "view/no_image_state.h"

#include "state/availability.h"
#include "state/background_brush.h"
#include "state/title_status.h"
#include "state/view_state.h"
#include "view/memory_copy.h"
#include "view/view_routines.h"

void ReleaseLoadedFile() {
  GlobalFree(view.loadedDib);
  view.loadedDib = nullptr;
  view.imageHeader = nullptr;
  view.imageBits = nullptr;
}

void ReleasePicture() {
  ReleaseLoadedFile();
  ReleaseMemoryCopy(&view.workingDC, &view.workingBitmap);
  ReleaseMemoryCopy(&view.baseDC, &view.baseBitmap);
  ReleaseMemoryCopy(&view.stretchDC, &view.stretchBitmap);
  // Save would otherwise still name the working bitmap just deleted.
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
  // The sizes are zeroed first, so the WM_SIZE this sends fits the scroll ranges to an empty view
  // before the bars are hidden.
  RefreshScrollRanges(viewWindow);
  RepaintView(viewWindow);
  ShowScrollBar(viewWindow, SB_BOTH, FALSE);

  SetTitleAndStatus(view.frameWindow, view.statusBar, " Ready....", " - Enjoy !");
  ApplyGroup(GetMenu(GetParent(viewWindow)), view.toolbar, GROUP_NO_IMAGE);
}
