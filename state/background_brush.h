// The view class's background brush, made from the background colour of the view record.
#pragma once

#include "win32.h"

// Gives the view's class a solid brush of the record's background colour and releases the
// brush it replaces. Nothing happens while there is no view window.
void RebuildBackgroundBrush(HWND viewWindow);
