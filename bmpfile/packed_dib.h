// BMP files: reading a whole file into a packed DIB, and writing a device bitmap as a file.
#pragma once

#include "win32.h"

// A packed DIB is a whole BMP file's bytes in one fixed global block (GlobalAlloc), file
// header first.
// Its derived values, the same for every caller.
struct PACKED_DIB_VALUES {
  BITMAPINFO* info;   // block + 14
  BYTE* bits;         // block + bfOffBits
  LONG width;         // core: 16-bit width; otherwise biWidth as stored
  LONG height;        // core: 16-bit height; otherwise |biHeight|
  WORD bitCount;
  DWORD imageSize;    // biSizeImage; for a core header, the rows' byte count
  BOOL coreHeader;
};

// Reads the file at `path` into a new packed DIB (release with GlobalFree), or null when the
// file cannot be opened, read or accepted. Nothing is reported to the user here.
BYTE* ReadBmpFile(LPCSTR path);

// Fills `values` from an accepted packed DIB.
void GetPackedDibValues(BYTE* dib, PACKED_DIB_VALUES* values);

// Whether the info header, masks, colour table and pixel data of the `size`-byte block
// all lie inside it, with sizes that do not overflow.
BOOL PackedDibFitsBlock(const BYTE* block, DWORD size);

// An info header block (LocalAlloc, LPTR) describing `bitmap` as an uncompressed DIB, or null.
BITMAPINFOHEADER* MakeInfoHeader(HBITMAP bitmap);

// Writes `bitmap` to `path` through the info header block; 1 on success, 0 on failure.
// The file is written whole beside the target and then put in its place, so a failed
// save leaves whatever file was there untouched. Saving through a symbolic link saves the
// file it names; the file keeps its mode, owner, group and other names; a file the user
// may not write is refused.
int WriteBmpFile(LPCSTR path, BITMAPINFOHEADER* infoHeader, HBITMAP bitmap, HDC dc);
