// The Open dialog's preview: the file the user points at, drawn small beside the list with
// its width, height and bit count, read by the same reader as Open.
#pragma once

#include "win32.h"

// The hook procedure the shared file dialog record names for Open.
UINT_PTR CALLBACK OpenPreviewHook(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);

// Control ids of the preview, in the file dialog.
#define IDC_PREVIEW_PICTURE 1101
#define IDC_PREVIEW_TEXT 1102

// The preview's square, in pixels.
#define PREVIEW_SIZE 128
