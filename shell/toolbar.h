// The frame's toolbar and the text of its tooltips.
#pragma once

#include "win32.h"

// Creates the toolbar along the top of `frame`; its handle, or null.
HWND CreateFrameToolbar(HWND frame);

// Answers the frame's WM_NOTIFY: a tooltip asking for its text gets the string numbered
// like its button's command. Other notifications are left alone. Always 0.
LRESULT TooltipTextHandler(HWND frame, NMHDR* notification);
