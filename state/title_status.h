// The frame's title and the status bar's text, set together.
#pragma once

#include "win32.h"

// Title "Brisvo Viewer - <titleSuffix>"; status bar text `statusText`.
void SetTitleAndStatus(HWND frame, HWND statusBar, LPCSTR statusText, LPCSTR titleSuffix);
