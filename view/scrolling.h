// The view's scroll bars and the mouse wheel: both move the scroll positions through the
// bars, which keep them within the picture, and shift the pixels already on screen.
#pragma once

#include "win32.h"

// WM_VSCROLL (bar SB_VERT) and WM_HSCROLL (bar SB_HORZ), with the request code of wParam.
void ScrollHandling(HWND viewWindow, int bar, WPARAM wParam);

// WM_MOUSEWHEEL: a notch moves the vertical bar, or the horizontal one with Shift held.
void WheelHandling(HWND viewWindow, WPARAM wParam);
