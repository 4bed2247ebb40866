// Opening, closing, saving and stepping through the opened files.
#pragma once

#include "win32.h"

void OpenCommand(HWND viewWindow);      // 40001
void CloseCommand(HWND viewWindow);     // 40003
void SaveCommand(HWND viewWindow);      // 40004
void NextCommand(HWND viewWindow);      // 40012
void PreviousCommand(HWND viewWindow);  // 40013

// Asks to save unsaved edits (only when the modified flag is set), then clears the flag.
void SavePrompt(HWND viewWindow);

// Reads `path` and shows it; 1 when the picture is shown, 0 when it could not be.
int LoadStep(HWND viewWindow, LPCSTR path);
