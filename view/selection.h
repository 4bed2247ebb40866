// Marking a rectangle with the mouse, and cutting, copying and pasting it through the
// view's own clipboard (a memory DC of the selection's size; nothing leaves the process).
#pragma once

#include "win32.h"

void SelectionCommand(HWND viewWindow);  // 40035: the next press starts a drag
void CutCommand(HWND viewWindow);        // 40007
void CopyCommand(HWND viewWindow);       // 40008
void PasteCommand(HWND viewWindow);      // 40009: the next click places the clipboard

// The three left-button mouse messages, at the client point lParam carries.
void ClickHandling(HWND viewWindow, LPARAM lParam);
void MouseMoveHandling(HWND viewWindow, LPARAM lParam);
void ButtonReleaseHandling(HWND viewWindow, LPARAM lParam);

// With a paste pending: copies the internal clipboard into both copies with its top-left
// corner at the client point, and shows it; the paste is then done.
void PlaceClipboard(HDC windowDC, POINT point);

// Puts the screen back where the last band was drawn, from the working copy.
void RemoveBand(HDC windowDC);

// Releases the internal clipboard, if there is one.
void ReleaseClipboard();
