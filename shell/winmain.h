// The program's entry: start-up, the splash picture and the message loop.
#pragma once

#include "win32.h"

// Runs the program on the resources of `hInstance`; the other arguments are not used.
// The result is the quit code (0), or 0 when a window class cannot be declared.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// The splash dialog takes no input: only the first focus is left to the dialog manager.
INT_PTR CALLBACK SplashDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
