// The view window: the child of class "ChildWindow" that shows the picture.
#pragma once

#include "win32.h"

LRESULT CALLBACK ViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
