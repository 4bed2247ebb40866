// The dialog procedures the frame opens.
#pragma once

#include "win32.h"

// The number after each declaration is the id of the dialog template it serves, the same id given
// in that dialog's own file.
INT_PTR CALLBACK BackgroundColorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);  // 107
INT_PTR CALLBACK FileInformationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);  // 130
INT_PTR CALLBACK KeyboardShortcutsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam); // 131
INT_PTR CALLBACK CreditsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);          // 133
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);            // 142
