// The view's state: one record for the process, all zero at start.
#pragma once

#include <string>
#include <vector>

#include "bmpfile/file_dialogs.h"
#include "win32.h"

struct VIEW_STATE {
  // The picture three times over, each a bitmap selected into its own memory DC.
  HDC workingDC;   // the picture as shown; painting copies from it, Save writes it
  HBITMAP workingBitmap;
  HDC baseDC;      // the picture without zoom, stretch, tint or pattern
  HBITMAP baseBitmap;
  HDC clipDC;      // the internal clipboard
  HBITMAP clipBitmap;
  HDC stretchDC;   // scratch of Stretch
  HBITMAP stretchBitmap;

  // The file last loaded, owned (GlobalAlloc), and what is derived from it; released once
  // the picture is drawn into its copies.
  BYTE* loadedDib;
  BITMAPINFO* imageHeader;
  BYTE* imageBits;

  LONG imageWidth, imageHeight;  // the base copy's size
  LONG viewWidth, viewHeight;    // the working copy's size and the scroll ranges' maximum
  LONG zoomBaseWidth, zoomBaseHeight, zoomStep, zoomIn, zoomOut;
  LONG stretchWidth, stretchHeight;
  LONG barsHeldHidden;  // 1 while Stretch hides the bars: the WM_SIZE that brings sets no range
  LONG clientWidth, clientHeight;
  LONG horizontalPos, verticalPos;
  SCROLLINFO scrollInfo;

  // Selection, in client coordinates.
  LONG selectionLeft, selectionTop, selectionRight, selectionBottom;
  LONG bandRight, bandBottom;
  LONG selectionState;  // 0 off, 1 armed, 2 dragging
  LONG cutPending, pastePending;
  LONG modified;

  // Every path opened, in opening order; the file shown is entry fileIndex - 1.
  std::vector<std::string> fileList;
  LONG fileIndex;
  LONG fileCount;
  char openPath[MAX_PATH_CHARS];
  char savePath[MAX_PATH_CHARS];
  char fileTitle[MAX_PATH_CHARS];

  // Copied at load for the File Information dialog.
  DWORD infoImageSize;
  LONG infoWidth, infoHeight, infoBitCount;

  LONG backgroundRed, backgroundGreen, backgroundBlue;

  HWND viewWindow, frameWindow, statusBar, toolbar;
  HBITMAP saveBitmap;  // what Save writes: the working bitmap
  RECT clientRect;
  HBRUSH scratchBrush;
  HRGN bandRegion;
  POINT rotationPoints[3];
};

extern VIEW_STATE view;
