#include "bmpfile/open_preview.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bmpfile/file_dialogs.h"
#include "bmpfile/packed_dib.h"

namespace {

constexpr int kGap = 8;             // between the list and the preview, and below the dialog's edge
constexpr int kTextHeight = 16;

// The picture the preview shows; the static control shows it but does not own it.
HBITMAP shownPicture;

void ReplaceShownPicture(HBITMAP picture) {
  if (shownPicture) DeleteObject(shownPicture);
  shownPicture = picture;
}

// A PREVIEW_SIZE square in the dialog's face colour: what the preview shows for nothing.
HBITMAP BlankPreview(HDC screen, HDC paintDC) {
  HBITMAP picture = CreateCompatibleBitmap(screen, PREVIEW_SIZE, PREVIEW_SIZE);
  if (!picture) return nullptr;
  HGDIOBJ old = SelectObject(paintDC, picture);
  const RECT all{0, 0, PREVIEW_SIZE, PREVIEW_SIZE};
  FillRect(paintDC, &all, GetSysColorBrush(COLOR_BTNFACE));
  SelectObject(paintDC, old);
  return picture;
}

// The info header's height as stored: its sign says which way the rows run. The header sits
// 14 bytes into the file's block, so it is read byte by byte, never through the struct.
LONG StoredHeight(const PACKED_DIB_VALUES& values) {
  LONG height;
  std::memcpy(&height, reinterpret_cast<const BYTE*>(values.info) + offsetof(BITMAPINFOHEADER, biHeight), sizeof height);
  return height;
}

// Draws the packed DIB into the square, scaled to fit with its proportions kept, one source
// row per preview row: a picture of any size costs one row's bitmap, never a whole copy.
void DrawSmall(HDC screen, HDC paintDC, const PACKED_DIB_VALUES& values) {
  LONG width = PREVIEW_SIZE, height = PREVIEW_SIZE;
  if (values.width >= values.height) height = static_cast<LONG>((static_cast<long long>(PREVIEW_SIZE) * values.height + values.width - 1) / values.width);
  else width = static_cast<LONG>((static_cast<long long>(PREVIEW_SIZE) * values.width + values.height - 1) / values.height);
  if (width > values.width) width = values.width;
  if (height > values.height) height = values.height;
  const int left = (PREVIEW_SIZE - width) / 2;
  const int top = (PREVIEW_SIZE - height) / 2;

  HDC rowDC = CreateCompatibleDC(screen);
  HBITMAP row = CreateCompatibleBitmap(screen, values.width, 1);
  if (rowDC && row) {
    HGDIOBJ oldRow = SelectObject(rowDC, row);
    SetStretchBltMode(paintDC, COLORONCOLOR);
    const bool topDown = !values.coreHeader && StoredHeight(values) < 0;
    for (LONG y = 0; y < height; ++y) {
      const LONG fromTop = static_cast<LONG>(static_cast<long long>(y) * values.height / height);
      // The source rectangle's lower edge, counted from the bottom in a bottom-up DIB.
      const LONG srcY = topDown ? fromTop : values.height - 1 - fromTop;
      SetDIBitsToDevice(rowDC, 0, 0, static_cast<DWORD>(values.width), 1, 0, srcY, 0,
                        static_cast<UINT>(values.height), values.bits, values.info, DIB_RGB_COLORS);
      StretchBlt(paintDC, left, top + y, width, 1, rowDC, 0, 0, values.width, 1, SRCCOPY);
    }
    SelectObject(rowDC, oldRow);
  }
  if (rowDC) DeleteDC(rowDC);
  if (row) DeleteObject(row);
}

// Shows the file the dialog points at, or nothing when it cannot be read.
void ShowPreview(HWND dialog) {
  char path[MAX_PATH_CHARS];
  BYTE* dib = nullptr;
  const LRESULT length = SendMessageA(dialog, CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path));
  if (length > 0 && length <= static_cast<LRESULT>(sizeof path)) dib = ReadBmpFile(path);

  HDC screen = GetDC(dialog);
  HDC paintDC = CreateCompatibleDC(screen);
  HBITMAP picture = paintDC ? BlankPreview(screen, paintDC) : nullptr;
  char text[64] = "";
  if (dib && picture) {
    PACKED_DIB_VALUES values;
    GetPackedDibValues(dib, &values);
    HGDIOBJ old = SelectObject(paintDC, picture);
    DrawSmall(screen, paintDC, values);
    SelectObject(paintDC, old);
    std::snprintf(text, sizeof text, "%ld x %ld, %u bits", static_cast<long>(values.width),
                  static_cast<long>(values.height), static_cast<unsigned>(values.bitCount));
  }
  std::free(dib);
  if (paintDC) DeleteDC(paintDC);
  ReleaseDC(dialog, screen);

  if (picture) {
    SendDlgItemMessageA(dialog, IDC_PREVIEW_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    ReplaceShownPicture(picture);
  }
  SetDlgItemTextA(dialog, IDC_PREVIEW_TEXT, text);
}

// Widens the dialog by a column to the right of its file list and puts the preview there.
void AddPreview(HWND dialog) {
  RECT list{}, window{}, client{};
  GetWindowRect(GetDlgItem(dialog, lst1), &list);
  POINT listTopLeft{list.left, list.top};
  ScreenToClient(dialog, &listTopLeft);
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  const int column = client.right;
  const int extra = PREVIEW_SIZE + 2 * kGap;
  MoveWindow(dialog, window.left - extra / 2, window.top, window.right - window.left + extra,
             window.bottom - window.top, TRUE);

  HINSTANCE instance = nullptr;
  CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BITMAP, column + kGap, listTopLeft.y,
                                 PREVIEW_SIZE, PREVIEW_SIZE, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PREVIEW_PICTURE)), instance, nullptr);
  CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_CENTER, column, listTopLeft.y + PREVIEW_SIZE + 4,
                  PREVIEW_SIZE + 2 * kGap, kTextHeight, dialog,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PREVIEW_TEXT)), instance, nullptr);
}

}  // namespace

UINT_PTR CALLBACK OpenPreviewHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  HWND dialog = GetParent(hook);
  switch (message) {
    case WM_INITDIALOG:
      AddPreview(dialog);
      ShowPreview(dialog);
      return TRUE;
    case WM_NOTIFY: {
      const OFNOTIFYA* notice = reinterpret_cast<const OFNOTIFYA*>(lParam);
      if (notice->hdr.code == CDN_SELCHANGE || notice->hdr.code == CDN_FOLDERCHANGE) ShowPreview(dialog);
      return TRUE;
    }
    case WM_DESTROY:
      ReplaceShownPicture(nullptr);
      return TRUE;
    default:
      return FALSE;
  }
}
