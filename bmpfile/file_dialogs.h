// The shared open and save dialogs: one record for the whole process.
#pragma once

#include "win32.h"

// Fills the shared record once; `owner` may still be null.
void InitFileDialogs(HWND owner);

// Runs the dialog on the caller's buffers (each at least MAX_PATH_CHARS bytes).
// Nonzero when a file was chosen and both buffers hold it; zero when cancelled or failed.
BOOL ChooseOpenFile(HWND owner, LPSTR pathBuffer, LPSTR titleBuffer);
BOOL ChooseSaveFile(HWND owner, LPSTR pathBuffer, LPSTR titleBuffer);

// The shared record itself, for the dialogs' tests.
const OPENFILENAMEA& FileDialogRecord();

#define MAX_PATH_CHARS 260
