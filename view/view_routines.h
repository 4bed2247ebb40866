// Routines every view command shares.
#pragma once

#include "win32.h"

// Sends the view its own WM_SIZE with its client size, so the scroll ranges follow the view size.
void RefreshScrollRanges(HWND viewWindow);

// Invalidates the whole client area with erasing.
void RepaintView(HWND viewWindow);

// Whether the working copy has the image's own size (no zoom or stretch in force). The turns,
// the tints and the patterns work on the picture only then: their rectangles are the base
// copy's, and at another size they would turn or mask the wrong pixels into the copies.
bool ShownAtImageSize();
