// The tooltip popup: a small light-yellow box with a black frame and one line of black
// text. It is a disabled top-level window, so showing it never takes the activation or
// the keyboard from the window it explains, and it takes no input.
#pragma once

#include <string>

#include "win32/user.h"

namespace brisvo::comctl {

inline constexpr COLORREF kTooltipBackground = RGB(255, 255, 225);
inline constexpr COLORREF kTooltipText = RGB(0, 0, 0);
inline constexpr COLORREF kTooltipFrame = RGB(0, 0, 0);

// A hidden tooltip owned by `owner`'s top-level window; null on failure.
HWND CreateTooltipWindow(HWND owner);

// Shows `text` just below the pointer at `pointer` (screen), kept on the screen.
void ShowTooltip(HWND tooltip, const std::string& text, POINT pointer);
void HideTooltip(HWND tooltip);

}  // namespace brisvo::comctl
