// The frame window: the top-level window of class "Brisvo Viewer".
#pragma once

#include "win32.h"

LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
