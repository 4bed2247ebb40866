// The load step: a BMP file read whole, drawn into the working copy and copied to the base copy.
#include <cstring>

#include "bmpfile/packed_dib.h"
#include "state/availability.h"
#include "state/background_brush.h"
#include "state/title_status.h"
#include "state/view_state.h"
#include "view/file_commands.h"
#include "view/no_image_state.h"
#include "view/view_routines.h"
#include "view/wait_cursor.h"

namespace {

// The file's name without its folder.
const char* NameWithoutFolder(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* backslash = std::strrchr(path, '\\');
  const char* last = slash > backslash ? slash : backslash;
  return last ? last + 1 : path;
}

void CopyName(char* buffer, const char* name) {
  const std::size_t length = strnlen(name, MAX_PATH_CHARS - 1);
  std::memcpy(buffer, name, length);
  buffer[length] = '\0';
}

// Both bars back to the picture's top-left corner; painting reads the bars' positions.
void ScrollToOrigin(HWND viewWindow) {
  view.horizontalPos = 0;
  view.verticalPos = 0;
  view.scrollInfo.cbSize = sizeof(SCROLLINFO);
  view.scrollInfo.fMask = SIF_POS;
  view.scrollInfo.nPos = 0;
  SetScrollInfo(viewWindow, SB_VERT, &view.scrollInfo, TRUE);
  SetScrollInfo(viewWindow, SB_HORZ, &view.scrollInfo, TRUE);
}

// Working and base copies at the image's size, the DIB drawn into the first and copied to
// the second. The file's block is released as soon as the picture is drawn: its bytes would
// only double the picture's memory, and the base copy, first written by the copy, can take
// the memory the block leaves. False when a bitmap cannot be made (too large for memory) or
// the DIB cannot be drawn; what was made is then left in the record for the caller to release.
bool BuildCopies(HDC windowDC) {
  view.workingBitmap = CreateCompatibleBitmap(windowDC, view.imageWidth, view.imageHeight);
  if (!view.workingBitmap) return false;
  view.baseBitmap = CreateCompatibleBitmap(windowDC, view.imageWidth, view.imageHeight);
  if (!view.baseBitmap) return false;
  view.workingDC = CreateCompatibleDC(windowDC);
  view.baseDC = CreateCompatibleDC(windowDC);
  if (!view.workingDC || !view.baseDC) return false;
  SelectObject(view.workingDC, view.workingBitmap);
  SelectObject(view.baseDC, view.baseBitmap);

  const int lines = SetDIBitsToDevice(view.workingDC, 0, 0, view.imageWidth, view.imageHeight, 0, 0, 0,
                                      view.imageHeight, view.imageBits, view.imageHeader, DIB_RGB_COLORS);
  ReleaseLoadedFile();
  if (lines == 0) return false;
  BitBlt(view.baseDC, 0, 0, view.imageWidth, view.imageHeight, view.workingDC, 0, 0, SRCCOPY);
  return true;
}

}  // namespace

int LoadStep(HWND viewWindow, LPCSTR path) {
  HDC windowDC = GetDC(viewWindow);

  // The file's block is gone once a picture is drawn; the copies say one is shown.
  if (view.workingBitmap) {
    RebuildBackgroundBrush(viewWindow);
    RepaintView(viewWindow);
  }
  ReleasePicture();

  ShowWaitCursor();
  BYTE* dib = ReadBmpFile(path);
  bool shown = false;
  if (dib) {
    PACKED_DIB_VALUES values;
    GetPackedDibValues(dib, &values);
    view.loadedDib = dib;
    view.imageHeader = values.info;
    view.imageBits = values.bits;
    view.imageWidth = values.width;
    view.imageHeight = values.height;
    view.infoImageSize = values.imageSize;
    view.infoWidth = values.width;
    view.infoHeight = values.height;
    view.infoBitCount = values.bitCount;
    view.zoomBaseWidth = values.width;
    view.zoomBaseHeight = values.height;
    shown = BuildCopies(windowDC);
    ReleaseLoadedFile();  // when a copy could not be made
  }
  ShowArrowCursor();

  if (!shown) {
    ReleaseDC(viewWindow, windowDC);
    EnterNoImageState(viewWindow);
    return 0;
  }

  // The title names the file now shown, whether it came from the open dialog or the list.
  CopyName(view.fileTitle, NameWithoutFolder(path));
  SetTitleAndStatus(view.frameWindow, view.statusBar, path, view.fileTitle);

  view.viewWidth = view.imageWidth;
  view.viewHeight = view.imageHeight;
  ScrollToOrigin(viewWindow);
  RepaintView(viewWindow);
  ReleaseDC(viewWindow, windowDC);

  view.saveBitmap = view.workingBitmap;
  view.zoomStep = 0;
  ApplyGroup(GetMenu(GetParent(viewWindow)), view.toolbar, GROUP_IMAGE);
  return 1;
}
