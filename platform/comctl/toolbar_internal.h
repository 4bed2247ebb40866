// Toolbar internals the tests look at.
#pragma once

#include "win32/user.h"

namespace brisvo::comctl {

// The toolbar's tooltip popup (its window text is the tip shown), or null.
HWND ToolbarTooltipWindow(HWND toolbar);

// Tooltip timings, in milliseconds of the display's clock.
inline constexpr UINT kTooltipInitialDelay = 500;  // resting on a button before its tip shows
inline constexpr UINT kTooltipWatchPeriod = 50;    // how often the toolbar checks the pointer has not left it
inline constexpr UINT kTooltipShowTime = 5000;     // a tip goes by itself after this long

}  // namespace brisvo::comctl
