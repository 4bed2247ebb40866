// Toolbar internals the tests look at.
#pragma once

#include "win32/user.h"

namespace brisvo::comctl {

// The toolbar's tooltip popup (its window text is the tip shown), or null.
HWND ToolbarTooltipWindow(HWND toolbar);

// Tooltip timings, in milliseconds of the display's clock.
inline constexpr UINT kTooltipInitialDelay = 500;  // resting on a button before its tip shows
inline constexpr UINT kTooltipReshowDelay = 100;   // moving on to the next button while a tip shows
inline constexpr UINT kTooltipWatchPeriod = 100;   // how often a shown tip checks the pointer
inline constexpr UINT kTooltipShowTime = 5000;     // a tip goes by itself after this long

}  // namespace brisvo::comctl
