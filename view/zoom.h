// Zoom More, Zoom Less, Actual Size and Stretch: the commands that change the size at which
// the picture is shown, each by rebuilding the working copy once.
#pragma once

#include "win32.h"

void ZoomMoreCommand(HWND viewWindow);    // 40014
void ZoomLessCommand(HWND viewWindow);    // 40015
void ActualSizeCommand(HWND viewWindow);  // 40016
void StretchCommand(HWND viewWindow);     // 40032
