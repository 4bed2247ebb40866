// A memory DC with a new bitmap selected into it: how every copy of the picture is made.
#pragma once

#include "win32.h"

struct MEMORY_COPY {
  HDC dc;
  HBITMAP bitmap;
};

// A copy of `width` x `height` compatible with `windowDC`. A zero extent gives a DC with
// no bitmap of its own, which shows nothing. False when the bitmap or the DC cannot be
// made (the picture is too large for memory); nothing is then left held.
bool CreateMemoryCopy(HDC windowDC, LONG width, LONG height, MEMORY_COPY* copy);

// Releases the DC before its bitmap, so the bitmap is no longer selected when it goes.
void ReleaseMemoryCopy(HDC* dc, HBITMAP* bitmap);

// Puts `copy` in place of the working copy, releasing the previous one; Save then writes it.
void ReplaceWorkingCopy(const MEMORY_COPY& copy);

// Tells the user that a picture of the size asked for does not fit in memory.
void ReportNotEnoughMemory(HWND viewWindow);
