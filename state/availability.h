// The six availability groups: which menu items and toolbar buttons are on.
#pragma once

#include "win32.h"

enum AVAILABILITY_GROUP {
  GROUP_NO_IMAGE,
  GROUP_IMAGE,
  GROUP_ZOOM,
  GROUP_SELECTION_ARMED,
  GROUP_SELECTION_MADE,
  GROUP_CLIPBOARD_FILLED,
};

void ApplyGroup(HMENU menu, HWND toolbar, AVAILABILITY_GROUP group);
