// The whole-picture commands: the quarter turns and the flip, Negative, the tints and
// the patterns.
#pragma once

#include "win32.h"

void RotateLeftCommand(HWND viewWindow);   // 40048
void RotateRightCommand(HWND viewWindow);  // 40049
void FlipCommand(HWND viewWindow);         // 40051

void NegativeCommand(HWND viewWindow);  // 40019

// A tint (40036 to 40041) or a pattern (40042 to 40047); false for any other identifier.
bool ColourEffectCommand(HWND viewWindow, UINT id);
