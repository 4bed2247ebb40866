// Drawing calls: device contexts, bitmaps, brushes, regions, raster operations, DIBs, text.
#pragma once

#include "win32/types.h"

// ---- Bitmap records and the DIB format ----
#pragma pack(push, 2)
struct BITMAPFILEHEADER {
  // BMP file header. pack(2) puts bfSize at offset 2 instead of 4, so the record is 2+4+2+2+4 = 14
  // bytes, the same as the header in the file, as the assertion below checks. bfOffBits is the
  // byte offset of the pixel rows from the start of the file.
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

// The older header form, with 16-bit dimensions. The two forms are told apart by their first
// DWORD, bcSize or biSize, which holds the header's own length: 12 here, 40 for BITMAPINFOHEADER.
struct BITMAPCOREHEADER {
  DWORD bcSize;
  WORD bcWidth;
  WORD bcHeight;
  WORD bcPlanes;
  WORD bcBitCount;
};
static_assert(sizeof(BITMAPCOREHEADER) == 12);

// A positive biHeight means the rows run bottom-up and a negative one top-down. Each row is padded
// to a multiple of 4 bytes, so a 24-bit row of 10 pixels takes 30 bytes, rounded up to 32.
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;

// Colour table entries are stored blue first, the reverse of a COLORREF from RGB(), whose lowest
// byte is red.
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct RGBTRIPLE {
  BYTE rgbtBlue;
  BYTE rgbtGreen;
  BYTE rgbtRed;
};

// bmiColors is declared with one entry, but the colour table after the header has as many entries
// as the format uses, so the record must be allocated with room for all of them.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
typedef BITMAPINFO* LPBITMAPINFO;

// The 24-byte record GetObjectA fills for a bitmap.
struct BITMAP {
  // bmWidthBytes is the length of each row in bytes, padding included.
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

// Values for biCompression. BI_BITFIELDS puts three DWORD masks after the header in place of a
// colour table.
#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#define BI_JPEG 4
#define BI_PNG 5
#define BI_ALPHABITFIELDS 6

// The usage argument of the DIB calls says whether bmiColors holds RGBQUAD colours or WORD indexes
// into the selected palette.
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

// ---- Raster operations ----
#define SRCCOPY 0x00CC0020u
// Codes for BitBlt, PatBlt and StretchBlt. PATCOPY, PATINVERT, DSTINVERT, BLACKNESS and WHITENESS
// read no source, so PatBlt can take them.
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define PATCOPY 0x00F00021u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define MERGECOPY 0x00C000CAu
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// Modes for SetStretchBltMode. COLORONCOLOR drops the rows and columns a shrink removes instead of
// combining them, which keeps colour pictures from darkening or lightening.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3

// ---- Brushes and stock objects ----
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Indexes for GetStockObject. Brushes, pens and fonts share one index space, so the result must be
// cast to the matching handle type. Stock objects need no DeleteObject.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

// SetBkMode values: TRANSPARENT leaves the background under text and hatch gaps as it is, while
// OPAQUE fills it with the background colour.
#define TRANSPARENT 1
#define OPAQUE 2

#define PS_SOLID 0

// The failure value of the colour calls. RGB() never sets the top byte, so no real colour equals
// it.
#define CLR_INVALID 0xFFFFFFFFu
// SelectObject's error result has all bits set, which keeps it distinct from a null handle.
#define HGDI_ERROR ((HGDIOBJ)(LONG_PTR)-1)

// ---- DrawTextA formats ----
#define DT_TOP 0x00000000u
// DT_TOP and DT_LEFT are zero, so they are the defaults and cannot be detected with a bit test.
#define DT_LEFT 0x00000000u
#define DT_CENTER 0x00000001u
#define DT_RIGHT 0x00000002u
// DT_VCENTER and DT_BOTTOM take effect only together with DT_SINGLELINE.
#define DT_VCENTER 0x00000004u
#define DT_BOTTOM 0x00000008u
#define DT_SINGLELINE 0x00000020u
// DT_CALCRECT draws nothing: it adjusts rect to fit the text and returns the text's height.
#define DT_CALCRECT 0x00000400u
// DT_NOPREFIX shows '&' as it is instead of underlining the character after it.
#define DT_NOPREFIX 0x00000800u

// ---- Device contexts and objects ----
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
HGDIOBJ GetStockObject(int index);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
int GetDeviceCaps(HDC dc, int index);

// Object kinds for GetCurrentObject, which returns the object of that kind now selected into the
// DC.
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_FONT 6
#define OBJ_BITMAP 7

// Indexes for GetDeviceCaps. LOGPIXELSX and LOGPIXELSY give pixels per logical inch.
#define BITSPIXEL 12
#define PLANES 14
#define HORZRES 8
#define VERTRES 10
#define LOGPIXELSX 88
#define LOGPIXELSY 90

HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreateHatchBrush(int style, COLORREF colour);
HPEN CreatePen(int style, int width, COLORREF colour);

COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF colour);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);

// ---- Transfers ----
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop);
// points holds three corners: where the source's upper-left, upper-right and lower-left corners
// land. The fourth corner follows from them, which makes the target a parallelogram.
BOOL PlgBlt(HDC dst, const POINT* points, HDC src, int srcX, int srcY, int width, int height, HBITMAP mask,
            int maskX, int maskY);
// startScan and scanLines count rows from the bottom of a bottom-up DIB. The result is the number
// of rows set.
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);
// When bits is null, only the header in info is filled in, which gives the sizes before a buffer
// is allocated.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, LPVOID bits, LPBITMAPINFO info,
              UINT usage);

// ---- Filling, lines, regions ----
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC dc, int x, int y);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// width and height are the thickness of the frame's vertical and horizontal strokes.
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);

// ---- Text ----
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
// count is a byte count, so the text need not end in a NUL.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
