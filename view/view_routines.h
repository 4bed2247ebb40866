// Routines every view command shares.
#pragma once

#include "win32.h"

// Sends the view its own WM_SIZE with its client size, so the scroll ranges follow the view size.
void RefreshScrollRanges(HWND viewWindow);

// Invalidates the whole client area with erasing.
void RepaintView(HWND viewWindow);
